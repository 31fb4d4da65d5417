#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// The number and time texts of the billing screens.
namespace billing_text {
// Exactly two decimals with a comma: 12.5 gives "12,50".
QString commaDecimals(double value);
// Exactly two decimals with a point: 12.5 gives "12.50".
QString pointDecimals(double value);
// An invoice's price: a whole number without decimals ("12"), otherwise two decimals with a comma ("12,50").
QString invoicePrice(double value);
// An ISO-8601 (or mail-style) time stamp in local time as "dd.MM.yyyy HH:mm"; empty when it cannot be read.
QString invoiceTime(const QString& isoTime);
// The refill header's amount: the entered text read as a number, two decimals with a point ("0.00" for an
// empty or unreadable text).
QString refillAmount(const QString& amountText);
// The refill header's discounted amount with a comma ("22,50"); empty when no discount applies.
QString discountedAmount(double percent, const QString& amountText);
} // namespace billing_text

// The same texts for the billing screens.
class BillingTexts : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static BillingTexts* create(QQmlEngine*, QJSEngine*);

    Q_INVOKABLE QString commaDecimals(double value) const { return billing_text::commaDecimals(value); }
    Q_INVOKABLE QString pointDecimals(double value) const { return billing_text::pointDecimals(value); }
    Q_INVOKABLE QString invoicePrice(double value) const { return billing_text::invoicePrice(value); }
    Q_INVOKABLE QString invoiceTime(const QString& isoTime) const { return billing_text::invoiceTime(isoTime); }
    Q_INVOKABLE QString refillAmount(const QString& text) const { return billing_text::refillAmount(text); }
    Q_INVOKABLE QString discountedAmount(double percent, const QString& text) const {
        return billing_text::discountedAmount(percent, text);
    }
    Q_INVOKABLE QString capitalizeFirstLetter(const QString& value) const;
    Q_INVOKABLE QString currencySign(const QString& code) const;

private:
    BillingTexts() = default;
};
