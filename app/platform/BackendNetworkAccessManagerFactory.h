#pragma once

#include <QQmlNetworkAccessManagerFactory>

class QQmlEngine;

// The network managers of the QML engine (remote images such as the web panel's icons) trust what the backend
// client trusts: the backend's TLS configuration, with the develop flavour's extra CA.
class BackendNetworkAccessManagerFactory : public QQmlNetworkAccessManagerFactory {
public:
    // Called by the engine on its loader threads too: only reads the shared, thread-safe backend settings.
    QNetworkAccessManager* create(QObject* parent) override;

    // Sets the process-wide factory on `engine`; before the engine's first network use.
    static void install(QQmlEngine* engine);
};
