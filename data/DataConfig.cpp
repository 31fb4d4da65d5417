#include "DataConfig.h"

#include "Log.h"

DataConfig& DataConfig::instance() {
    static DataConfig config;
    return config;
}

QCoro::Task<> DataConfig::config() {
    Log::d(QStringLiteral("data layer configured"), QStringLiteral("DI"));
    co_return;
}
