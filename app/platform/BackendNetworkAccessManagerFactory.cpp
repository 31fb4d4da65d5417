#include "BackendNetworkAccessManagerFactory.h"

#include "BackendConfig.h"

#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QQmlEngine>

namespace {

class BackendNetworkAccessManager : public QNetworkAccessManager {
public:
    BackendNetworkAccessManager(const QSslConfiguration& tls, QObject* parent)
        : QNetworkAccessManager(parent)
        , m_tls(tls) {}

protected:
    QNetworkReply* createRequest(Operation operation, const QNetworkRequest& request,
                                 QIODevice* outgoingData) override {
        if (request.url().scheme() != QLatin1String("https"))
            return QNetworkAccessManager::createRequest(operation, request, outgoingData);
        QNetworkRequest secured(request);
        secured.setSslConfiguration(m_tls);
        return QNetworkAccessManager::createRequest(operation, secured, outgoingData);
    }

private:
    const QSslConfiguration m_tls;
};

} // namespace

QNetworkAccessManager* BackendNetworkAccessManagerFactory::create(QObject* parent) {
    // Called on the engine's loader threads when the first remote image loads, long after the settings are
    // ready; built once, by whichever thread comes first. A VEXIL_CA_FILE without a certificate is reported by
    // the backend client, which reads the same file.
    static const QSslConfiguration tls =
        BackendConfig::tlsConfiguration(BackendConfig::tlsDefaultsAsync().result(), BackendConfig::developCaFile());
    return new BackendNetworkAccessManager(tls, parent);
}

void BackendNetworkAccessManagerFactory::install(QQmlEngine* engine) {
    // The engine does not own its factory, and engines may outlive any scope here: one for the process.
    static BackendNetworkAccessManagerFactory factory;
    engine->setNetworkAccessManagerFactory(&factory);
}
