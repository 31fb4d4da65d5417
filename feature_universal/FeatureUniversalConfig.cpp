#include "FeatureUniversalConfig.h"

#include "AccessTokenInterceptor.h"
#include "Log.h"
#include "ServiceLocator.h"
#include "UniversalBillingApiClient.h"
#include "UpdateTokenInterceptor.h"

FeatureUniversalConfig& FeatureUniversalConfig::instance() {
    static FeatureUniversalConfig config;
    return config;
}

QCoro::Task<> FeatureUniversalConfig::config() {
    auto& locator = ServiceLocator::instance();
    locator.registerLazySingleton<UniversalBillingApiClient>([&locator] {
        return std::make_shared<UniversalBillingApiClient>(QList<std::shared_ptr<Interceptor>>{
            locator.get<AccessTokenInterceptor>(), locator.get<UpdateTokenInterceptor>()});
    });
    Log::d(QStringLiteral("billing feature layer configured"), QStringLiteral("DI"));
    co_return;
}
