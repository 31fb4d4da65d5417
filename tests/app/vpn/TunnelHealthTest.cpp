// The tunnel's health probe through a real SOCKS5 proxy (Debian's v2ray with a freedom outbound) to the sandbox
// backend; the statistics reports are fed by the test, which stands in for the core's downlink counter.
#include "TunnelHealth.h"
#include "AsyncTest.h"
#include "EnvConstants.h"
#include "SandboxProcess.h"
#include "ScopedEnv.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpServer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

static void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace {

using namespace std::chrono_literals;

quint16 freePort() {
    QTcpServer server;
    return server.listen(QHostAddress::LocalHost, 0) ? server.serverPort() : 0;
}

// A SOCKS5 proxy on loopback that connects straight out: the tunnel's inbound without the tunnel.
class SocksProxy {
public:
    SocksProxy()
        : m_port(freePort()) {
        const QJsonObject config{
            {QStringLiteral("log"), QJsonObject{{QStringLiteral("loglevel"), QStringLiteral("warning")}}},
            {QStringLiteral("inbounds"),
             QJsonArray{QJsonObject{
                 {QStringLiteral("listen"), QStringLiteral("127.0.0.1")},
                 {QStringLiteral("port"), m_port},
                 {QStringLiteral("protocol"), QStringLiteral("socks")},
                 {QStringLiteral("settings"), QJsonObject{{QStringLiteral("auth"), QStringLiteral("noauth")}}}}}},
            {QStringLiteral("outbounds"),
             QJsonArray{QJsonObject{{QStringLiteral("protocol"), QStringLiteral("freedom")}}}}};
        QFile file(m_folder.filePath(QStringLiteral("socks.json")));
        if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(config).toJson()) <= 0)
            throw std::runtime_error("cannot write the proxy's configuration");
        file.close();
        m_config = file.fileName();
        start();
    }
    ~SocksProxy() { kill(); }

    void start() {
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.start(QStringLiteral("v2ray"), {QStringLiteral("-config"), m_config});
        QByteArray seen;
        waitUntil([&] {
            seen += m_process.readAll();
            return seen.contains(" started") || m_process.state() == QProcess::NotRunning;
        });
        if (!seen.contains(" started"))
            throw std::runtime_error("the SOCKS proxy (v2ray) did not start: " + seen.toStdString());
    }
    void kill() {
        m_process.kill();
        m_process.waitForFinished();
    }
    quint16 port() const { return m_port; }

private:
    QTemporaryDir m_folder;
    QString m_config;
    QProcess m_process;
    quint16 m_port;
};

// The sandbox over HTTPS, trusted through the develop flavour's extra authority; a production build takes no
// extra authority, so there it is served over plain HTTP (the probe's logic is the same).
struct ProbeTarget {
    explicit ProbeTarget(QStringList faults = {}, bool trusted = true)
        : sandbox(trusted && !EnvConstants::isDevelop() ? faults << QStringLiteral("--http") : faults) {
        if (trusted && EnvConstants::isDevelop())
            ca = std::make_unique<ScopedEnv>("VEXIL_CA_FILE",
                                             QDir(sandbox.folder()).filePath(QStringLiteral("sandbox-ca.pem")));
    }
    QUrl url() const { return QUrl(sandbox.base() + QStringLiteral("/system/status")); }
    int probesSeen() { return sandbox.count("GET /api/system/status"); }

    SandboxProcess sandbox;
    std::unique_ptr<ScopedEnv> ca;
};

TunnelHealth::Options quick(const QUrl& url, quint16 socksPort) {
    TunnelHealth::Options options;
    options.idleBeforeProbe = 300ms;
    options.probeTimeout = 2s; // roomy: a loaded machine must not turn a good answer into a failure
    options.socksPort = socksPort;
    options.probeUrl = url;
    return options;
}

// What the health object said, in order.
struct Watch {
    explicit Watch(TunnelHealth& health) {
        QObject::connect(&health, &TunnelHealth::noTrafficChanged, &health, [this, &health] {
            noTraffic.push_back({health.noTraffic(), health.failures()});
        });
        QObject::connect(&health, &TunnelHealth::failed, &health,
                         [this, &health] { failed.push_back(health.failures()); });
    }
    std::vector<std::pair<bool, int>> noTraffic; // each change: the new value and the failures behind it
    std::vector<int> failed;                     // each failed(): the failures behind it
};

