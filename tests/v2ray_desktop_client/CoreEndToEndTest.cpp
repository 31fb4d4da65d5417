// The whole road of a connect on this machine: a link to a local VLESS server (Debian's v2ray), turned into a
// configuration by linkconv, run by the controller with the development cores, real traffic through the
// SOCKS inbound, and nothing left behind after the stop.
#include "CoreStatsPoller.h"
#include "V2rayDesktopClient.h"

#include "AsyncTest.h"
#include "LocalServers.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QUuid>

#include <gtest/gtest.h>

#include <cstdio>

namespace {

quint16 freePort() {
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    return server.serverPort();
}

bool accepting(quint16 port) {
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    return socket.waitForConnected(200);
}

// Processes whose command line mentions the folder: the cores and the real core they run.
QStringList processesUsing(const QString& folder) {
    QStringList found;
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool isPid = false;
        entry.toLongLong(&isPid);
        if (!isPid)
            continue;
        QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(entry));
        if (cmdline.open(QIODevice::ReadOnly)) {
            const QByteArray text = cmdline.readAll().replace('\0', ' ');
            if (text.contains(folder.toUtf8()))
                found << entry + QLatin1Char(' ') + QString::fromUtf8(text);
        }
    }
    return found;
}

TEST(CoreEndToEndTest, TrafficFlowsThroughTheTunnelAndTheStopLeavesNothing) {
    ASSERT_TRUE(portFree(V2rayDesktopClient::socksPort) && portFree(V2rayDesktopClient::apiPort))
        << "ports 10808 and 10085 must be free for this test";

    QByteArray page(256 * 1024, 'v');
    PageServer web(page);
    ASSERT_TRUE(web.listen(QHostAddress::LocalHost, 0));

    QTemporaryDir folder;
    const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const quint16 serverPort = freePort();
    QFile serverConfig(folder.filePath(QStringLiteral("server.json")));
    ASSERT_TRUE(serverConfig.open(QIODevice::WriteOnly));
    serverConfig.write(
        QStringLiteral(R"({"log":{"loglevel":"warning"},"inbounds":[{"listen":"127.0.0.1","port":%1,)"
                       R"("protocol":"vless","settings":{"clients":[{"id":"%2"}],"decryption":"none"}}],)"
                       R"("outbounds":[{"protocol":"freedom"}]})")
            .arg(serverPort)
            .arg(id)
            .toUtf8());
    serverConfig.close();
    QProcess server;
    server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    server.setStandardOutputFile(QProcess::nullDevice());
    server.start(QStringLiteral("v2ray"), {QStringLiteral("-config"), serverConfig.fileName()});
    ASSERT_TRUE(server.waitForStarted());
    ASSERT_TRUE(waitUntil([&] { return accepting(serverPort); }));

    QDir resources(folder.filePath(QStringLiteral("cores")));
    ASSERT_TRUE(resources.mkpath(QStringLiteral(".")));
    for (const auto& [from, to] : {std::pair{QStringLiteral(VEXIL_DEV_XRAY), QStringLiteral("xray")},
                                   std::pair{QStringLiteral(VEXIL_DEV_SING_BOX), QStringLiteral("sing-box")},
                                   std::pair{QStringLiteral(VEXIL_DEV_TUN_JSON), QStringLiteral("tun.json")}})
        ASSERT_TRUE(QFile::copy(from, resources.filePath(to)));

    QProcess linkconv;
    linkconv.start(QStringLiteral(VEXIL_LINKCONV_PATH),
                   {QStringLiteral("vless://%1@127.0.0.1:%2?type=tcp#local").arg(id).arg(serverPort)});
    ASSERT_TRUE(linkconv.waitForFinished());
    ASSERT_EQ(linkconv.exitCode(), 0);
    const QString configuration = QString::fromUtf8(linkconv.readAllStandardOutput());

    QStringList log;
    std::vector<V2rayStatus> statuses;
    auto client = std::make_unique<V2rayDesktopClient>([&](const QString& line) { log << line; },
                                                       [&](const V2rayStatus& status) { statuses.push_back(status); },
                                                       resources.path());
    runAsync([&]() -> QCoro::Task<> { co_await client->startV2Ray(configuration); }, std::chrono::seconds(30));
    EXPECT_TRUE(log.contains(QStringLiteral("[sing-box] started"))) << log.join('\n').toStdString();

    QNetworkAccessManager network;
    network.setProxy(
        QNetworkProxy(QNetworkProxy::Socks5Proxy, QStringLiteral("127.0.0.1"), V2rayDesktopClient::socksPort));
    QNetworkReply* reply =
        network.get(QNetworkRequest(QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(web.serverPort()))));
    ASSERT_TRUE(waitUntil([&] { return reply->isFinished(); }, std::chrono::seconds(20)));
    EXPECT_EQ(reply->error(), QNetworkReply::NoError) << reply->errorString().toStdString() << "\n"
                                                      << log.join('\n').toStdString();
    EXPECT_EQ(reply->readAll(), page);
    reply->deleteLater();

    // The development core (Debian's v2ray) serves its statistics under its own package, which only the develop
    // flavour can be told to ask (VEXIL_CORE_STATS_PACKAGE); a production build asks Xray's and reads zeros here,
    // so there only the reports themselves are checked.
    const bool countersReadable = CoreStatsPoller::package() != QLatin1String(CoreStatsPoller::xrayPackage);
    if (!countersReadable)
        std::printf("[ SKIPPED PART ] the traffic and uptime counters: the development core's statistics package "
                    "is a develop-only switch (VEXIL_CORE_STATS_PACKAGE)\n");
    ASSERT_TRUE(waitUntil(
        [&] { return !statuses.empty() && (!countersReadable || statuses.back().totalDownload >= page.size()); },
        std::chrono::seconds(10)))
        << (statuses.empty() ? std::string("no status") : statuses.back().toString().toStdString());
    EXPECT_EQ(statuses.back().state, ConnectionState::connected);
    if (countersReadable) {
        EXPECT_GT(statuses.back().totalUpload, 0);
        EXPECT_GT(statuses.back().duration.count(), 0);
    }

    runAsync([&]() -> QCoro::Task<> { co_await client->stopV2Ray(); });
    EXPECT_EQ(statuses.back(), V2rayStatus::disconnected());
    EXPECT_TRUE(waitUntil([&] { return processesUsing(resources.path()).isEmpty(); }))
        << processesUsing(resources.path()).join('\n').toStdString();
    EXPECT_TRUE(
        waitUntil([] { return portFree(V2rayDesktopClient::socksPort) && portFree(V2rayDesktopClient::apiPort); }));

    server.kill();
    server.waitForFinished();
}

