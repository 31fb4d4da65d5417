#pragma once

#include "BillingStore.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <memory>

class QJSEngine;
class QQmlEngine;
class ServiceLocator;

// The billing feature's part of the registry: the service, and the store the main area makes per visit.
class BillingFeatureModule : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static BillingFeatureModule& instance();
    static BillingFeatureModule* create(QQmlEngine*, QJSEngine*);

    // BillingService as a lazy singleton over the billing use cases.
    static void registerDependencies(ServiceLocator& locator);
    // A new store over the registry's billing, main and user services.
    static std::shared_ptr<BillingStore> createStore();
    // The main area's store: replaces a registered one, registers the new one, keeps the personal menu's
    // balance text in step with it and starts its load.
    static std::shared_ptr<BillingStore> provideStore();
    // The same for the main area's QML, which must not own the store: the registry does.
    Q_INVOKABLE BillingStore* provideMainAreaStore();

private:
    BillingFeatureModule() = default;
};
