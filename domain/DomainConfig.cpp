#include "DomainConfig.h"

#include "Log.h"

DomainConfig& DomainConfig::instance() {
    static DomainConfig config;
    return config;
}

QCoro::Task<> DomainConfig::config() {
    Log::d(QStringLiteral("domain layer configured"), QStringLiteral("DI"));
    co_return;
}
