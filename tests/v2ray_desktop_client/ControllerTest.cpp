#include "V2rayDesktopClient.h"

#include "AsyncTest.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <signal.h>

namespace {

using Json = nlohmann::json;

const QString configuration = QStringLiteral(R"({"outbounds":[{"tag":"proxy","protocol":"vless","settings":)"
                                             R"({"vnext":[{"address":"server.example","port":443}]}}]})");

void writeFile(const QString& path, const QByteArray& text) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool alive(qint64 pid) {
    return pid > 0 && ::kill(static_cast<pid_t>(pid), 0) == 0 && QFile::exists(QStringLiteral("/proc/%1/exe").arg(pid));
}

// A resource folder with the fake cores, and a log of every call they get.
class ControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        for (const char* name : {"xray", "sing-box"}) {
            const QString target = folder.filePath(QString::fromLatin1(name));
            ASSERT_TRUE(QFile::copy(QStringLiteral(VEXIL_FAKE_TOOL_PATH), target));
            QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        writeFile(
            folder.filePath(QStringLiteral("tun.json")),
            R"({"dns":{"rules":[{"server":"local_local","domain":["old.example"]},{"outbound":"any","server":"local_local"}]}})");
        qputenv("FAKE_TOOL_LOG", callLog().toUtf8());
    }
    void TearDown() override {
        runAsync([this]() -> QCoro::Task<> { co_await client.stopV2Ray(); });
        qunsetenv("FAKE_TOOL_LOG");
    }

    QString callLog() const { return folder.filePath(QStringLiteral("calls.log")); }
    std::vector<Json> calls(const std::string& tool) const {
        std::vector<Json> result;
        for (const QByteArray& line : readFile(callLog()).split('\n'))
            if (!line.isEmpty()) {
                auto call = Json::parse(line.toStdString());
                if (call["tool"] == tool)
                    result.push_back(call);
            }
        return result;
    }
    bool logged(const QString& line) const { return logLines.contains(line); }

    QTemporaryDir folder;
    QStringList logLines;
    std::vector<V2rayStatus> statuses;
    std::vector<qint64> statusTimes;
    QElapsedTimer clock;
    V2rayDesktopClient client{[this](const QString& line) { logLines << line; },
                              [this](const V2rayStatus& status) {
                                  statuses.push_back(status);
                                  statusTimes.push_back(clock.elapsed());
                              },
                              folder.path()};
};

