#include "V2rayDesktopClient.h"

#include "AsyncTest.h"
#include "CoreProcessControl.h"
#include "CoreStats.pb.h"
#include "FakeStatsService.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QTemporaryDir>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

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

std::string sysStats(std::uint32_t uptime) {
    vexil::corestats::SysStatsResponse answer;
    answer.set_numgoroutine(9);
    answer.set_uptime(uptime);
    return answer.SerializeAsString();
}

// Like the core, a counter at zero is sent without its value.
std::string traffic(const std::vector<std::pair<std::string, std::int64_t>>& counters) {
    vexil::corestats::QueryStatsResponse answer;
    for (const auto& [name, value] : counters) {
        auto* stat = answer.add_stat();
        stat->set_name(name);
        stat->set_value(value);
    }
    return answer.SerializeAsString();
}

bool alive(qint64 pid) {
    return pid > 0 && ::kill(static_cast<pid_t>(pid), 0) == 0 && QFile::exists(QStringLiteral("/proc/%1/exe").arg(pid));
}

// A pending entry whose mark lies that far back.
CoreProcessRecord::Entry pendingSince(const QString& name, const QString& executable, std::chrono::milliseconds ago,
                                      const QString& boot = {}) {
    const auto mark = coreprocess::startMark();
    const qint64 tickMillis = 1000 / ::sysconf(_SC_CLK_TCK);
    return {name,
            0,
            executable,
            QStringLiteral("backdated"),
            mark.time - ago.count() / tickMillis,
            boot.isEmpty() ? QString::fromStdString(mark.boot) : boot};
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
        ASSERT_TRUE(stats.listen(V2rayDesktopClient::apiPort)) << "port 10085 must be free for this test";
    }
    void TearDown() override {
        runAsync([this]() -> QCoro::Task<> { co_await client.stopV2Ray(); });
        // The system-proxy commands run on after the stop; they must not reach the next test's tools.
        EXPECT_TRUE(waitUntil([this] { return !client.isSystemProxyBusy(); }, std::chrono::seconds(30)));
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
    // The statistics service's answers: uptime, and the traffic answers one per call, the last one repeating.
    // None: the call fails, as it does while the core is not listening.
    std::optional<std::string> sysAnswer;
    std::vector<std::string> trafficAnswers;
    std::size_t trafficCalls = 0;
    FakeStatsService stats{[this](const QString& path, const std::string&) {
        FakeStatsService::Answer answer;
        if (path.endsWith(QLatin1String("/GetSysStats")))
            answer.message = sysAnswer;
        else if (!trafficAnswers.empty())
            answer.message = trafficAnswers[std::min(trafficCalls++, trafficAnswers.size() - 1)];
        if (!answer.message) {
            answer.status = 14;
            answer.trailersOnly = true;
        }
        return answer;
    }};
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
    sysAnswer = sysStats(7);
    trafficAnswers = {
        traffic({{"outbound>>>proxy>>>traffic>>>downlink", 5000},
                 {"outbound>>>proxy>>>traffic>>>uplink", 300},
                 {"inbound>>>api>>>traffic>>>uplink", 99}}),
        traffic({{"outbound>>>proxy>>>traffic>>>downlink", 0}, {"outbound>>>proxy>>>traffic>>>uplink", 450}})};
    clock.start();
    runAsync([this]() -> QCoro::Task<> { co_await client.startV2Ray(configuration); }, std::chrono::seconds(20));
    const qint64 started = clock.elapsed();

    EXPECT_EQ(client.connectionType(), ConnectionType::vpn);
    const auto xrayRuns = calls("xray");
    ASSERT_FALSE(xrayRuns.empty());
    EXPECT_EQ(xrayRuns.front()["config"], configuration.toStdString());
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("config.json"))))
        << "the credential is gone once Xray has read it";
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
    EXPECT_EQ(calls("xray").size(), 1u) << "no process is started for the statistics";
    EXPECT_EQ(stats.connections(), 1) << "every tick reuses one connection";
    EXPECT_TRUE(stats.paths().contains(QStringLiteral("/xray.app.stats.command.StatsService/QueryStats")))
        << stats.paths().join(' ').toStdString();
    sysAnswer.reset();
    trafficAnswers.clear();
    // A tick under way may still have read them; the ones after it read nothing (the first of those reports
    // the fall to zero as a negative difference).
    const V2rayStatus failed{std::chrono::seconds(0), ConnectionState::connected, 0, 0, 0, 0};
    EXPECT_TRUE(waitUntil([&] { return statuses.back() == failed; })) << statuses.back().toString().toStdString();

    const qint64 xrayPid = xrayRuns.front()["pid"].get<qint64>();
    const qint64 singBoxPid = singBox[0]["pid"].get<qint64>();
    EXPECT_TRUE(QFile::exists(folder.filePath(QStringLiteral("running-cores.json"))));
    runAsync([this]() -> QCoro::Task<> { co_await client.stopV2Ray(); });
    EXPECT_EQ(statuses.back(), V2rayStatus::disconnected());
    EXPECT_FALSE(client.isXrayHeld());
    EXPECT_FALSE(client.isSingBoxHeld());
    EXPECT_TRUE(waitUntil([&] { return !alive(xrayPid) && !alive(singBoxPid); }));
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("running-cores.json"))));
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("config.json")))) << "the credential is not left behind";
    // Nothing reports connected after the stop, not even a tick that was under way.
    const std::size_t atStop = statuses.size();
    waitUntil([] { return false; }, std::chrono::milliseconds(1500));
    EXPECT_EQ(statuses.size(), atStop);
}

