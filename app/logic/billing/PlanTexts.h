#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

// The texts and rules of the plan cards, and the decoding of what a plan record brings from the backend (its
// logo, its feature icon paths). Qt Core only, so the decoders can be fuzzed on their own.
namespace planText {

// The word for `months` after the number: Russian "месяц" / "месяца" / "месяцев", English "month" / "months".
QString monthWord(int months, bool russian);
// The label of a period cell: "3 months", or "∞" for an unlimited plan (duration 0).
QString periodLabel(int duration, bool russian);
// The price per month with two decimals and a comma: 4.5 gives "4,50".
QString priceText(double price);
// The whole term's price: "13.50 EUR for 3 months" / "13.50 EUR за 3 месяца".
QString totalText(double price, int duration, const QString& currency, bool russian);

// Which button a plan card shows, by the plan's type and the type of the user's current plan.
enum class PlanButton { current, notForSale, switchTo, buy };
PlanButton planButton(int planType, int currentType);

// The SVG of a plan logo given as "data:image/svg+xml;base64,…"; empty when the text is not that, or its
// Base64 does not decode.
QByteArray logoSvg(const QString& logo);
// The logo as a data address an image can show without the network; empty when there is nothing to draw.
QString logoSource(const QString& logo);

// `panel` followed by the icon `path` as an http(s) address on the panel's own host; empty for an empty
// path, a panel that is not a web address, or anything that would leave the panel.
QString panelAddress(const QUrl& panel, const QString& path);

} // namespace planText
