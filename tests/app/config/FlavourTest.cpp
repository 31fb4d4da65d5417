// What the environment may change in this build: the develop flavour takes the VEXIL_* switches the demo and the
// tests use; a production build ignores every one of them and keeps its built-in settings.
#include "AppInfo.h"
#include "BackendConfig.h"
#include "ConnectivityService.h"
#include "CoreStatsPoller.h"
#include "EnvConstants.h"
#include "RestApiClient.h"
#include "TunnelHealth.h"

#include <gtest/gtest.h>

#include <functional>

// GoogleTest finds this printer by argument-dependent lookup in the namespace of QString, here the
// global one. Inside the unnamed namespace below it would not be found.
static void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace {

TEST(FlavourTest, TheEnvironmentSwitchesWorkInTheDevelopFlavourOnly) {
    const struct {
        const char* name;
        const char* value;
        // A function and not a value, because the setting is read twice: before the variable is
        // set and after.
        std::function<QString()> read;
        // The probe URL has two possible defaults: its own, or, when that is empty, the API base
        // URL with "/system/status" appended.
        QString built; // what the build holds without the switch
    } switches[] = {
        {"VEXIL_API_BASE_URL", "https://127.0.0.1:1/api", [] { return BackendConfig::baseUrl().toString(); },
         QStringLiteral(VEXIL_API_BASE_URL_DEFAULT)},
        {"VEXIL_API_BASE_URL", "https://127.0.0.1:1/api",
         [] { return RestApiClient::defaultOptions().baseUrl.toString(); }, QStringLiteral(VEXIL_API_BASE_URL_DEFAULT)},
        {"VEXIL_CA_FILE", "/tmp/extra-ca.pem", [] { return BackendConfig::developCaFile(); }, QString()},
        {"VEXIL_WEB_PANEL_URL", "https://127.0.0.1:1", [] { return AppInfo::webPanelUrl().toString(); },
         QStringLiteral(VEXIL_WEB_PANEL_URL_DEFAULT)},
        {"VEXIL_PROBE_HOST", "localhost", [] { return ConnectivityService::probeHost(); },
         QStringLiteral(VEXIL_PROBE_HOST_DEFAULT)},
        {"VEXIL_PROBE_URL", "https://127.0.0.1:1/api/system/status",
         [] { return TunnelHealth::defaultProbeUrl().toString(); },
         QStringLiteral(VEXIL_PROBE_URL_DEFAULT).isEmpty() ? QStringLiteral(VEXIL_API_BASE_URL_DEFAULT "/system/status")
                                                           : QStringLiteral(VEXIL_PROBE_URL_DEFAULT)},
        {"VEXIL_CORE_STATS_PACKAGE", "v2ray.core.app.stats.command", [] { return CoreStatsPoller::package(); },
         QString::fromLatin1(CoreStatsPoller::xrayPackage)},
    };
    for (const auto& s : switches) {
        SCOPED_TRACE(s.name);
        // A variable already set from outside would spoil the comparison with the built-in value,
        // and the cleanup at the end of the loop would wipe it.
        ASSERT_FALSE(qEnvironmentVariableIsSet(s.name));
        EXPECT_EQ(s.read(), s.built);
        qputenv(s.name, s.value);
        // In the develop flavour the reader must return the variable's text; in production it must
        // return the same built-in value as before.
        EXPECT_EQ(s.read(), EnvConstants::isDevelop() ? QString::fromLatin1(s.value) : s.built);
        // Two rows use VEXIL_API_BASE_URL, so a variable left set by the first would stop the test
        // at the second one's precondition.
        qunsetenv(s.name);
    }
}

} // namespace