TEST_F(ControllerTest, TheConfigurationHoldingTheCredentialIsReadableByItsOwnerOnly) {
    runAsync([this]() -> QCoro::Task<> { co_await client.startV2Ray(configuration); }, std::chrono::seconds(20));
    const auto xrayRuns = calls("xray");
    ASSERT_FALSE(xrayRuns.empty());
    EXPECT_EQ(xrayRuns.front()["mode"], 0600) << "as Xray found it";
}

TEST_F(ControllerTest, AMissingOrBlockedCoreFailsAtOnce) {
    const struct {
        const char* what;
        std::function<void(const QString&)> spoil;
    } cases[] = {{"missing", [](const QString& path) { QFile::remove(path); }},
                 {"not executable", [](const QString& path) { QFile::setPermissions(path, QFile::ReadOwner); }}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString xray = folder.filePath(QStringLiteral("xray"));
        QFile::remove(xray);
        ASSERT_TRUE(QFile::copy(QStringLiteral(VEXIL_FAKE_TOOL_PATH), xray));
        c.spoil(xray);
        QString error;
        QElapsedTimer elapsed;
        elapsed.start();
        // The start time-out is ten seconds; a failure that waits it out ends this body first.
        runAsync(
            [&]() -> QCoro::Task<> {
                try {
                    co_await client.startV2Ray(configuration);
                } catch (const std::runtime_error& e) {
                    error = QString::fromUtf8(e.what());
                }
            },
            std::chrono::seconds(5));
        EXPECT_TRUE(error.startsWith("cannot start Xray")) << error.toStdString();
        EXPECT_FALSE(client.isXrayHeld());
        EXPECT_TRUE(calls("sing-box").empty());
        EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("running-cores.json"))));
    }
}

TEST_F(ControllerTest, AStopWhileACoreIsStartingEndsThatStart) {
    // The start waits for Xray's process to come up when the stop arrives; it ends without an error and
    // without starting anything more.
    runAsync([&]() -> QCoro::Task<> {
        auto start = client.startV2Ray(configuration);
        co_await client.stopV2Ray();
        co_await std::move(start);
    });
    EXPECT_FALSE(client.isXrayHeld());
    EXPECT_FALSE(client.isSingBoxHeld());
    EXPECT_TRUE(calls("sing-box").empty());
    EXPECT_EQ(statuses.back(), V2rayStatus::disconnected());
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("running-cores.json"))));
}

// The start waits 3 s after Xray and 2 s after sing-box; a stop during either wait ends the start there.
TEST_F(ControllerTest, AStopDuringTheStartsWaitsEndsTheStartAtOnce) {
    const struct {
        const char* wait;
        std::function<bool()> reached;
        std::size_t singBoxRuns;
    } cases[] = {{"after Xray", [this] { return !statuses.empty(); }, 0},
                 {"after sing-box", [this] { return !calls("sing-box").empty(); }, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wait);
        QFile::remove(callLog());
        statuses.clear();
        bool done = false;
        auto start = [](V2rayDesktopClient* client, QString configuration, bool* done) -> QCoro::Task<> {
            co_await client->startV2Ray(configuration);
            *done = true;
        }(&client, configuration, &done);
        ASSERT_TRUE(waitUntil(c.reached));
        ASSERT_FALSE(done);
        runAsync([this]() -> QCoro::Task<> { co_await client.stopV2Ray(); });
        EXPECT_TRUE(waitUntil([&] { return done; }, std::chrono::milliseconds(900)))
            << "the start ends with the stop, not when its wait is over";
        EXPECT_EQ(calls("sing-box").size(), c.singBoxRuns);
        EXPECT_FALSE(client.isXrayHeld());
        EXPECT_FALSE(client.isSingBoxHeld());
    }
}

