#pragma once

#include "V2rayStatus.h"

#include <QCoroTask>
#include <QObject>
#include <QTimer>

#include <functional>

// Polls the Xray core's statistics interface once a second and reports uptime and traffic as a
// V2rayStatus. Every tick reports connected, with zeros when a query fails.
class CoreStatsPoller : public QObject {
    Q_OBJECT

public:
    using StatusCallback = std::function<void(const V2rayStatus&)>;
    using LogCallback = std::function<void(const QString&)>;

    // `xray` is the executable that answers the queries.
    CoreStatsPoller(QString xray, StatusCallback status, LogCallback log);

    void start();
    // A tick still under way reports nothing.
    void stop();
    bool isRunning() const { return m_ticker.isActive(); }

    // The parts of the two answers, for the tests and the fuzzer: 0 for anything unreadable.
    struct Totals {
        std::int64_t uplink = 0;
        std::int64_t downlink = 0;
    };
    static std::int64_t uptimeOf(const QByteArray& output);
    static Totals totalsOf(const QByteArray& output);

private:
    QCoro::Task<> tick();
    QCoro::Task<QByteArray> query(QString command);

    QString m_xray;
    StatusCallback m_status;
    LogCallback m_log;
    QTimer m_ticker;
    quint64 m_generation = 0;
    bool m_busy = false;
    Totals m_previous;
};
