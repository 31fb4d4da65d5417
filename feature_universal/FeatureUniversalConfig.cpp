#include "FeatureUniversalConfig.h"

#include "Log.h"

FeatureUniversalConfig& FeatureUniversalConfig::instance() {
    static FeatureUniversalConfig config;
    return config;
}

QCoro::Task<> FeatureUniversalConfig::config() {
    Log::d(QStringLiteral("billing feature layer configured"), QStringLiteral("DI"));
    co_return;
}