TEST(DevCoresTest, XrayStandInRefusesSecurityTheRealCoreWouldIgnore) {
    QTemporaryDir folder;
    QFile config(folder.filePath(QStringLiteral("config.json")));
    ASSERT_TRUE(config.open(QIODevice::WriteOnly));
    config.write(R"({"outbounds":[{"protocol":"vless","streamSettings":{"network":"tcp","security":"reality"}}]})");
    config.close();
    QProcess xray;
    xray.start(QStringLiteral(VEXIL_DEV_XRAY), {QStringLiteral("run"), QStringLiteral("-c"), config.fileName()});
    ASSERT_TRUE(xray.waitForFinished(10000));
    EXPECT_NE(xray.exitCode(), 0);
    EXPECT_TRUE(xray.readAllStandardError().contains("\"reality\" is not supported by the development core"));

    // It has no statistics command: the client asks the core's service itself.
    xray.start(QStringLiteral(VEXIL_DEV_XRAY),
               {QStringLiteral("api"), QStringLiteral("statssys"), QStringLiteral("--server=127.0.0.1:10085")});
    ASSERT_TRUE(xray.waitForFinished(10000));
    EXPECT_EQ(xray.exitCode(), 2);
    EXPECT_TRUE(xray.readAllStandardError().contains("usage: xray run -c FILE"));
}

} // namespace