TEST_F(ControllerTest, AStartOvertakenByAStopAndANewStartTouchesNothingOfTheNewOne) {
    runAsync(
        [&]() -> QCoro::Task<> {
            auto first = client.startV2Ray(configuration); // waits for Xray to come up
            co_await client.stopV2Ray();
            co_await client.startV2Ray(configuration);
            co_await std::move(first);
        },
        std::chrono::seconds(20));
    ASSERT_TRUE(client.isXrayHeld());
    ASSERT_TRUE(client.isSingBoxHeld());
    // The first Xray may have been killed before it ran at all.
    std::vector<Json> xrayRuns = calls("xray");
    std::erase_if(xrayRuns, [](const Json& call) { return call["args"][0] != "run"; });
    ASSERT_FALSE(xrayRuns.empty());
    const qint64 current = xrayRuns.back()["pid"].get<qint64>();
    EXPECT_TRUE(alive(current));
    EXPECT_TRUE(waitUntil([&] {
        return std::all_of(xrayRuns.begin(), xrayRuns.end() - 1,
                           [](const Json& run) { return !alive(run["pid"].get<qint64>()); });
    }));
    EXPECT_EQ(calls("sing-box").size(), 1u) << "the overtaken start never reached sing-box";
    // The record holds the running cores, and nothing of the overtaken start.
    const auto record = Json::parse(readFile(folder.filePath(QStringLiteral("running-cores.json"))).toStdString());
    ASSERT_EQ(record.size(), 2u) << record.dump();
    EXPECT_EQ(record[0]["pid"], current);
    EXPECT_EQ(record[1]["pid"], calls("sing-box").back()["pid"]);
}

TEST_F(ControllerTest, AStatisticsServiceThatNeverAnswersDoesNotStallTheTicker) {
    runAsync([this]() -> QCoro::Task<> { co_await client.startV2Ray(configuration); }, std::chrono::seconds(20));
    stats.setHandler([](const QString&, const std::string&) {
        FakeStatsService::Answer answer;
        answer.never = true;
        return answer;
    });
    const std::size_t before = statuses.size();
    ASSERT_TRUE(waitUntil([&] { return statuses.size() >= before + 3; }, std::chrono::milliseconds(4500)))
        << "each tick takes its second, not longer";
    const V2rayStatus zeros{std::chrono::seconds(0), ConnectionState::connected, 0, 0, 0, 0};
    EXPECT_EQ(statuses.back(), zeros) << statuses.back().toString().toStdString();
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
    // A core of "an earlier run", and unrelated processes whose ids are also on the record: one under a
    // core's name, one under its own executable's path and a name that is no core's.
    QProcess leftover, unrelated, foreign;
    leftover.start(folder.filePath(QStringLiteral("xray")),
                   {QStringLiteral("run"), QStringLiteral("-c"), QStringLiteral("x")});
    unrelated.start(QStringLiteral("sleep"), {QStringLiteral("30")});
    foreign.start(QStringLiteral("sleep"), {QStringLiteral("31")});
    ASSERT_TRUE(leftover.waitForStarted() && unrelated.waitForStarted() && foreign.waitForStarted());
    const qint64 leftoverPid = leftover.processId();
    const QString sleepPath = QFileInfo(QStringLiteral("/proc/%1/exe").arg(foreign.processId())).canonicalFilePath();
    ASSERT_FALSE(sleepPath.isEmpty());
    writeFile(folder.filePath(QStringLiteral("running-cores.json")),
              QStringLiteral(R"([{"name":"xray","pid":%1,"executable":"%2"},)"
                             R"({"name":"sing-box","pid":%3,"executable":"%4"},)"
                             R"({"name":"sleep","pid":%5,"executable":"%6"}])")
                  .arg(leftover.processId())
                  .arg(folder.filePath(QStringLiteral("xray")))
                  .arg(unrelated.processId())
                  .arg(folder.filePath(QStringLiteral("sing-box")))
                  .arg(foreign.processId())
                  .arg(sleepPath)
                  .toUtf8());

    runAsync([this]() -> QCoro::Task<> { co_await client.startV2Ray(configuration); }, std::chrono::seconds(20));
    EXPECT_TRUE(waitUntil([&] { return leftover.state() == QProcess::NotRunning; }))
        << logLines.join('\n').toStdString();
    EXPECT_EQ(unrelated.state(), QProcess::Running) << "only processes still running the recorded core are ended";
    EXPECT_EQ(foreign.state(), QProcess::Running) << "only the cores beside the program, whatever the record says";
    EXPECT_TRUE(logged(QStringLiteral("[xray] ended a core left running by an earlier run (pid %1)").arg(leftoverPid)));
    for (QProcess* process : {&unrelated, &foreign}) {
        process->kill();
        process->waitForFinished();
    }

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

// A kill between a core's start and the moment its process id is known leaves a core no record names by id.
TEST_F(ControllerTest, ACoreStartedJustBeforeAKillIsEndedByTheNextRun) {
    auto killed = std::make_unique<V2rayDesktopClient>([](const QString&) {}, [](const V2rayStatus&) {}, folder.path());
    // The start runs up to its wait for Xray's process to come up; the controller then goes without a stop,
    // as a kill takes it.
    auto start = killed->startV2Ray(configuration);
    const auto record = CoreProcessRecord::parse(readFile(folder.filePath(QStringLiteral("running-cores.json"))));
    ASSERT_EQ(record.size(), 1);
    EXPECT_TRUE(record[0].isPending());
    EXPECT_EQ(record[0].name, QStringLiteral("xray"));
    killed.reset();
    runAsync([&]() -> QCoro::Task<> { co_await std::move(start); });
    ASSERT_TRUE(waitUntil([&] { return !calls("xray").empty(); }));
    const qint64 orphan = calls("xray").front()["pid"].get<qint64>();
    ASSERT_TRUE(alive(orphan));

    EXPECT_FALSE(client.adoptLeftovers());
    EXPECT_TRUE(waitUntil([&] { return !alive(orphan); })) << "the core started before the kill is still running";
    ::kill(static_cast<pid_t>(orphan), SIGKILL);
    EXPECT_TRUE(logged(QStringLiteral("[xray] ended a core left running by an earlier run (pid %1)").arg(orphan)))
        << logLines.join('\n').toStdString();
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("running-cores.json"))));
}

