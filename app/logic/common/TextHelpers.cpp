/*
 * Formats numbers, money and short texts for display, using QString::number so that the decimal
 * separator is a point whatever the locale.
 */
#include "TextHelpers.h"

#include <QLocale>

#include <cmath>

namespace text {

QString capitalizeFirstLetter(const QString& value) {
    if (value.isEmpty())
        return value;
    return value.left(1).toUpper() + value.mid(1);
}

QString calculationResultAmount(double percent, double amount) {
    // 25 percent off 30 is 30 × 75 / 100 = 22.5, written "22.50". A percent of 100 gives 0 and so
    // an empty text.
    const double result = percent != 0 ? amount * (100 - percent) / 100 : 0;
    if (result == 0 || !std::isfinite(result))
        return {};
    return QString::number(result, 'f', 2);
}

QString realText(double value) {
    if (!std::isfinite(value))
        return std::isnan(value) ? QStringLiteral("NaN")
               : value > 0       ? QStringLiteral("Infinity")
                                 : QStringLiteral("-Infinity");
    QString written = QString::number(value, 'g', QLocale::FloatingPointShortest);
    // Whole numbers get ".0" here, but exponent forms such as "1e+20" stay as they are.
    if (!written.contains(QLatin1Char('.')) && !written.contains(QLatin1Char('e')))
        written += QStringLiteral(".0");
    return written;
}

QString moneyText(const QString& sign, double amount) { return sign + QString::number(amount, 'f', 2); }

QString currencySign(const QString& code) { return code == u"EUR" ? QStringLiteral("€") : QString(); }

} // namespace text
