#include "AppInitializer.h"

#include "AppConfig.h"
#include "DataConfig.h"
#include "DomainConfig.h"
#include "EnvConstants.h"
#include "SharedConfig.h"

#include <cstdio>

namespace {
QCoro::Task<> initPushMessaging() {
    // There is no push messaging on the desktop; the step stays so the order matches the other platforms.
    std::puts("Push messaging: skipped on Windows");
    std::fflush(stdout);
    co_return;
}
} // namespace

QCoro::Task<> AppInitializer::init() {
    EnvConstants::init();
    co_await SharedConfig::instance().init();
    co_await initPushMessaging();
    co_await DataConfig::instance().init();
    co_await DomainConfig::instance().init();
    co_await m_appConfig.init();
    co_await AppConfig::instance().init();
}