// A pending entry ends only this user's processes of the core that started after it was written.
TEST_F(ControllerTest, APendingEntryEndsOnlyTheCoreStartedAfterIt) {
    const QString xray = folder.filePath(QStringLiteral("xray"));
    QProcess before, after, otherCore;
    before.start(xray, {QStringLiteral("run"), QStringLiteral("-c"), QStringLiteral("x")});
    ASSERT_TRUE(before.waitForStarted());
    CoreProcessRecord record(folder.filePath(QStringLiteral("running-cores.json")));
    record.addPending(QStringLiteral("xray"), xray);
    // A start long before, whose core would have come up within its time-out: a core of it started now is not
    // its core.
    record.add(pendingSince(QStringLiteral("sing-box"), folder.filePath(QStringLiteral("sing-box")),
                            CoreProcessRecord::startSpan + std::chrono::seconds(2)));
    after.start(xray, {QStringLiteral("run"), QStringLiteral("-c"), QStringLiteral("x")});
    // Its own executable and a name that is another core's: the entry names xray's file.
    otherCore.start(folder.filePath(QStringLiteral("sing-box")), {QStringLiteral("run")});
    ASSERT_TRUE(after.waitForStarted() && otherCore.waitForStarted());
    const qint64 afterPid = after.processId();

    EXPECT_FALSE(client.adoptLeftovers()) << "a start under way at the kill is not taken over";
    EXPECT_TRUE(waitUntil([&] { return after.state() == QProcess::NotRunning; }));
    EXPECT_EQ(before.state(), QProcess::Running) << "it ran before the entry was written";
    EXPECT_EQ(otherCore.state(), QProcess::Running) << "it started after the span of the sing-box entry";
    EXPECT_TRUE(logged(QStringLiteral("[xray] ended a core left running by an earlier run (pid %1)").arg(afterPid)));
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("running-cores.json"))));
    for (QProcess* process : {&before, &otherCore}) {
        process->kill();
        process->waitForFinished();
    }
}

