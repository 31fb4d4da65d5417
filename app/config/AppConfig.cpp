#include "AppConfig.h"

#include "Log.h"

AppConfig& AppConfig::instance() {
    static AppConfig config;
    return config;
}

QCoro::Task<> AppConfig::config() {
    Log::d(QStringLiteral("application layer configured"), QStringLiteral("DI"));
    co_return;
}
