#include "ConnectivityService.h"

#include "EnvConstants.h"

#include <QCoroSignal>
#include <QHostInfo>
#include <QNetworkInformation>
#include <QNetworkInterface>
#include <QPointer>
#include <QTimer>

#ifndef VEXIL_PROBE_HOST
#define VEXIL_PROBE_HOST "www.wikipedia.org"
#endif

namespace {

// One name lookup with its own time limit; finished() is emitted exactly once.
class HostProbe : public QObject {
    Q_OBJECT

public:
    void start(const QString& host, std::chrono::milliseconds timeout) {
        m_lookup = QHostInfo::lookupHost(host, this, [this](const QHostInfo& info) {
            const auto addresses = info.addresses();
            finish(info.error() == QHostInfo::NoError && !addresses.isEmpty() && !addresses.first().isNull());
        });
        QTimer::singleShot(timeout, this, [this] {
            QHostInfo::abortHostLookup(m_lookup);
            finish(false);
        });
    }
    bool isDone() const { return m_done; }
    bool result() const { return m_result; }

Q_SIGNALS:
    void finished(bool resolved);

private:
    void finish(bool resolved) {
        if (m_done)
            return;
        m_done = true;
        m_result = resolved;
        Q_EMIT finished(resolved);
    }

    int m_lookup = -1;
    bool m_done = false;
    bool m_result = false;
};

} // namespace

QString ConnectivityService::probeHost() {
    if (EnvConstants::isDevelop()) {
        const QString overridden = qEnvironmentVariable("VEXIL_PROBE_HOST");
        if (!overridden.isEmpty())
            return overridden;
    }
    return QStringLiteral(VEXIL_PROBE_HOST);
}

QList<ConnectivityService::Connection> SystemConnectivityService::fromInterfaces() {
    QList<Connection> found;
    for (const auto& interface : QNetworkInterface::allInterfaces()) {
        const auto flags = interface.flags();
        if (!flags.testFlag(QNetworkInterface::IsUp) || !flags.testFlag(QNetworkInterface::IsRunning) ||
            flags.testFlag(QNetworkInterface::IsLoopBack))
            continue;
        Connection kind = Connection::other;
        switch (interface.type()) {
        case QNetworkInterface::Ethernet:
            kind = Connection::ethernet;
            break;
        case QNetworkInterface::Wifi:
            kind = Connection::wifi;
            break;
        case QNetworkInterface::Phonet:
        case QNetworkInterface::Ieee802154:
        case QNetworkInterface::SixLoWPAN:
            kind = Connection::mobile;
            break;
        case QNetworkInterface::Virtual:
            kind = Connection::vpn;
            break;
        default:
            break;
        }
        if (!found.contains(kind))
            found << kind;
    }
    if (found.isEmpty())
        found << Connection::none;
    return found;
}

QCoro::Task<QList<ConnectivityService::Connection>> SystemConnectivityService::checkConnectivity() {
    if (QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::TransportMedium)) {
        const auto* information = QNetworkInformation::instance();
        if (information->reachability() == QNetworkInformation::Reachability::Disconnected)
            co_return QList<Connection>{Connection::none};
        switch (information->transportMedium()) {
        case QNetworkInformation::TransportMedium::Ethernet:
            co_return QList<Connection>{Connection::ethernet};
        case QNetworkInformation::TransportMedium::WiFi:
            co_return QList<Connection>{Connection::wifi};
        case QNetworkInformation::TransportMedium::Cellular:
            co_return QList<Connection>{Connection::mobile};
        case QNetworkInformation::TransportMedium::Bluetooth:
            co_return QList<Connection>{Connection::bluetooth};
        case QNetworkInformation::TransportMedium::Unknown:
            break; // the backend cannot tell: look at the interfaces
        }
    }
    co_return fromInterfaces();
}

QCoro::Task<bool> SystemConnectivityService::resolves(QString host, std::chrono::milliseconds timeout) {
    QPointer<HostProbe> probe = new HostProbe;
    probe->start(host, timeout);
    bool resolved = probe->result();
    if (!probe->isDone())
        resolved = co_await qCoro(probe.data(), &HostProbe::finished); // emitted once
    if (probe)
        probe->deleteLater();
    co_return resolved;
}

#include "ConnectivityService.moc"
