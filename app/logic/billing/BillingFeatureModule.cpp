/*
 * Connects billing to the service registry and gives the QML main area its store. A lazily built
 * service goes into the locator first, then a store is made over it, registered in place of the
 * one before, tied to the main store's balance text and told to load. That order matters:
 * provideMainAreaStore looks for the registered service and returns null without it, and the
 * balance text is read through the registry.
 */
#include "BillingFeatureModule.h"

#include "BillingHook.h"
#include "BillingService.h"
#include "BillingStore.h"
#include "CheckCouponUseCase.h"
#include "FetchBillingInfoUseCase.h"
#include "FetchPaymentOptionsUseCase.h"
#include "FetchPaymentStatusUseCase.h"
#include "FetchPaymentUrlUseCase.h"
#include "FetchPlansUseCase.h"
#include "FetchUserBalanceUseCase.h"
#include "Log.h"
#include "MainService.h"
#include "MainStore.h"
#include "NavigationService.h"
#include "ServiceLocator.h"
#include "SetNewPlanUseCase.h"
#include "UserService.h"

#include <QJSEngine>

BillingFeatureModule& BillingFeatureModule::instance() {
    static BillingFeatureModule* module = new BillingFeatureModule; // for the life of the process
    return *module;
}

BillingFeatureModule* BillingFeatureModule::create(QQmlEngine*, QJSEngine*) {
    // The object is held by a static pointer, so the engine must not delete it: instance() would
    // go on returning a reference to a dead object.
    QJSEngine::setObjectOwnership(&instance(), QJSEngine::CppOwnership);
    return &instance();
}

void BillingFeatureModule::registerDependencies(ServiceLocator& locator) {
    // The factory keeps a reference to the locator, which must still exist when the service is
    // first asked for.
    locator.registerLazySingleton<BillingService>([&locator] {
        return std::make_shared<BillingService>(BillingService::UseCases{
            .fetchUserBalance = locator.get<FetchUserBalanceUseCase>(),
            .fetchPaymentUrl = locator.get<FetchPaymentUrlUseCase>(),
            .fetchPaymentStatus = locator.get<FetchPaymentStatusUseCase>(),
            .fetchPaymentOptions = locator.get<FetchPaymentOptionsUseCase>(),
            .fetchBillingInfo = locator.get<FetchBillingInfoUseCase>(),
            .checkCoupon = locator.get<CheckCouponUseCase>(),
            .fetchPlans = locator.get<FetchPlansUseCase>(),
            .setNewPlan = locator.get<SetNewPlanUseCase>(),
        });
    });
}

std::shared_ptr<BillingStore> BillingFeatureModule::createStore() {
    auto& locator = ServiceLocator::instance();
    return std::make_shared<BillingStore>(locator.get<BillingService>(), locator.find<MainService>(),
                                          locator.find<UserService>(), NavigationService::instance());
}

std::shared_ptr<BillingStore> BillingFeatureModule::provideStore() {
    auto& locator = ServiceLocator::instance();
    // The old store goes first, so if createStore throws, none is registered and the hook reports
    // no balance.
    if (locator.isRegistered<BillingStore>())
        locator.unregister<BillingStore>();
    auto store = createStore();
    locator.registerSingleton<BillingStore>(store);
    const auto hook = locator.find<BillingHook>();
    if (const auto main = locator.find<MainStore>(); hook && main) {
        // The lambda holds a bare pointer to the main store; making that store the connection's
        // context ends the connection when it is destroyed.
        const auto update = [hook, main = main.get()] { main->setBalanceText(hook->balanceText()); };
        QObject::connect(store.get(), &BillingStore::userBalanceChanged, main.get(), update);
        update();
    }
    // Started last, so the store is registered and linked before the load can report a balance.
    store->init();
    return store;
}

BillingStore* BillingFeatureModule::provideMainAreaStore() {
    if (!ServiceLocator::instance().isRegistered<BillingService>()) {
        // A preview or a test of the area without billing: the screens show no billing data.
        qWarning("BillingFeatureModule: no BillingService is registered; the main area has no billing store");
        return nullptr;
    }
    try {
        BillingStore* store = provideStore().get();
        QJSEngine::setObjectOwnership(store, QJSEngine::CppOwnership);
        return store;
    } catch (const std::exception& error) {
        // Nothing may escape into the QML engine; the area works on without billing data.
        Log::e(QStringLiteral("the billing store could not be made"), QStringLiteral("Billing"),
               QString::fromUtf8(error.what()));
        return nullptr;
    }
}
