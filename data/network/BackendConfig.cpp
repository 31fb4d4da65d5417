#include "BackendConfig.h"

#include "EnvConstants.h"
#include "Log.h"

QUrl BackendConfig::baseUrl() {
    const QString override = qEnvironmentVariable("VEXIL_API_BASE_URL");
    if (EnvConstants::isDevelop() && !override.isEmpty())
        return QUrl(override);
    return QUrl(QStringLiteral(VEXIL_API_BASE_URL));
}

QSslConfiguration BackendConfig::tlsConfiguration() {
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    const QString caFile = qEnvironmentVariable("VEXIL_CA_FILE");
    if (EnvConstants::isDevelop() && !caFile.isEmpty() && !configuration.addCaCertificates(caFile))
        Log::w(QStringLiteral("VEXIL_CA_FILE %1 holds no certificate").arg(caFile), QStringLiteral("HTTP"));
    return configuration;
}
