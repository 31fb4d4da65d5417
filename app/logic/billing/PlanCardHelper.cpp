/*
 * Lets QML use the planText functions: each text method passes straight through, and planButton
 * turns planText's scoped enum into the Qt enum that QML can read. The object holds no state, so
 * one instance can serve every caller.
 */
#include "PlanCardHelper.h"

#include "PlanTexts.h"

#include <QJSEngine>

PlanCardHelper* PlanCardHelper::create(QQmlEngine*, QJSEngine*) {
    static auto* helper = new PlanCardHelper; // for the life of the process
    // Without this the QML engine may count the returned object as its own and delete it, and the
    // static pointer would dangle at the next call.
    QJSEngine::setObjectOwnership(helper, QJSEngine::CppOwnership);
    return helper;
}

QString PlanCardHelper::monthWord(int months, bool russian) { return planText::monthWord(months, russian); }
QString PlanCardHelper::periodLabel(int duration, bool russian) { return planText::periodLabel(duration, russian); }
QString PlanCardHelper::priceText(double price) { return planText::priceText(price); }
QString PlanCardHelper::totalText(double price, int duration, const QString& currency, bool russian) {
    return planText::totalText(price, duration, currency, russian);
}
QString PlanCardHelper::logoSource(const QString& logo) { return planText::logoSource(logo); }

PlanCardHelper::Button PlanCardHelper::planButton(int planType, int currentType) {
    switch (planText::planButton(planType, currentType)) {
    case planText::PlanButton::current:
        return Current;
    case planText::PlanButton::notForSale:
        return NotForSale;
    case planText::PlanButton::switchTo:
        return Switch;
    case planText::PlanButton::buy:
        // Leaves the switch so that the return after it also covers a value outside the enum.
        break;
    }
    return Buy;
}