// A shared install: the same core file run by another user is never ended.
TEST_F(ControllerTest, APendingEntryNeverEndsAnotherUsersCore) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "starting a process as another user needs root";
    const uid_t nobody = 65534;
    QFile::setPermissions(folder.path(),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
    const QString xray = folder.filePath(QStringLiteral("xray"));
    QFile::setPermissions(xray,
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
    CoreProcessRecord(folder.filePath(QStringLiteral("running-cores.json"))).addPending(QStringLiteral("xray"), xray);
    QProcess foreign;
    foreign.setChildProcessModifier([] {
        if (::setgid(nobody) != 0 || ::setuid(nobody) != 0)
            ::_exit(99);
    });
    foreign.start(xray, {QStringLiteral("run"), QStringLiteral("-c"), QStringLiteral("x")});
    ASSERT_TRUE(foreign.waitForStarted());
    ASSERT_TRUE(waitUntil([&] { return QFileInfo(QStringLiteral("/proc/%1/exe").arg(foreign.processId())).exists(); }));
    ASSERT_FALSE(foreign.waitForFinished(200)) << "the core did not start as another user";

    // Its run has the core on the record by id too, and the other user's tidying must not forget either entry.
    const QString path = folder.filePath(QStringLiteral("running-cores.json"));
    CoreProcessRecord(path).add({QStringLiteral("xray"), foreign.processId(), xray});
    const auto entries = CoreProcessRecord::parse(readFile(path));
    ASSERT_EQ(entries.size(), 2);

    EXPECT_FALSE(client.adoptLeftovers());
    EXPECT_FALSE(foreign.waitForFinished(300));
    EXPECT_EQ(foreign.state(), QProcess::Running) << "another user's core was ended";
    EXPECT_EQ(CoreProcessRecord::parse(readFile(path)), entries) << "another user's running core was forgotten";
    foreign.kill();
    foreign.waitForFinished();
    EXPECT_TRUE(CoreProcessRecord(path).endLeftovers({{QStringLiteral("xray"), xray}}).isEmpty());
    EXPECT_FALSE(QFile::exists(path)) << "entries of a core that has gone are forgotten";
}

TEST_F(ControllerTest, LeftoverCoresAreEndedBeforeTheFirstStopToo) {
    QProcess leftover;
    leftover.start(folder.filePath(QStringLiteral("sing-box")), {QStringLiteral("run")});
    ASSERT_TRUE(leftover.waitForStarted());
    writeFile(folder.filePath(QStringLiteral("running-cores.json")),
              QStringLiteral(R"([{"name":"sing-box","pid":%1,"executable":"%2"}])")
                  .arg(leftover.processId())
                  .arg(folder.filePath(QStringLiteral("sing-box")))
                  .toUtf8());
    // The start-up question "Disconnect VPN?" stops before anything has started.
    runAsync([this]() -> QCoro::Task<> { co_await client.stopV2Ray(); });
    EXPECT_TRUE(waitUntil([&] { return leftover.state() == QProcess::NotRunning; }));
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("running-cores.json"))));
}

TEST_F(ControllerTest, AConfigurationLeftByACrashIsRemovedAtTheFirstLook) {
    QProcess leftover;
    leftover.start(folder.filePath(QStringLiteral("sing-box")), {QStringLiteral("run")});
    ASSERT_TRUE(leftover.waitForStarted());
    writeFile(folder.filePath(QStringLiteral("running-cores.json")),
              QStringLiteral(R"([{"name":"sing-box","pid":%1,"executable":"%2"}])")
                  .arg(leftover.processId())
                  .arg(folder.filePath(QStringLiteral("sing-box")))
                  .toUtf8());
    writeFile(folder.filePath(QStringLiteral("config.json")), configuration.toUtf8());
    EXPECT_FALSE(client.adoptLeftovers()) << "a tunnel with a core missing is not taken over";
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("config.json"))));
    EXPECT_TRUE(waitUntil([&] { return leftover.state() == QProcess::NotRunning; }));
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

    ASSERT_TRUE(waitUntil([&] { return !client.isSystemProxyBusy(); }));
    QFile::remove(callLog());
    client.setSystemProxy(QStringLiteral("1.2.3.4:80\"); Remove-Item C:\\ #"));
    EXPECT_TRUE(logged(QStringLiteral("[Proxy] refused a proxy address that is not a host and port")));
    EXPECT_FALSE(client.isSystemProxyBusy()) << "nothing was started";
    EXPECT_TRUE(toolCalls().empty());
    qputenv("PATH", path);
}

