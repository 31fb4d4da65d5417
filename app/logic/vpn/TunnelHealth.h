#pragma once

#include "ObservableObject.h"
#include "V2rayDesktopClient.h"
#include "V2rayStatus.h"

#include <QCoroTask>
#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QPointer>
#include <QSslConfiguration>
#include <QTimer>
#include <QUrl>

#include <chrono>
#include <optional>

class QNetworkReply;

// Whether the live tunnel carries traffic. While the downlink counter stands still, one small HTTPS request at a
// time goes out through the tunnel's own SOCKS inbound; any HTTP answer proves the path works both ways, a
// transport error or a time-out counts against it. Several failures in a row first set noTraffic, then signal
// failed() once. Moving traffic or a good answer clears the count.
class TunnelHealth : public ObservableObject {
    Q_OBJECT
    Q_PROPERTY(bool noTraffic READ noTraffic NOTIFY noTrafficChanged)

public:
    struct Options {
        // How long the downlink must stand still before a probe, and the least time between two probes.
        std::chrono::milliseconds idleBeforeProbe{3000};
        // One probe's whole time, from the request to the answer's status line.
        std::chrono::milliseconds probeTimeout{4000};
        int failuresForNoTraffic = 2;
        int failuresForFailed = 4;
        quint16 socksPort = V2rayDesktopClient::socksPort; // the tunnel's own SOCKS inbound
        QUrl probeUrl = TunnelHealth::defaultProbeUrl();
    };

    explicit TunnelHealth(QObject* parent = nullptr);
    explicit TunnelHealth(Options options, QObject* parent = nullptr);
    ~TunnelHealth() override;

    // The tunnel is up: watching begins afresh (count and noTraffic cleared, quiet after failed() ended).
    void start();
    // The tunnel is down: ends any probe under way and clears noTraffic; nothing happens after it until start().
    void stop();
    // Every statistics report of the core controller; only totalDownload of a connected report is read.
    void report(const V2rayStatus& status);

    bool noTraffic() const { return m_noTraffic; }
    bool isWatching() const { return m_watching; }
    bool isProbing() const { return m_probing; }
    int failures() const { return m_failures; }
    const Options& options() const { return m_options; }

    // The probe's address: the build setting VEXIL_PROBE_URL, or when that is empty the backend's own status
    // address; in the develop flavour the environment's VEXIL_PROBE_URL replaces both.
    static QUrl defaultProbeUrl();

Q_SIGNALS:
    void noTrafficChanged();
    // failuresForFailed probes in a row have failed; sent once, then quiet until start().
    void failed();

private:
    void schedule();
    void probeDue();
    QCoro::Task<> sendProbe(quint64 serial);
    void probeEnded(bool answered, const QString& why);
    void dropReply();
    // Ends the watch's timers and any probe under way; nothing of them acts later.
    void endProbe();
    void clearFailures();
    void setNoTraffic(bool value);

    Options m_options;
    QNetworkAccessManager m_network;
    std::optional<QSslConfiguration> m_tls; // the backend client's trust, built once the TLS defaults are ready
    QTimer m_due;                           // the next probe
    QTimer m_timeout;                       // the probe under way
    QPointer<QNetworkReply> m_reply;
    QElapsedTimer m_stillSince; // since the downlink last moved (or watching began)
    QElapsedTimer m_lastProbe;  // since the last probe was sent
    std::optional<std::int64_t> m_lastDownlink;
    quint64 m_serial = 0; // bumped by every probe, start() and stop(): what belongs to an older one never acts
    int m_failures = 0;
    bool m_watching = false;
    bool m_probing = false;
    bool m_noTraffic = false;
};
