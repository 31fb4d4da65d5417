#include "DataConfig.h"

#include "AppPreferences.h"
#include "LocaleRepositoryImpl.h"
#include "Log.h"
#include "ServiceLocator.h"

DataConfig& DataConfig::instance() {
    static DataConfig config;
    return config;
}

QCoro::Task<> DataConfig::config() {
    auto& locator = ServiceLocator::instance();
    // Everything below may read preferences, so the store is open before anything else registers.
    co_await locator.registerSingletonAsync<PreferenceStore>(
        [] { return PreferenceStore::open(PreferenceStore::defaultFilePath()); });
    locator.registerLazySingleton<DataProtection>([] { return DataProtection::createDefault(); });
    locator.registerLazySingleton<AppPreferences>([&locator] {
        return std::make_shared<AppPreferences>(locator.get<PreferenceStore>(), locator.get<DataProtection>());
    });
    locator.registerLazySingleton<MainRemoteDataSource>(
        [&locator] { return std::make_shared<MainRemoteDataSource>(locator.get<AppPreferences>()); });
    locator.registerLazySingleton<MainRepository>(
        [&locator] { return std::make_shared<LocaleRepositoryImpl>(locator.get<MainRemoteDataSource>()); });
    Log::d(QStringLiteral("data layer configured"), QStringLiteral("DI"));
}
