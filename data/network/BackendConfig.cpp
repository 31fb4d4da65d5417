/*
 * Supplies the base URL and the TLS settings for backend connections. The environment variables
 * count only in the develop flavour. The TLS settings come in two steps: tlsDefaultsAsync loads
 * the defaults once, and tlsConfiguration then adds the extra authority to a copy of them.
 */
#include "BackendConfig.h"

#include "EnvConstants.h"

#include <QPromise>
#include <QThreadPool>

#include <memory>

QUrl BackendConfig::baseUrl() {
    const QString override = qEnvironmentVariable("VEXIL_API_BASE_URL");
    if (EnvConstants::isDevelop() && !override.isEmpty())
        return QUrl(override);
    return QUrl(QStringLiteral(VEXIL_API_BASE_URL));
}

QFuture<QSslConfiguration> BackendConfig::tlsDefaultsAsync() {
    // Initialising a static local is thread-safe, so simultaneous first callers still start one
    // load.
    static const QFuture<QSslConfiguration> shared = [] {
        // QPromise can be moved but not copied; the shared pointer lets the closure be copied and
        // keeps the promise alive until the worker has finished it.
        auto promise = std::make_shared<QPromise<QSslConfiguration>>();
        QFuture<QSslConfiguration> future = promise->future();
        promise->start();
        // The global pool waits for its tasks when the process ends, so the worker never outlives Qt.
        QThreadPool::globalInstance()->start([promise] {
            promise->addResult(QSslConfiguration::defaultConfiguration());
            promise->finish();
        });
        return future;
    }();
    return shared;
}

QString BackendConfig::developCaFile() {
    return EnvConstants::isDevelop() ? qEnvironmentVariable("VEXIL_CA_FILE") : QString();
}

QSslConfiguration BackendConfig::tlsConfiguration(QSslConfiguration defaults, const QString& caFile, QString* problem) {
    // An empty path skips the loading. On failure the defaults are still returned, and `problem`
    // is written only then, so the caller should pass in an empty string.
    if (!caFile.isEmpty() && !defaults.addCaCertificates(caFile) && problem)
        *problem = QStringLiteral("VEXIL_CA_FILE %1 holds no certificate").arg(caFile);
    return defaults;
}
