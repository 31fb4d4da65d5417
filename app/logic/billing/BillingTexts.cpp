/*
 * Turns amounts and time stamps into display text for the billing screens. Non-finite numbers
 * become 0 and unreadable amounts count as 0, so the formatters yield text, not errors. The QML
 * singleton at the end forwards to these free functions and to the shared text helpers, and holds
 * no state.
 */
#include "BillingTexts.h"

#include "TextHelpers.h"

#include <QDateTime>
#include <QQmlEngine>

#include <cmath>

namespace billing_text {

namespace {
double finiteOrZero(double value) { return std::isfinite(value) ? value : 0; }
} // namespace

QString pointDecimals(double value) { return QString::number(finiteOrZero(value), 'f', 2); }

QString commaDecimals(double value) { return pointDecimals(value).replace(QLatin1Char('.'), QLatin1Char(',')); }

QString invoicePrice(double value) {
    // Must come before the whole-number test: infinity equals its own truncation and would print
    // as "inf".
    value = finiteOrZero(value);
    // Whole amounts beyond what an integer holds still print without decimals.
    if (std::trunc(value) == value)
        return QString::number(value, 'f', 0);
    // Rounding comes after that test, so 12.999 gives "13,00" while 13 gives "13".
    return commaDecimals(value);
}

QString invoiceTime(const QString& isoTime) {
    QDateTime time = QDateTime::fromString(isoTime.trimmed(), Qt::ISODateWithMs);
    // Some backends write their record times the mail way ("Tue, 01 Dec 2026 10:00:00 GMT").
    if (!time.isValid()) {
        // The zone name becomes a numeric offset for Qt's RFC 2822 parser; chopping three
        // characters keeps the space, giving "10:00:00 +0000".
        QString mailStyle = isoTime.trimmed();
        if (mailStyle.endsWith(QLatin1String(" GMT")) || mailStyle.endsWith(QLatin1String(" UTC")))
            mailStyle = mailStyle.chopped(3) + QStringLiteral("+0000");
        time = QDateTime::fromString(mailStyle, Qt::RFC2822Date);
    }
    if (!time.isValid())
        return {};
    return time.toLocalTime().toString(QStringLiteral("dd.MM.yyyy HH:mm"));
}

namespace {
double amountOf(const QString& text) {
    bool ok = false;
    // Parses with the C locale, so "12.5" is read but "12,5" yields 0.
    const double value = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0;
}
} // namespace

QString refillAmount(const QString& amountText) { return pointDecimals(amountOf(amountText)); }

QString discountedAmount(double percent, const QString& amountText) {
    return text::calculationResultAmount(percent, amountOf(amountText)).replace(QLatin1Char('.'), QLatin1Char(','));
}

} // namespace billing_text

BillingTexts* BillingTexts::create(QQmlEngine*, QJSEngine*) {
    auto* texts = new BillingTexts;
    // The object has no parent, so the engine must own and delete it.
    QQmlEngine::setObjectOwnership(texts, QQmlEngine::JavaScriptOwnership);
    return texts;
}

QString BillingTexts::capitalizeFirstLetter(const QString& value) const { return text::capitalizeFirstLetter(value); }

QString BillingTexts::currencySign(const QString& code) const { return text::currencySign(code); }
