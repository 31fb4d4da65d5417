/*
 * Formats the prices and periods of plan cards, picks their button, and turns logo and icon
 * strings into forms an image can load. The functions keep no state and report unusable input with
 * an empty result. logoSource builds on logoSvg, while panelAddress joins its parts first and then
 * checks the parsed whole.
 */
#include "PlanTexts.h"

namespace {

const QLatin1String logoPrefix("data:image/svg+xml;base64,");

bool isWeb(const QUrl& url) {
    return url.isValid() && (url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http")) &&
           !url.host().isEmpty();
}

} // namespace

QString planText::monthWord(int months, bool russian) {
    const int r10 = months % 10;
    const int r100 = months % 100;
    // Tested before the last digit, because 11 to 14 break its rule in Russian: 12 ends in 2 but
    // takes "месяцев", while 22 goes on to "месяца".
    if (r100 >= 11 && r100 <= 14)
        return russian ? QStringLiteral("месяцев") : QStringLiteral("months");
    if (r10 == 1)
        return russian ? QStringLiteral("месяц") : QStringLiteral("month");
    if (r10 >= 2 && r10 <= 4)
        return russian ? QStringLiteral("месяца") : QStringLiteral("months");
    return russian ? QStringLiteral("месяцев") : QStringLiteral("months");
}

QString planText::periodLabel(int duration, bool russian) {
    if (duration == 0)
        return QStringLiteral("∞");
    return QString::number(duration) + QLatin1Char(' ') + monthWord(duration, russian);
}

QString planText::priceText(double price) {
    // QString::number ignores the system locale, so the text holds one dot and no group
    // separators, and replacing the dot is enough.
    return QString::number(price, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','));
}

QString planText::totalText(double price, int duration, const QString& currency, bool russian) {
    // All values go into one arg call, which fills the places in a single pass: a "%1" inside the
    // currency would stay as it is. 4.5 for 3 months gives 13.50.
    return QStringLiteral("%1 %2 %3 %4 %5")
        .arg(QString::number(price * duration, 'f', 2), currency,
             russian ? QStringLiteral("за") : QStringLiteral("for"), QString::number(duration),
             monthWord(duration, russian));
}

planText::PlanButton planText::planButton(int planType, int currentType) {
    // Comes before the type rules, so a current plan of type 0 shows as current and not as
    // notForSale.
    if (planType == currentType)
        return PlanButton::current;
    if (planType == 0)
        return PlanButton::notForSale;
    if (planType == 1)
        return PlanButton::switchTo;
    return PlanButton::buy;
}

QByteArray planText::logoSvg(const QString& logo) {
    if (!logo.startsWith(logoPrefix))
        return {};
    // The default decoding skips characters that are not Base64; this option makes the result
    // false instead. Trimming comes first, so white space around the data does not count as an
    // error.
    const auto decoded = QByteArray::fromBase64Encoding(logo.mid(logoPrefix.size()).trimmed().toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return {};
    return decoded.decoded;
}

QString planText::logoSource(const QString& logo) {
    const QByteArray svg = logoSvg(logo);
    // Also true for the bare prefix, which decodes without an error to no bytes.
    if (svg.isEmpty())
        return {};
    // Written anew from the decoded bytes: nothing of the record but the picture reaches the image loader.
    return logoPrefix + QString::fromLatin1(svg.toBase64());
}

QString planText::panelAddress(const QUrl& panel, const QString& path) {
    if (path.isEmpty() || !isWeb(panel))
        return {};
    // A query or fragment left in place would swallow the appended path. The panel's own path
    // stays: "/app/" with "icons/a.svg" or "/icons/a.svg" gives "/app/icons/a.svg".
    QString address = panel.toString(QUrl::RemoveQuery | QUrl::RemoveFragment);
    while (address.endsWith(QLatin1Char('/')))
        address.chop(1);
    if (!path.startsWith(QLatin1Char('/')))
        address += QLatin1Char('/');
    address += path;
    // The path comes from the backend: whatever it holds, the address stays on the panel.
    const QUrl asset(address);
    // Compares the address as parsed after joining, since only that shows which host it leads to.
    // A panel address with a user name also ends here, as the user name is carried into the asset.
    if (!isWeb(asset) || asset.scheme() != panel.scheme() || asset.host() != panel.host() ||
        asset.port() != panel.port() || !asset.userInfo().isEmpty())
        return {};
    return asset.toString(QUrl::FullyEncoded);
}
