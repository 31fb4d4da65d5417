#pragma once

#include "V2rayStatus.h"

#include <QCoroTask>
#include <QHash>
#include <QNetworkAccessManager>
#include <QObject>
#include <QTimer>

#include <functional>
#include <optional>
#include <string>

// Polls the Xray core's statistics service once a second and reports uptime and traffic as a V2rayStatus.
// It asks the service itself, over gRPC on the core's API inbound (HTTP/2 without TLS on loopback), through
// one connection that every tick reuses; no process is started for it. Every tick reports connected, with
// zeros when a call fails.
class CoreStatsPoller : public QObject {
    Q_OBJECT

public:
    using StatusCallback = std::function<void(const V2rayStatus&)>;
    using LogCallback = std::function<void(const QString&)>;

    // The protobuf package of Xray's statistics service.
    static constexpr const char* xrayPackage = "xray.app.stats.command";

    CoreStatsPoller(quint16 port, StatusCallback status, LogCallback log);
    // Calls still under way are aborted, so that their coroutines end here instead of waiting forever.
    ~CoreStatsPoller() override;

    void start();
    // A tick still under way reports nothing.
    void stop();
    bool isRunning() const { return m_ticker.isActive(); }

    // The package the calls name: Xray's; in the develop flavour VEXIL_CORE_STATS_PACKAGE may name the
    // development core's instead.
    static QString package();

    // The parts of the two answers' messages, for the tests and the fuzzer: 0 for anything unreadable.
    struct Totals {
        std::int64_t uplink = 0;
        std::int64_t downlink = 0;
    };
    static std::int64_t uptimeOf(const std::string& message);
    static Totals totalsOf(const std::string& message);
    // Calls whose coroutine has not ended yet, over every poller of the process: for the tests.
    static int callsUnderWay();

private:
    QCoro::Task<> tick();
    // The answer's message, or nothing when the call fails or takes longer than its deadline.
    QCoro::Task<std::optional<std::string>> call(QString method, std::string request);

    quint16 m_port;
    QString m_package;
    StatusCallback m_status;
    LogCallback m_log;
    QNetworkAccessManager m_network;
    QTimer m_ticker;
    quint64 m_generation = 0;
    bool m_busy = false;
    // The failure last logged for each call: a core that does not answer is reported once, not every second.
    QHash<QString, QString> m_lastErrors;
    Totals m_previous;
};