TEST_F(ControllerTest, StartRunsBothCoresReportsTrafficAndStopEndsEverything) {
    writeFile(folder.filePath(QStringLiteral("statssys.out")), R"({"NumGoroutine": 9, "Uptime": 7})");
    writeFile(folder.filePath(QStringLiteral("statsquery.out")),
              R"([{"stat":[{"name":"outbound>>>proxy>>>traffic>>>downlink","value":5000},
                          {"name":"outbound>>>proxy>>>traffic>>>uplink","value":"300"},
                          {"name":"inbound>>>api>>>traffic>>>uplink","value":99}]},
                  {"stat":[{"name":"outbound>>>proxy>>>traffic>>>downlink"},
                           {"name":"outbound>>>proxy>>>traffic>>>uplink","value":450}]}])");
    clock.start();
    runAsync([this]() -> QCoro::Task<> { co_await client.startV2Ray(configuration); }, std::chrono::seconds(20));
    const qint64 started = clock.elapsed();

    EXPECT_EQ(client.connectionType(), ConnectionType::vpn);
    EXPECT_EQ(readFile(folder.filePath(QStringLiteral("config.json"))), configuration.toUtf8());
    const auto xrayRuns = calls("xray");
    ASSERT_FALSE(xrayRuns.empty());
    EXPECT_EQ(xrayRuns.front()["args"],
              Json({"run", "-c", folder.filePath(QStringLiteral("config.json")).toStdString()}));
    const auto singBox = calls("sing-box");
    ASSERT_EQ(singBox.size(), 1u);
    EXPECT_EQ(singBox[0]["args"], Json({"run", "-c", folder.filePath(QStringLiteral("tun.json")).toStdString()}));
    EXPECT_EQ(singBox[0]["cwd"], QDir(folder.path()).canonicalPath().toStdString());
    EXPECT_EQ(singBox[0]["special"], "true");
    // sing-box comes after the three-second wait, and the start ends two seconds after it.
    EXPECT_GT(singBox[0]["ms"].get<qint64>() - xrayRuns.front()["ms"].get<qint64>(), 2500);
    EXPECT_GT(started, 4500);
    ASSERT_FALSE(statuses.empty());
    EXPECT_LT(statusTimes.front(), singBox[0]["ms"].get<qint64>() - xrayRuns.front()["ms"].get<qint64>() + 200)
        << "the first report comes before sing-box starts";

    for (const QString& line :
         {QStringLiteral("[Xray] xray up\n"), QStringLiteral("[sing-box] started"),
          QStringLiteral("[sing-box] sing-box up\n"), QStringLiteral("[sing-box][err] WARN first warning"),
          QStringLiteral("[sing-box][err] WARN second warning"),
          QStringLiteral("[TUN] Added domain to tun.json: server.example")})
        EXPECT_TRUE(logged(line)) << line.toStdString() << "\n" << logLines.join('\n').toStdString();

    ASSERT_TRUE(waitUntil([&] { return statuses.size() >= 3; }));
    const V2rayStatus first{std::chrono::seconds(7), ConnectionState::connected, 5000, 300, 5000, 300};
    const V2rayStatus second{std::chrono::seconds(7), ConnectionState::connected, -5000, 150, 0, 450};
    EXPECT_EQ(statuses[0], first) << statuses[0].toString().toStdString();
    EXPECT_EQ(statuses[1], second) << statuses[1].toString().toStdString();

    // Queries that fail still report connected, with zeros.
    QFile::remove(folder.filePath(QStringLiteral("statssys.out")));
    QFile::remove(folder.filePath(QStringLiteral("statsquery.out")));
    const std::size_t before = statuses.size();
    ASSERT_TRUE(waitUntil([&] { return statuses.size() >= before + 2; }));
    const V2rayStatus failed{std::chrono::seconds(0), ConnectionState::connected, 0, 0, 0, 0};
    EXPECT_EQ(statuses.back(), failed) << statuses.back().toString().toStdString();

    const qint64 xrayPid = xrayRuns.front()["pid"].get<qint64>();
    const qint64 singBoxPid = singBox[0]["pid"].get<qint64>();
    EXPECT_TRUE(QFile::exists(folder.filePath(QStringLiteral("running-cores.json"))));
    runAsync([this]() -> QCoro::Task<> { co_await client.stopV2Ray(); });
    EXPECT_EQ(statuses.back(), V2rayStatus::disconnected());
    EXPECT_FALSE(client.isXrayHeld());
    EXPECT_FALSE(client.isSingBoxHeld());
    EXPECT_TRUE(waitUntil([&] { return !alive(xrayPid) && !alive(singBoxPid); }));
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("running-cores.json"))));
    // Nothing reports connected after the stop, not even a tick that was under way.
    const std::size_t atStop = statuses.size();
    waitUntil([] { return false; }, std::chrono::milliseconds(1500));
    EXPECT_EQ(statuses.size(), atStop);
}

TEST_F(ControllerTest, CoreExitingOnItsOwnEndsTheStartAndReportsDisconnected) {
    writeFile(folder.filePath(QStringLiteral("xray.exit-after-ms")), "1200");
    bool failed = false;
    runAsync(
        [&]() -> QCoro::Task<> {
            try {
                co_await client.startV2Ray(configuration);
            } catch (const std::runtime_error& error) {
                failed = true;
                EXPECT_STREQ(error.what(), "[Xray] exited on its own with code 3");
            }
        },
        std::chrono::seconds(20));
    EXPECT_TRUE(failed);
    EXPECT_TRUE(logged(QStringLiteral("[Xray] exited on its own with code 3")));
    EXPECT_FALSE(client.isXrayHeld());
    EXPECT_TRUE(calls("sing-box").empty()) << "an overtaken start must not start sing-box";
    ASSERT_FALSE(statuses.empty());
    EXPECT_EQ(statuses.back(), V2rayStatus::disconnected());
}

