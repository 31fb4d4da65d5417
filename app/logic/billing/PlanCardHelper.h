#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// The plan cards' texts and rules for QML (see PlanTexts.h). The language is an argument, so a binding that
// passes it is evaluated again when the interface language changes.
class PlanCardHelper : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    // The button of a plan card (QML enumeration values start with a capital letter).
    enum Button { Current, NotForSale, Switch, Buy };
    Q_ENUM(Button)

    static PlanCardHelper* create(QQmlEngine*, QJSEngine*);

    Q_INVOKABLE static QString monthWord(int months, bool russian);
    Q_INVOKABLE static QString periodLabel(int duration, bool russian);
    Q_INVOKABLE static QString priceText(double price);
    Q_INVOKABLE static QString totalText(double price, int duration, const QString& currency, bool russian);
    Q_INVOKABLE static Button planButton(int planType, int currentType);
    Q_INVOKABLE static QString logoSource(const QString& logo);

private:
    PlanCardHelper() = default;
};