V2rayStatus connectedWith(std::int64_t totalDownload) {
    V2rayStatus status;
    status.state = ConnectionState::connected;
    status.totalDownload = totalDownload;
    return status;
}

// Feeds a report every 50 ms while it lives, the downlink moving or not.
class Reports {
public:
    Reports(TunnelHealth& health, bool moving) {
        QObject::connect(&m_ticker, &QTimer::timeout, &health, [this, &health, moving] {
            m_total += moving ? 1200 : 0;
            health.report(connectedWith(m_total));
        });
        m_ticker.start(50);
    }

private:
    QTimer m_ticker;
    std::int64_t m_total = 5000;
};

void settle(std::chrono::milliseconds time) {
    waitUntil([] { return false; }, time);
}

TEST(TunnelHealthTest, NoProbeWhileTrafficFlowsNorOutsideAWatch) {
    SocksProxy proxy;
    ProbeTarget target;
    // A roomy idle time: a loaded machine that stalls the reports for a moment must not look like a still link.
    TunnelHealth::Options options = quick(target.url(), proxy.port());
    options.idleBeforeProbe = 1500ms;
    TunnelHealth health(options);
    {
        Reports still(health, false);
        settle(2000ms); // before start(): a still downlink is no reason to probe
        EXPECT_EQ(target.probesSeen(), 0);
    }
    health.start();
    {
        Reports moving(health, true);
        settle(2000ms);
        EXPECT_EQ(target.probesSeen(), 0) << "probed while traffic flowed";
    }
    health.stop();
    settle(2000ms);
    EXPECT_EQ(target.probesSeen(), 0) << "probed after stop()";
    // The same object, watching a still downlink, does probe: the count above could have seen one.
    health.start();
    EXPECT_TRUE(waitUntil([&] { return target.probesSeen() > 0; }, 5s));
}

TEST(TunnelHealthTest, AnyAnswerOfTheServerMeansTrafficFlows) {
    const struct {
        const char* name;
        QStringList faults;
    } answers[] = {
        {"status 200", {}},
        {"status 404", {QStringLiteral("--force-status"), QStringLiteral("/system/status=404")}},
        // A failing backend still answered through the tunnel: no reason to tear down a working tunnel.
        {"status 503", {QStringLiteral("--force-status"), QStringLiteral("/system/status=503")}},
        {"huge body", {QStringLiteral("--flood"), QStringLiteral("/system/status=declared")}},
    };
    SocksProxy proxy;
    for (const auto& row : answers) {
        SCOPED_TRACE(row.name);
        ProbeTarget target(row.faults);
        TunnelHealth health(quick(target.url(), proxy.port()));
        Watch watch(health);
        Reports still(health, false);
        health.start();
        ASSERT_TRUE(waitUntil([&] { return target.probesSeen() >= 3; }, 10s));
        EXPECT_EQ(health.failures(), 0);
        EXPECT_FALSE(health.noTraffic());
        EXPECT_TRUE(watch.noTraffic.empty());
        EXPECT_TRUE(watch.failed.empty());
    }
}

TEST(TunnelHealthTest, FailedProbesReportNoTrafficThenFailOnce) {
    const struct {
        const char* name;
        QStringList faults;
        bool trusted;
        bool proxyDead;
        int requestsAtServer; // each probe that got through, one at a time, none after failed()
    } failures[] = {
        {"proxy dead", {}, true, true, 0},
        {"connection dropped", {QStringLiteral("--drop"), QStringLiteral("/system/status")}, true, false, 4},
        {"answer too late", {QStringLiteral("--delay-path"), QStringLiteral("/system/status=5000")}, true, false, 4},
        {"certificate not trusted", {}, false, false, 0},
    };
    for (const auto& row : failures) {
        SCOPED_TRACE(row.name);
        SocksProxy proxy;
        if (row.proxyDead)
            proxy.kill();
        ProbeTarget target(row.faults, row.trusted);
        auto options = quick(target.url(), proxy.port());
        options.probeTimeout = 700ms;
        TunnelHealth health(options);
        Watch watch(health);
        Reports still(health, false);
        health.start();
        ASSERT_TRUE(waitUntil([&] { return !watch.failed.empty(); }, 15s));
        settle(1200ms); // several probe intervals: nothing more may come
        EXPECT_EQ(watch.noTraffic, (std::vector<std::pair<bool, int>>{{true, 2}}));
        EXPECT_EQ(watch.failed, std::vector<int>{4});
        EXPECT_TRUE(health.noTraffic());
        EXPECT_FALSE(health.isWatching());
        EXPECT_EQ(target.probesSeen(), row.requestsAtServer);
    }
}