TEST_F(ControllerTest, TheStartUpTidyingClearsTheSystemProxyWhenNothingIsTakenOver) {
    // A crashed run leaves no trace of whether it had the system proxy on.
    QTemporaryDir tools;
    const QString reg = tools.filePath(QStringLiteral("reg"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(VEXIL_FAKE_TOOL_PATH), reg));
    QFile::setPermissions(reg, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", tools.path().toUtf8() + ':' + path);
    const auto clearings = [this] {
        int count = 0;
        for (const auto& call : calls("reg"))
            count += call["args"].size() > 7 && call["args"][3] == "ProxyEnable" && call["args"][7] == "0";
        return count;
    };

    EXPECT_FALSE(client.adoptLeftovers());
    EXPECT_TRUE(waitUntil([&] { return clearings() == 1; })) << "the tidying did not clear the system proxy";
    // The first start's own look finds the tidying done.
    runAsync([this]() -> QCoro::Task<> { co_await client.startV2Ray(configuration); }, std::chrono::seconds(20));
    ASSERT_TRUE(waitUntil([this] { return !client.isSystemProxyBusy(); }));
    EXPECT_EQ(clearings(), 1);
    qputenv("PATH", path);
}

// The record as files of this and the previous version leave it, and as damage leaves it.
TEST(CoreProcessRecordTest, ReadsEveryFormAndKeepsADamagedOneAside) {
    const struct {
        const char* what;
        QByteArray text;
        qsizetype entries;
        bool damaged;
    } cases[] = {
        {"previous version", R"([{"name":"xray","pid":41,"executable":"/opt/v/xray"}])", 1, false},
        {"with a pending start",
         R"([{"name":"xray","pid":41,"executable":"/opt/v/xray"},)"
         R"({"name":"sing-box","executable":"/opt/v/sing-box","pending":"ab","since":1767225600000}])",
         2, false},
        {"a pending entry without its time", R"([{"name":"xray","executable":"/opt/v/xray","pending":"ab"}])", 0, true},
        {"an entry without an id",
         R"([{"name":"xray","pid":-1,"executable":"/opt/v/xray"},)"
         R"({"name":"sing-box","pid":42,"executable":"/opt/v/sing-box"}])",
         1, true},
        {"a pending start counted from a boot",
         R"([{"name":"xray","executable":"/opt/v/xray","pending":"ab","boot":"5d1c","ticks":12345}])", 1, false},
        {"a boot without its ticks", R"([{"name":"xray","executable":"/opt/v/xray","pending":"ab","boot":"5d1c"}])", 0,
         true},
        {"ticks of no boot", R"([{"name":"xray","executable":"/opt/v/xray","pending":"ab","boot":"","ticks":5}])", 0,
         true},
        // The largest values read, and the next beyond each, whose arithmetic would overflow.
        {"the largest values",
         R"([{"name":"xray","pid":2147483647,"executable":"/opt/v/xray"},)"
         R"({"name":"xray","executable":"/opt/v/xray","pending":"ab","since":253402300799999},)"
         R"({"name":"xray","executable":"/opt/v/xray","pending":"cd","boot":"5d1c","ticks":1e15}])",
         3, false},
        {"a process id beyond a pid_t", R"([{"name":"xray","pid":2147483648,"executable":"/opt/v/xray"}])", 0, true},
        {"a wall time beyond the year 9999",
         R"([{"name":"xray","executable":"/opt/v/xray","pending":"ab","since":253402300800000}])", 0, true},
        {"ticks beyond the bound",
         R"([{"name":"xray","executable":"/opt/v/xray","pending":"ab","boot":"5d1c","ticks":1.0001e15}])", 0, true},
        {"cut short", R"([{"name":"xray","pid":41,"execu)", 0, true},
        {"not a list", R"({"name":"xray"})", 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("running-cores.json"));
        writeFile(path, c.text);
        bool damaged = false;
        const auto entries = CoreProcessRecord::parse(c.text, &damaged);
        EXPECT_EQ(entries.size(), c.entries);
        EXPECT_EQ(damaged, c.damaged);
        EXPECT_EQ(CoreProcessRecord::parse(CoreProcessRecord::serialize(entries)), entries);

        // A change keeps what was read and puts the damaged file aside whole.
        QStringList lines;
        CoreProcessRecord record(path, [&](const QString& line) { lines << line; });
        record.add({QStringLiteral("xray"), 77, QStringLiteral("/opt/v/xray")});
        auto kept = CoreProcessRecord::parse(readFile(path));
        EXPECT_EQ(kept.size(), c.entries + 1);
        const QStringList aside = QDir(folder.path()).entryList({QStringLiteral("running-cores.json.corrupt-*")});
        EXPECT_EQ(aside.size(), c.damaged ? 1 : 0);
        if (c.damaged && !aside.isEmpty()) {
            EXPECT_EQ(readFile(folder.filePath(aside[0])), c.text);
            EXPECT_EQ(lines.size(), 1);
        }
    }
}

// A start resolved to its process, one that left none, and one overtaken by the same core's next start.
TEST(CoreProcessRecordTest, APendingStartIsResolvedOrDropped) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("running-cores.json"));
    CoreProcessRecord record(path);
    const QString first = record.addPending(QStringLiteral("xray"), QStringLiteral("/opt/v/xray"));
    const QString second = record.addPending(QStringLiteral("xray"), QStringLiteral("/opt/v/xray"));
    EXPECT_NE(first, second);
    EXPECT_TRUE(record.hasPending());
    record.drop(first);
    record.resolve(second, {QStringLiteral("xray"), 4242, QStringLiteral("/opt/v/xray")});
    EXPECT_FALSE(record.hasPending());
    const QList<CoreProcessRecord::Entry> resolved{{QStringLiteral("xray"), 4242, QStringLiteral("/opt/v/xray")}};
    EXPECT_EQ(CoreProcessRecord::parse(readFile(path)), resolved);
    record.remove(4242);
    EXPECT_FALSE(QFile::exists(path));

    // The pending entry has gone meanwhile (put aside, or its write failed): the running core is recorded still.
    const QString gone = record.addPending(QStringLiteral("sing-box"), QStringLiteral("/opt/v/sing-box"));
    ASSERT_TRUE(QFile::remove(path));
    record.resolve(gone, {QStringLiteral("sing-box"), 4343, QStringLiteral("/opt/v/sing-box")});
    const QList<CoreProcessRecord::Entry> kept{{QStringLiteral("sing-box"), 4343, QStringLiteral("/opt/v/sing-box")}};
    EXPECT_EQ(CoreProcessRecord::parse(readFile(path)), kept);
}

