#pragma once

#include <QString>

// Text helpers that several screens share.
namespace text {
// The first character upper-cased; an empty text stays empty.
QString capitalizeFirstLetter(const QString& value);
// amount × (100 − percent) / 100 with two decimals and a point ("22.50"); empty when the percent or the
// result is 0.
QString calculationResultAmount(double percent, double amount);
// The shortest text that reads back as the same number, always with a fractional part: 5 gives "5.0",
// 12.5 gives "12.5".
QString realText(double value);
// Money as the menus show it: two decimals and a point, the sign in front ("€15.01").
QString moneyText(const QString& sign, double amount);
// "€" for the currency code "EUR"; the empty text for any other.
QString currencySign(const QString& code);
} // namespace text