TEST_F(ControllerTest, LeftoverCoresOfAnEarlierRunAreEndedBeforeTheFirstStart) {
    // A core of "an earlier run", and an unrelated process whose id is also on the record.
    QProcess leftover, unrelated;
    leftover.start(folder.filePath(QStringLiteral("xray")),
                   {QStringLiteral("run"), QStringLiteral("-c"), QStringLiteral("x")});
    unrelated.start(QStringLiteral("sleep"), {QStringLiteral("30")});
    ASSERT_TRUE(leftover.waitForStarted() && unrelated.waitForStarted());
    const qint64 leftoverPid = leftover.processId();
    writeFile(
        folder.filePath(QStringLiteral("running-cores.json")),
        QStringLiteral(R"([{"name":"xray","pid":%1,"executable":"%2"},{"name":"sing-box","pid":%3,"executable":"%4"}])")
            .arg(leftover.processId())
            .arg(folder.filePath(QStringLiteral("xray")))
            .arg(unrelated.processId())
            .arg(folder.filePath(QStringLiteral("sing-box")))
            .toUtf8());

    runAsync([this]() -> QCoro::Task<> { co_await client.startV2Ray(configuration); }, std::chrono::seconds(20));
    EXPECT_TRUE(waitUntil([&] { return leftover.state() == QProcess::NotRunning; }))
        << logLines.join('\n').toStdString();
    EXPECT_EQ(unrelated.state(), QProcess::Running) << "only processes still running the recorded core are ended";
    EXPECT_TRUE(logged(QStringLiteral("[xray] ended a core left running by an earlier run (pid %1)").arg(leftoverPid)));
    unrelated.kill();
    unrelated.waitForFinished();

    // An empty proxy text stops the TUN core, even with a configuration given.
    ASSERT_TRUE(client.isSingBoxHeld());
    const qint64 singBoxPid = calls("sing-box").back()["pid"].get<qint64>();
    const QByteArray tunBefore = readFile(folder.filePath(QStringLiteral("tun.json")));
    runAsync([this]() -> QCoro::Task<> { co_await client.runWinTunnel(QString(), configuration); });
    EXPECT_FALSE(client.isSingBoxHeld());
    EXPECT_TRUE(client.isXrayHeld());
    EXPECT_TRUE(waitUntil([&] { return !alive(singBoxPid); }));
    EXPECT_EQ(readFile(folder.filePath(QStringLiteral("tun.json"))), tunBefore);
}

TEST_F(ControllerTest, SystemProxyCommandsRunWithExactArguments) {
    QTemporaryDir tools;
    for (const char* name : {"reg", "netsh", "setx", "powershell"}) {
        const QString target = tools.filePath(QString::fromLatin1(name));
        ASSERT_TRUE(QFile::copy(QStringLiteral(VEXIL_FAKE_TOOL_PATH), target));
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", tools.path().toUtf8() + ':' + path);
    auto toolCalls = [&] {
        Json all = Json::array();
        for (const char* tool : {"reg", "netsh", "setx", "powershell"})
            for (const auto& call : calls(tool))
                all.push_back({call["ms"], call["tool"], call["args"]});
        std::sort(all.begin(), all.end());
        Json lines = Json::array();
        for (const auto& call : all) {
            Json line = {call[1]};
            for (const auto& argument : call[2])
                line.push_back(argument);
            lines.push_back(line);
        }
        return lines;
    };
    const std::string key = "HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings";

    // A stop on a fresh controller clears whatever an earlier run left switched on.
    runAsync([this]() -> QCoro::Task<> { co_await client.stopV2Ray(); });
    EXPECT_EQ(statuses.back(), V2rayStatus::disconnected());
    ASSERT_TRUE(waitUntil([&] { return toolCalls().size() == 6; }));
    const Json cleared = {
        {"reg", "add", key, "/v", "ProxyEnable", "/t", "REG_DWORD", "/d", "0", "/f"},
        {"netsh", "winhttp", "reset", "proxy"},
        {"setx", "http_proxy", ""},
        {"setx", "https_proxy", ""},
        {"powershell", "-Command", "[System.Environment]::SetEnvironmentVariable(\"http_proxy\",\"\")"},
        {"powershell", "-Command", "[System.Environment]::SetEnvironmentVariable(\"https_proxy\",\"\")"}};
    EXPECT_EQ(toolCalls(), cleared);
    QFile::remove(callLog());

    client.setSystemProxy(QStringLiteral("127.0.0.1:10808"));
    ASSERT_TRUE(waitUntil([&] { return toolCalls().size() == 7; }));
    const Json expected = {
        {"reg", "add", key, "/v", "ProxyEnable", "/t", "REG_DWORD", "/d", "1", "/f"},
        {"reg", "add", key, "/v", "ProxyServer", "/t", "REG_SZ", "/d", "127.0.0.1:10808", "/f"},
        {"netsh", "winhttp", "set", "proxy", "proxy-server=\"127.0.0.1:10808\"", "bypass-list=\"*.local;<local>\""},
        {"setx", "http_proxy", "127.0.0.1:10808"},
        {"setx", "https_proxy", "127.0.0.1:10808"},
        {"powershell", "-Command", "[System.Environment]::SetEnvironmentVariable(\"http_proxy\",\"127.0.0.1:10808\")"},
        {"powershell", "-Command",
         "[System.Environment]::SetEnvironmentVariable(\"https_proxy\",\"127.0.0.1:10808\")"}};
    EXPECT_EQ(toolCalls(), expected);

    QFile::remove(callLog());
    client.setSystemProxy(QStringLiteral("1.2.3.4:80\"); Remove-Item C:\\ #"));
    EXPECT_TRUE(logged(QStringLiteral("[Proxy] refused a proxy address that is not a host and port")));
    waitUntil([] { return false; }, std::chrono::milliseconds(300));
    EXPECT_TRUE(toolCalls().empty());
    qputenv("PATH", path);
}

} // namespace
