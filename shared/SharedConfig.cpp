#include "SharedConfig.h"

#include "Log.h"

SharedConfig& SharedConfig::instance() {
    static SharedConfig config;
    return config;
}

QCoro::Task<> SharedConfig::config() {
    Log::d(QStringLiteral("shared layer configured"), QStringLiteral("DI"));
    co_return;
}
