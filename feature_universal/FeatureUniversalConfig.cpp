#include "FeatureUniversalConfig.h"

#include "AccessTokenInterceptor.h"
#include "CheckCouponUseCase.h"
#include "FetchBillingInfoUseCase.h"
#include "FetchPaymentOptionsUseCase.h"
#include "FetchPaymentStatusUseCase.h"
#include "FetchPaymentUrlUseCase.h"
#include "FetchPlansUseCase.h"
#include "FetchUserBalanceUseCase.h"
#include "Log.h"
#include "ServiceLocator.h"
#include "SetNewPlanUseCase.h"
#include "UniversalBillingApiClient.h"
#include "UniversalBillingRepositoryImpl.h"
#include "UpdateTokenInterceptor.h"

namespace {
// Use cases are made anew for each reader.
template <class... UseCases> void registerUseCases(ServiceLocator& locator) {
    (locator.registerFactory<UseCases>(
         [&locator] { return std::make_shared<UseCases>(locator.get<UniversalBillingRepository>()); }),
     ...);
}
} // namespace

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
    locator.registerLazySingleton<UniversalBillingRemoteService>([&locator] {
        return std::make_shared<UniversalBillingRemoteService>(locator.get<UniversalBillingApiClient>());
    });
    locator.registerLazySingleton<UniversalBillingRemoteDataSource>([&locator] {
        return std::make_shared<UniversalBillingRemoteDataSource>(locator.get<UniversalBillingRemoteService>());
    });
    locator.registerLazySingleton<UniversalBillingRepository>([&locator] {
        return std::make_shared<UniversalBillingRepositoryImpl>(locator.get<UniversalBillingRemoteDataSource>());
    });
    registerUseCases<FetchPlansUseCase, FetchPaymentOptionsUseCase, FetchBillingInfoUseCase, FetchUserBalanceUseCase,
                     FetchPaymentUrlUseCase, FetchPaymentStatusUseCase, CheckCouponUseCase, SetNewPlanUseCase>(locator);
    Log::d(QStringLiteral("billing feature layer configured"), QStringLiteral("DI"));
    co_return;
}
