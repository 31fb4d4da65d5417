#pragma once

#include <QCoroTask>
#include <QList>
#include <QString>

#include <chrono>

// What the machine's network looks like, and whether a host name resolves.
class ConnectivityService {
public:
    enum class Connection { wifi, mobile, ethernet, vpn, bluetooth, other, none };

    virtual ~ConnectivityService() = default;

    // The kinds of connection that are up; empty or {none} when there is none.
    virtual QCoro::Task<QList<Connection>> checkConnectivity() = 0;
    // True only when the system resolver gives at least one address within `timeout`; never throws.
    virtual QCoro::Task<bool> resolves(QString host, std::chrono::milliseconds timeout) = 0;

    // The public host whose name the start-up check resolves. A build setting; in the develop flavour
    // VEXIL_PROBE_HOST replaces it, so a machine without internet can still reach the sandbox.
    static QString probeHost();
};

// Qt's network information where it knows the transport, otherwise the machine's interfaces that are up
// and not loopback; the resolver is QHostInfo.
class SystemConnectivityService final : public ConnectivityService {
public:
    QCoro::Task<QList<Connection>> checkConnectivity() override;
    QCoro::Task<bool> resolves(QString host, std::chrono::milliseconds timeout) override;

    static QList<Connection> fromInterfaces();
};