// The mark counts the ticks of this boot, as the start times of processes do, which no step of the wall clock
// moves.
TEST(CoreProcessRecordTest, TheMarkCountsTicksOfThisBoot) {
    QFile bootFile(QStringLiteral("/proc/sys/kernel/random/boot_id"));
    if (!bootFile.open(QIODevice::ReadOnly))
        GTEST_SKIP() << "this system tells no boot id";
    const auto mark = coreprocess::startMark();
    EXPECT_EQ(QString::fromStdString(mark.boot), QString::fromLatin1(bootFile.readAll().trimmed()));
    QProcess child;
    child.start(QStringLiteral("sleep"), {QStringLiteral("5")});
    ASSERT_TRUE(child.waitForStarted());
    const QList<QByteArray> stat =
        readFile(QStringLiteral("/proc/%1/stat").arg(child.processId()))
            .mid(readFile(QStringLiteral("/proc/%1/stat").arg(child.processId())).lastIndexOf(')') + 2)
            .split(' ');
    ASSERT_GT(stat.size(), 19);
    const qint64 started = stat[19].toLongLong(); // field 22
    EXPECT_GE(started, mark.time);
    EXPECT_LT(started, mark.time + ::sysconf(_SC_CLK_TCK)) << "a start right after the mark is within a second of it";
    child.kill();
    child.waitForFinished();
}

