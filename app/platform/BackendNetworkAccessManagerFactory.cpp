#include "BackendNetworkAccessManagerFactory.h"

#include "BackendConfig.h"
#include "HttpClient.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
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
            return capped(QNetworkAccessManager::createRequest(operation, request, outgoingData));
        QNetworkRequest secured(request);
        secured.setSslConfiguration(m_tls);
        return capped(QNetworkAccessManager::createRequest(operation, secured, outgoingData));
    }

private:
    // The engine reads a reply whole once it has finished: one past the backend client's cap is ended instead,
    // as soon as its declared length or what has come passes it, and fails like a broken connection.
    static QNetworkReply* capped(QNetworkReply* reply) {
        const auto tooLarge = [reply](qint64 size) {
            if (size > HttpClient::maxAnswerBytes && !reply->isFinished())
                reply->abort();
        };
        connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, tooLarge] {
            const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
            if (length.isValid())
                tooLarge(length.toLongLong());
        });
        // Every piece as it comes (the progress signal is throttled and lags far behind on a fast link).
        connect(reply, &QIODevice::readyRead, reply,
                [reply, tooLarge] { tooLarge(reply->pos() + reply->bytesAvailable()); });
        return reply;
    }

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
