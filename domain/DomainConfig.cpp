#include "DomainConfig.h"

#include "FetchLocalizationUseCase.h"
#include "Log.h"
#include "ServiceLocator.h"
#include "UpdateLocalizationUseCase.h"
#include "FetchAutoConnectUseCase.h"
#include "FetchKillSwitchUseCase.h"
#include "FetchLastConnectedServerUseCase.h"
#include "FetchLastSelectedServerUseCase.h"
#include "FetchLastSelectedUseCase.h"
#include "FetchRecommendedUseCase.h"
#include "SaveAutoConnectUseCase.h"
#include "SaveKillSwitchUseCase.h"
#include "SaveLastConnectedServerUseCase.h"
#include "SaveLastSelectedServerUseCase.h"
#include "SaveLastSelectedUseCase.h"
#include "SaveRecommendedUseCase.h"

DomainConfig& DomainConfig::instance() {
    static DomainConfig config;
    return config;
}

QCoro::Task<> DomainConfig::config() {
    auto& locator = ServiceLocator::instance();
    locator.registerFactory<UpdateLocalizationUseCase>(
        [&locator] { return std::make_shared<UpdateLocalizationUseCase>(locator.get<MainRepository>()); });
    locator.registerFactory<FetchLocalizationUseCase>(
        [&locator] { return std::make_shared<FetchLocalizationUseCase>(locator.get<MainRepository>()); });
    locator.registerFactory<FetchKillSwitchUseCase>([&locator] { return std::make_shared<FetchKillSwitchUseCase>(locator.get<UserRepository>()); });
    locator.registerFactory<SaveKillSwitchUseCase>([&locator] { return std::make_shared<SaveKillSwitchUseCase>(locator.get<UserRepository>()); });
    locator.registerFactory<FetchAutoConnectUseCase>([&locator] { return std::make_shared<FetchAutoConnectUseCase>(locator.get<UserRepository>()); });
    locator.registerFactory<SaveAutoConnectUseCase>([&locator] { return std::make_shared<SaveAutoConnectUseCase>(locator.get<UserRepository>()); });
    locator.registerFactory<FetchLastSelectedUseCase>([&locator] { return std::make_shared<FetchLastSelectedUseCase>(locator.get<UserRepository>()); });
    locator.registerFactory<SaveLastSelectedUseCase>([&locator] { return std::make_shared<SaveLastSelectedUseCase>(locator.get<UserRepository>()); });
    locator.registerFactory<FetchRecommendedUseCase>([&locator] { return std::make_shared<FetchRecommendedUseCase>(locator.get<UserRepository>()); });
    locator.registerFactory<SaveRecommendedUseCase>([&locator] { return std::make_shared<SaveRecommendedUseCase>(locator.get<UserRepository>()); });
    locator.registerFactory<FetchLastSelectedServerUseCase>([&locator] { return std::make_shared<FetchLastSelectedServerUseCase>(locator.get<UserRepository>()); });
    locator.registerFactory<SaveLastSelectedServerUseCase>([&locator] { return std::make_shared<SaveLastSelectedServerUseCase>(locator.get<UserRepository>()); });
    locator.registerFactory<FetchLastConnectedServerUseCase>([&locator] { return std::make_shared<FetchLastConnectedServerUseCase>(locator.get<UserRepository>()); });
    locator.registerFactory<SaveLastConnectedServerUseCase>([&locator] { return std::make_shared<SaveLastConnectedServerUseCase>(locator.get<UserRepository>()); });
    Log::d(QStringLiteral("domain layer configured"), QStringLiteral("DI"));
    co_return;
}