// Which core a pending entry ends, by its mark: the span after it, of this boot; the wall-clock mark that
// earlier versions wrote is matched against the wall clock as well as it goes.
TEST(CoreProcessRecordTest, APendingEntryEndsOnlyACoreStartedWithinItsSpanOfThisBoot) {
    using namespace std::chrono_literals;
    const auto wallSince = [](std::chrono::milliseconds ago) {
        return CoreProcessRecord::Entry(QStringLiteral("xray"), 0, QString(), QStringLiteral("old"),
                                        QDateTime::currentMSecsSinceEpoch() - ago.count());
    };
    const struct {
        const char* what;
        CoreProcessRecord::Entry entry;
        bool ended;
    } cases[] = {
        {"this boot, just now", pendingSince(QStringLiteral("xray"), QString(), 0ms), true},
        {"this boot, longer ago than a start takes",
         pendingSince(QStringLiteral("xray"), QString(), CoreProcessRecord::startSpan + 2s), false},
        {"another boot", pendingSince(QStringLiteral("xray"), QString(), 0ms, QStringLiteral("another-boot")), false},
        {"the wall clock, a moment ago", wallSince(20ms), true},
        {"the wall clock, longer ago than a start takes", wallSince(CoreProcessRecord::startSpan + 2s), false},
    };
    QTemporaryDir folder;
    const QString xray = folder.filePath(QStringLiteral("xray"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(VEXIL_FAKE_TOOL_PATH), xray));
    QFile::setPermissions(xray, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    for (auto c : cases) {
        SCOPED_TRACE(c.what);
        c.entry.executable = xray;
        const QString path = folder.filePath(QStringLiteral("running-cores.json"));
        writeFile(path, CoreProcessRecord::serialize({c.entry}));
        QProcess core;
        core.start(xray, {QStringLiteral("run"), QStringLiteral("-c"), QStringLiteral("x")});
        ASSERT_TRUE(core.waitForStarted());
        const auto ended = CoreProcessRecord(path).endLeftovers({{QStringLiteral("xray"), xray}});
        EXPECT_EQ(ended.size(), c.ended ? 1 : 0);
        EXPECT_EQ(core.waitForFinished(c.ended ? 5000 : 200), c.ended);
        EXPECT_FALSE(QFile::exists(path));
        core.kill();
        core.waitForFinished();
    }
}

// A record that cannot be written says so in the log; one that cannot be removed is emptied instead, so that its
// pending entries do not stop every later start from taking a tunnel over.
TEST(CoreProcessRecordTest, AFailedWriteIsLoggedAndAFailedRemoveEmptiesTheRecord) {
    QTemporaryDir folder;
    QStringList lines;
    const auto log = [&](const QString& line) { lines << line; };
    writeFile(folder.filePath(QStringLiteral("a-file")), "");
    CoreProcessRecord unwritable(folder.filePath(QStringLiteral("a-file/running-cores.json")), log);
    unwritable.addPending(QStringLiteral("xray"), QStringLiteral("/opt/v/xray"));
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const QString& line) {
        return line.startsWith(QStringLiteral("[Cores] the record of running cores could not be written"));
    })) << lines.join('\n').toStdString();

    // Another run holds the lock and hangs: the change goes on, and says so.
    lines.clear();
    const QString path = folder.filePath(QStringLiteral("running-cores.json"));
    QLockFile held(path + QStringLiteral(".lock"));
    ASSERT_TRUE(held.tryLock());
    CoreProcessRecord(path, log).add({QStringLiteral("xray"), 4242, QStringLiteral("/opt/v/xray")});
    held.unlock();
    EXPECT_EQ(CoreProcessRecord::parse(readFile(path)).size(), 1);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("[Cores] the record of running cores is changed without its lock")));

    // A folder where the file can be written but not removed: as a user without the right to change the folder
    // (root has it always, so a child process of this test drops to another user).
    QTemporaryDir shared;
    const QString sharedPath = shared.filePath(QStringLiteral("running-cores.json"));
    writeFile(sharedPath, CoreProcessRecord::serialize({{QStringLiteral("xray"), 0, QStringLiteral("/opt/v/xray"),
                                                         QStringLiteral("ab"), 5, QStringLiteral("another-boot")}}));
    const uid_t nobody = 65534;
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(sharedPath.toLocal8Bit().constData(), nobody, nobody), 0);
    }
    QFile::setPermissions(sharedPath, QFile::ReadOwner | QFile::WriteOwner);
    QFile::setPermissions(shared.path(), QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::geteuid() == 0 && (::setgid(nobody) != 0 || ::setuid(nobody) != 0))
            ::_exit(10);
        QStringList childLines;
        CoreProcessRecord record(sharedPath, [&](const QString& line) { childLines << line; });
        record.endLeftovers({{QStringLiteral("xray"), QStringLiteral("/opt/v/xray")}});
        const bool removeLogged = std::any_of(childLines.begin(), childLines.end(), [](const QString& line) {
            return line.startsWith(QStringLiteral("[Cores] the record of running cores could not be removed"));
        });
        ::_exit(!removeLogged ? 11 : record.hasPending() ? 12 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    QFile::setPermissions(shared.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "10: no other user; 11: the failed remove is not logged; 12: still pending";
    EXPECT_TRUE(QFile::exists(sharedPath));
    EXPECT_TRUE(CoreProcessRecord::parse(readFile(sharedPath)).isEmpty());
}

TEST(CoreProcessTest, AnErrorLineWithoutAnEndIsCutAtTheCapAndReadingGoesOn) {
    QTemporaryDir folder;
    const QString program = folder.filePath(QStringLiteral("sing-box"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(VEXIL_FAKE_TOOL_PATH), program));
    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    writeFile(folder.filePath(QStringLiteral("sing-box.long-error-lines")), "");
    QStringList lines;
    CoreProcess core(QStringLiteral("sing-box"), [&](const QString& line) { lines << line; });
    CoreProcess::Launch how;
    how.program = program;
    how.arguments = QStringList{QStringLiteral("run")};
    how.forwardErrorLines = true;
    runAsync([&]() -> QCoro::Task<> { co_await core.start(how); });

    const QString prefix = QStringLiteral("[sing-box][err] ");
    const QString mark = QStringLiteral(" [cut at 64 KiB]");
    const QString endless = prefix + QString(CoreProcess::maxLineBytes, QLatin1Char('y')) + mark;
    // The line that never ends is cut while it goes on.
    const bool cut = waitUntil([&] { return lines.contains(endless); }, std::chrono::seconds(20));
    core.stop();
    ASSERT_TRUE(cut) << lines.size() << " lines, the last " << lines.value(lines.size() - 1).size() << " long";
    const qsizetype first = lines.indexOf(prefix + QString(CoreProcess::maxLineBytes, QLatin1Char('x')) + mark);
    ASSERT_GE(first, 0);
    EXPECT_EQ(lines.value(first + 1), prefix + QStringLiteral("WARN after the long line"));
    EXPECT_EQ(lines.count(endless), 1) << "the rest of a cut line is skipped, not logged as more lines";
    for (const QString& line : lines)
        EXPECT_LE(line.size(), endless.size());
}

} // namespace
