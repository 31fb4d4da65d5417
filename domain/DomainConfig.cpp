#include "DomainConfig.h"

#include "FetchLocalizationUseCase.h"
#include "Log.h"
#include "ServiceLocator.h"
#include "UpdateLocalizationUseCase.h"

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
    Log::d(QStringLiteral("domain layer configured"), QStringLiteral("DI"));
    co_return;
}
