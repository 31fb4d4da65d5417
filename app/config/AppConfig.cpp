#include "AppConfig.h"

#include "SystemEvents.h"

#include "AppUseCases.h"
#include "AuthService.h"
#include "BillingFeatureModule.h"
#include "BillingHook.h"
#include "CatalogService.h"
#include "CatalogStore.h"
#include "DesktopNotifier.h"
#include "Launch.h"
#include "LocaleService.h"
#include "LocaleStore.h"
#include "Log.h"
#include "MainService.h"
#include "MainStore.h"
#include "NavigationService.h"
#include "RewardedAdStore.h"
#include "ServiceLocator.h"
#include "SplashStore.h"
#include "TrayService.h"
#include "UserService.h"
#include "VpnService.h"

AppConfig& AppConfig::instance() {
    static AppConfig config;
    return config;
}

QCoro::Task<> AppConfig::config() {
    auto& locator = ServiceLocator::instance();
    locator.registerFactory<AppUseCases>([&locator] {
        return std::make_shared<AppUseCases>(AppUseCases{
            .fetchAutoConnectUseCase = locator.get<FetchAutoConnectUseCase>(),
            .fetchKillSwitchUseCase = locator.get<FetchKillSwitchUseCase>(),
            .fetchLastConnectedServerUseCase = locator.get<FetchLastConnectedServerUseCase>(),
            .fetchLastSelectedServerUseCase = locator.get<FetchLastSelectedServerUseCase>(),
            .fetchLastSelectedUseCase = locator.get<FetchLastSelectedUseCase>(),
            .fetchRecommendedUseCase = locator.get<FetchRecommendedUseCase>(),
            .saveAutoConnectUseCase = locator.get<SaveAutoConnectUseCase>(),
            .saveKillSwitchUseCase = locator.get<SaveKillSwitchUseCase>(),
            .saveLastConnectedServerUseCase = locator.get<SaveLastConnectedServerUseCase>(),
            .saveLastSelectedServerUseCase = locator.get<SaveLastSelectedServerUseCase>(),
            .saveLastSelectedUseCase = locator.get<SaveLastSelectedUseCase>(),
            .saveRecommendedUseCase = locator.get<SaveRecommendedUseCase>(),
            .fetchLocalizationUseCase = locator.get<FetchLocalizationUseCase>(),
            .updateLocalizationUseCase = locator.get<UpdateLocalizationUseCase>(),
            .fetchFaqListUseCase = locator.get<FetchFaqListUseCase>(),
            .fetchAgreementTextUseCase = locator.get<FetchAgreementTextUseCase>(),
            .fetchVpnCountriesUseCase = locator.get<FetchVpnCountriesUseCase>(),
            .fetchUserUseCase = locator.get<FetchUserUseCase>(),
            .fetchPersonalInfoUseCase = locator.get<FetchPersonalInfoUseCase>(),
            .fetchActiveUserPlan = locator.get<FetchActiveUserPlan>(),
            .fetchCouponsListUseCase = locator.get<FetchCouponsListUseCase>(),
            .setCouponUseCase = locator.get<SetCouponUseCase>(),
            .deleteAccountUseCase = locator.get<DeleteAccountUseCase>(),
            .recoveryPasswordUseCase = locator.get<RecoveryPasswordUseCase>(),
            .setVpnConfigUseCase = locator.get<SetVpnConfigUseCase>(),
            .fetchHealthcheckUseCase = locator.get<FetchHealthcheckUseCase>(),
            .fetchConnectionCountUseCase = locator.get<FetchConnectionCountUseCase>(),
            .fetchVpnServersUseCase = locator.get<FetchVpnServersUseCase>(),
            .setFavouritesServerUseCase = locator.get<SetFavouritesServerUseCase>(),
            .fetchTicketsUseCase = locator.get<FetchTicketsUseCase>(),
            .fetchTicketDetailUseCase = locator.get<FetchTicketDetailUseCase>(),
            .createTicketUseCase = locator.get<CreateTicketUseCase>(),
            .fetchTicketMessagesUseCase = locator.get<FetchTicketMessagesUseCase>(),
            .sendMessageToTicketUseCase = locator.get<SendMessageToTicketUseCase>(),
        });
    });
    // Made on first use; it takes over a tunnel an earlier run left up. It hears the computer wake and the
    // network change, and tells a lost tunnel in a desktop notification.
    locator.registerLazySingleton<VpnService>([&locator] {
        VpnService::Options options;
        options.notify = [](const QString& text) {
            if (const auto notifications = ServiceLocator::instance().find<NotificationService>())
                notifications->notify(QStringLiteral("VexilVPN"), text);
        };
        const auto vpn = std::make_shared<VpnService>(locator.get<AppUseCases>(), std::move(options));
        if (const auto events = locator.find<SystemEvents>()) {
            QObject::connect(events.get(), &SystemEvents::resumed, vpn.get(), &VpnService::onResumed);
            QObject::connect(events.get(), &SystemEvents::networkChanged, vpn.get(), &VpnService::onNetworkChanged);
            // The TUN adapter coming and going is a network change of its own making, not one to act on.
            QObject::connect(vpn.get(), &VpnService::coresChanging, events.get(),
                             [raw = events.get()] { raw->holdNetworkChanges(std::chrono::seconds(10)); });
        }
        return vpn;
    });
    const auto localeService = locator.registerSingleton<LocaleService>(
        [&locator] { return std::make_shared<LocaleService>(locator.get<AppUseCases>()); });
    locator.registerSingleton<LocaleStore>(
        [&locator] { return std::make_shared<LocaleStore>(locator.get<LocaleService>()); });
    const auto catalogService = locator.registerSingleton<CatalogService>([&locator] {
        return std::make_shared<CatalogService>(locator.get<AppUseCases>(), locator.get<LocaleService>());
    });
    // The catalogue's first loads start with the service.
    launch(catalogService->init());
    locator.registerSingleton<CatalogStore>(
        [&locator] { return std::make_shared<CatalogStore>(locator.get<CatalogService>()); });
    const auto authService = locator.registerSingleton<AuthService>([&locator] {
        return std::make_shared<AuthService>(AuthService::UseCases{
            locator.get<FetchIsAuthUseCase>(), locator.get<RequestLoginUseCase>(), locator.get<RequestLogoutUseCase>(),
            locator.get<RequestRegistrationUseCase>(), locator.get<ForgotPasswordUseCase>(),
            locator.get<FetchUsernameUseCase>(), locator.get<FetchPasswordUseCase>(),
            locator.get<FetchSpParamUseCase>(), locator.get<SaveSpParamUseCase>()});
    });
    // The stored sign-in and the agreement are read at once; the splash waits for that first reading.
    launch(authService->init());
    const auto mainService = locator.registerSingleton<MainService>(
        [&locator] { return std::make_shared<MainService>(locator.get<FetchIsAuthUseCase>()); });
    launch(mainService->fetchIsAuth());
    // Loaded when the signed-in area opens, not here.
    locator.registerSingleton<UserService>([&locator] {
        return std::make_shared<UserService>(locator.get<AppUseCases>(), locator.get<FetchIsAuthUseCase>(),
                                             locator.get<RequestLogoutUseCase>());
    });
    // The tray is made later, with the window's root: the notifier looks it up at each notification.
    locator.registerSingleton<NotificationService>(std::make_shared<NotificationService>(
        std::make_shared<DesktopNotifier>([] { return ServiceLocator::instance().find<TrayService>(); })));
    locator.registerSingleton<VersionCheckService>(std::make_shared<VersionCheckService>());
    if (!locator.isRegistered<ConnectivityService>()) // tests bring their own
        locator.registerSingleton<ConnectivityService>(std::make_shared<SystemConnectivityService>());
    locator.registerSingleton<SplashStore>([&locator] {
        return std::make_shared<SplashStore>(
            SplashStore::Dependencies{
                .auth = locator.get<AuthService>(),
                .versionCheck = locator.get<VersionCheckService>(),
                .notifications = locator.get<NotificationService>(),
                .locale = locator.get<LocaleService>(),
                .connectivity = locator.get<ConnectivityService>(),
                .reloadCatalog = [catalog = locator.get<CatalogService>()] { return catalog->init(); },
                .vpn = {.isActive =
                            [vpn = locator.get<VpnService>()] { return vpn->vpnStatus() != VPNStatus::disconnected; },
                        .disconnect = [vpn = locator.get<VpnService>()] { return vpn->disconnectRequest(); }},
                .probeHost = ConnectivityService::probeHost()},
            NavigationService::instance());
    });
    // The splash store reacts to the end of the first language load, so the load starts after it exists.
    launch(localeService->init());
    locator.registerSingleton<MainStore>([&locator] {
        // The account, the VPN's start-up load, then the catalogue.
        std::vector<MainStore::InitStep> steps{[user = locator.get<UserService>()] { return user->init(); },
                                               [vpn = locator.get<VpnService>()] { return vpn->initDataMainFlow(); },
                                               [catalog = locator.get<CatalogService>()] { return catalog->init(); }};
        return std::make_shared<MainStore>(locator.get<MainService>(), NavigationService::instance(), std::move(steps));
    });
    locator.registerSingleton<RewardedAdStore>([&locator] {
        return std::make_shared<RewardedAdStore>(locator.get<UserService>(), locator.get<VpnService>());
    });
    // The billing service is made on first use, after the billing layer has registered its use cases.
    BillingFeatureModule::registerDependencies(locator);
    locator.registerSingleton<BillingHook>(std::make_shared<BillingStoreHook>(locator));
    Log::d(QStringLiteral("application layer configured"), QStringLiteral("DI"));
    co_return;
}
