#include "DataConfig.h"

#include "AccessTokenInterceptor.h"
#include "AppPreferences.h"
#include "AppServerApiClients.h"
#include "AuthRepositoryImpl.h"
#include "CatalogRepositoryImpl.h"
#include "ConnectivityInterceptor.h"
#include "LocaleRepositoryImpl.h"
#include "Log.h"
#include "RefreshTokenRepositoryImpl.h"
#include "ServiceLocator.h"
#include "UpdateTokenInterceptor.h"
#include "UserApiService.h"
#include "UserRepositoryImpl.h"
#include "VPNRepositoryImpl.h"

namespace {
// Every REST client gets a pair of token interceptors of its own.
template <class Client> void registerClient(ServiceLocator& locator) {
    locator.registerLazySingleton<Client>([&locator] {
        return std::make_shared<Client>(QList<std::shared_ptr<Interceptor>>{locator.get<AccessTokenInterceptor>(),
                                                                            locator.get<UpdateTokenInterceptor>()});
    });
}
} // namespace

DataConfig& DataConfig::instance() {
    static DataConfig config;
    return config;
}

QCoro::Task<> DataConfig::config() {
    auto& locator = ServiceLocator::instance();
    // Everything below may read preferences, so the store is open before anything else registers.
    // Named first: g++ 12 destroys temporaries inside a co_await expression twice.
    const ServiceLocator::AsyncCreator<PreferenceStore> openStore = [] {
        return PreferenceStore::open(PreferenceStore::defaultFilePath());
    };
    co_await locator.registerSingletonAsync<PreferenceStore>(openStore);
    locator.registerLazySingleton<DataProtection>([] { return DataProtection::createDefault(); });
    locator.registerLazySingleton<AppPreferences>([&locator] {
        return std::make_shared<AppPreferences>(locator.get<PreferenceStore>(), locator.get<DataProtection>());
    });
    locator.registerFactory<ConnectivityInterceptor>([] { return std::make_shared<ConnectivityInterceptor>(); });
    locator.registerFactory<AccessTokenInterceptor>(
        [&locator] { return std::make_shared<AccessTokenInterceptor>(locator.get<AppPreferences>()); });
    locator.registerLazySingleton<RefreshTokenRepository>(
        [&locator] { return std::make_shared<RefreshTokenRepositoryImpl>(locator.get<AppPreferences>()); });
    locator.registerFactory<UpdateTokenInterceptor>([&locator] {
        return std::make_shared<UpdateTokenInterceptor>(locator.get<AppPreferences>(),
                                                        locator.get<RefreshTokenRepository>());
    });
    registerClient<UserAppServerApiClient>(locator);
    registerClient<AuthAppServerApiClient>(locator);
    registerClient<VPNAppServerApiClient>(locator);
    registerClient<CatalogAppServerApiClient>(locator);
    registerClient<MainAppServerApiClient>(locator);
    locator.registerLazySingleton<CatalogApiService>(
        [&locator] { return std::make_shared<CatalogApiService>(locator.get<CatalogAppServerApiClient>()); });
    locator.registerLazySingleton<CatalogRemoteDataSource>([&locator] {
        return std::make_shared<CatalogRemoteDataSource>(locator.get<CatalogApiService>(),
                                                         locator.get<AppPreferences>());
    });
    locator.registerLazySingleton<MainApiService>(
        [&locator] { return std::make_shared<MainApiService>(locator.get<MainAppServerApiClient>()); });
    locator.registerLazySingleton<CatalogRepository>(
        [&locator] { return std::make_shared<CatalogRepositoryImpl>(locator.get<CatalogRemoteDataSource>()); });
    locator.registerLazySingleton<MainRemoteDataSource>([&locator] {
        return std::make_shared<MainRemoteDataSource>(locator.get<MainApiService>(), locator.get<AppPreferences>());
    });
    locator.registerLazySingleton<MainRepository>(
        [&locator] { return std::make_shared<LocaleRepositoryImpl>(locator.get<MainRemoteDataSource>()); });
    locator.registerLazySingleton<AuthApiService>(
        [&locator] { return std::make_shared<AuthApiService>(locator.get<AuthAppServerApiClient>()); });
    locator.registerLazySingleton<AuthRemoteDataSource>([&locator] {
        return std::make_shared<AuthRemoteDataSource>(locator.get<AuthApiService>(), locator.get<AppPreferences>());
    });
    locator.registerLazySingleton<AuthRepository>(
        [&locator] { return std::make_shared<AuthRepositoryImpl>(locator.get<AuthRemoteDataSource>()); });
    locator.registerLazySingleton<UserApiService>(
        [&locator] { return std::make_shared<UserApiService>(locator.get<UserAppServerApiClient>()); });
    locator.registerLazySingleton<UserRemoteDataSource>([&locator] {
        return std::make_shared<UserRemoteDataSource>(locator.get<UserApiService>(), locator.get<AppPreferences>());
    });
    locator.registerLazySingleton<UserRepository>([&locator] {
        return std::make_shared<UserRepositoryImpl>(locator.get<AppPreferences>(), locator.get<UserRemoteDataSource>());
    });
    locator.registerLazySingleton<VPNApiService>(
        [&locator] { return std::make_shared<VPNApiService>(locator.get<VPNAppServerApiClient>()); });
    locator.registerLazySingleton<VPNRemoteDataSource>(
        [&locator] { return std::make_shared<VPNRemoteDataSource>(locator.get<VPNApiService>()); });
    locator.registerLazySingleton<VPNRepository>(
        [&locator] { return std::make_shared<VPNRepositoryImpl>(locator.get<VPNRemoteDataSource>()); });
    Log::d(QStringLiteral("data layer configured"), QStringLiteral("DI"));
}