TEST(TunnelHealthTest, AGoodProbeOrMovingTrafficEndsNoTraffic) {
    SocksProxy proxy;
    ProbeTarget target;
    auto options = quick(target.url(), proxy.port());
    options.failuresForFailed = 1000;
    TunnelHealth health(options);
    Watch watch(health);
    proxy.kill();
    health.start();
    {
        Reports still(health, false);
        ASSERT_TRUE(waitUntil([&] { return health.noTraffic(); }, 10s));
        proxy.start(); // the path is back: the next probe gets through
        ASSERT_TRUE(waitUntil([&] { return !health.noTraffic(); }, 10s));
        EXPECT_EQ(health.failures(), 0);
        EXPECT_GE(target.probesSeen(), 1);
        proxy.kill();
        ASSERT_TRUE(waitUntil([&] { return health.noTraffic(); }, 10s));
    }
    {
        Reports moving(health, true); // bytes come back through the tunnel: no probe needed to know
        ASSERT_TRUE(waitUntil([&] { return !health.noTraffic(); }, 2s));
        EXPECT_EQ(health.failures(), 0);
    }
    EXPECT_EQ(watch.noTraffic, (std::vector<std::pair<bool, int>>{{true, 2}, {false, 0}, {true, 2}, {false, 0}}));
    EXPECT_TRUE(watch.failed.empty());
}

TEST(TunnelHealthTest, NothingActsAfterStopOrDeletionDuringAProbe) {
    SocksProxy proxy;
    ProbeTarget target({QStringLiteral("--delay-path"), QStringLiteral("/system/status=5000")});
    auto options = quick(target.url(), proxy.port());
    options.probeTimeout = 1500ms;
    options.failuresForNoTraffic = 1;
    options.failuresForFailed = 1;
    {
        TunnelHealth health(options);
        Watch watch(health);
        health.start();
        ASSERT_TRUE(waitUntil([&] { return target.probesSeen() == 1; }, 5s));
        ASSERT_TRUE(health.isProbing());
        health.stop();
        EXPECT_FALSE(health.isProbing());
        settle(2s); // past the probe's time-out, which would have failed it
        EXPECT_TRUE(watch.noTraffic.empty());
        EXPECT_TRUE(watch.failed.empty());
        EXPECT_EQ(health.failures(), 0);
        EXPECT_EQ(target.probesSeen(), 1);
    }
    // Deleted while its request waits: the reply and its time-out go with it.
    auto health = std::make_unique<TunnelHealth>(options);
    health->start();
    ASSERT_TRUE(waitUntil([&] { return target.probesSeen() == 2; }, 5s));
    ASSERT_TRUE(health->isProbing());
    health.reset();
    settle(2s);
}

TEST(TunnelHealthTest, TheProbeAddressFollowsTheBackendUnlessSet) {
    if (!QStringLiteral(VEXIL_PROBE_URL_DEFAULT).isEmpty())
        GTEST_SKIP() << "this build names its own probe address";
    {
        ScopedEnv backend("VEXIL_API_BASE_URL", QStringLiteral("https://127.0.0.1:4/api"));
        EXPECT_EQ(TunnelHealth::defaultProbeUrl().toString(),
                  EnvConstants::isDevelop() ? QStringLiteral("https://127.0.0.1:4/api/system/status")
                                            : QStringLiteral(VEXIL_API_BASE_URL_DEFAULT "/system/status"));
    }
    // An override that is no web address keeps the built-in one.
    ScopedEnv broken("VEXIL_PROBE_URL", QStringLiteral("not an address"));
    EXPECT_EQ(TunnelHealth::defaultProbeUrl().toString(), QStringLiteral(VEXIL_API_BASE_URL_DEFAULT "/system/status"));
}

} // namespace
