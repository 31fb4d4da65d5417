// The statistics ticker against a stand-in of the core's gRPC statistics service, and the decoding of the
// answers, among them answers the development core gave.
#include "CoreStatsPoller.h"

#include "AsyncTest.h"
#include "CoreStats.pb.h"
#include "FakeStatsService.h"
#include "GrpcUnary.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <gtest/gtest.h>

namespace {

using Fields = QList<QPair<QByteArray, QByteArray>>;

std::string sysStats(std::uint32_t uptime) {
    vexil::corestats::SysStatsResponse answer;
    answer.set_uptime(uptime);
    return answer.SerializeAsString();
}

std::string traffic(std::int64_t uplink, std::int64_t downlink) {
    vexil::corestats::QueryStatsResponse answer;
    for (const auto& [name, value] : {std::pair{"outbound>>>proxy>>>traffic>>>uplink", uplink},
                                      std::pair{"outbound>>>proxy>>>traffic>>>downlink", downlink}}) {
        auto* stat = answer.add_stat();
        stat->set_name(name);
        stat->set_value(value);
    }
    return answer.SerializeAsString();
}

QByteArray framed(const QByteArray& message) { return grpcunary::frame(message.toStdString()); }

TEST(GrpcUnaryTest, TakesOneWholeMessageWithAStatusOfZeroAndRefusesTheRest) {
    const Fields ok{{"content-type", "application/grpc"}, {"grpc-status", "0"}};
    const struct {
        const char* what;
        Fields fields;
        QByteArray body;
        std::optional<std::string> message;
        const char* error;
    } cases[] = {
        {"one message", ok, framed("abc"), "abc", ""},
        {"an empty message", ok, framed(""), "", ""},
        {"the status joined with one in the headers", {{"grpc-status", "0, 0"}}, framed("x"), "x", ""},
        {"no status", {{"content-type", "application/grpc"}}, framed("abc"), std::nullopt, "no gRPC status"},
        {"a status that is no number", {{"grpc-status", "zero"}}, framed("abc"), std::nullopt, "unreadable"},
        {"an error status in the trailers",
         {{"grpc-status", "0"}, {"grpc-status", "13"}, {"grpc-message", "broken%20pipe"}},
         framed("abc"),
         std::nullopt,
         "gRPC status 13: broken pipe"},
        {"trailers only", {{"Grpc-Status", "12"}}, QByteArray(), std::nullopt, "gRPC status 12"},
        {"no message", ok, QByteArray(), std::nullopt, "no message"},
        {"a short prefix", ok, QByteArray("\0\0\0", 3), std::nullopt, "no message"},
        {"compressed", ok, QByteArray("\1\0\0\0\1a", 6), std::nullopt, "compressed"},
        {"cut short", ok, framed("abc").chopped(1), std::nullopt, "not one whole message"},
        {"a second message behind it", ok, framed("abc") + framed("d"), std::nullopt, "not one whole message"},
        {"a length past the end", ok, QByteArray("\0\xff\xff\xff\xff", 5), std::nullopt, "not one whole message"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto answer = grpcunary::decode(c.fields, c.body);
        EXPECT_EQ(answer.message, c.message);
        EXPECT_TRUE(answer.error.contains(QLatin1String(c.error))) << answer.error.toStdString();
        EXPECT_EQ(answer.error.isEmpty(), answer.message.has_value());
    }
    EXPECT_EQ(grpcunary::frame("abc"), QByteArray("\0\0\0\0\3abc", 8));
}

// An answer the development core gave, as the fuzzer's seed holds it: fields, an empty line, the body.
grpcunary::Answer recorded(const char* name) {
    QFile file(QDir(QStringLiteral(VEXIL_STATS_ANSWERS)).filePath(QLatin1String(name)));
    if (!file.open(QIODevice::ReadOnly))
        return {std::nullopt, QStringLiteral("cannot read ") + file.fileName()};
    const QByteArray input = file.readAll();
    const qsizetype split = input.indexOf("\n\n");
    Fields fields;
    for (const QByteArray& line : input.left(split).split('\n'))
        if (const qsizetype colon = line.indexOf(':'); colon > 0)
            fields.append({line.left(colon), line.mid(colon + 1).trimmed()});
    return grpcunary::decode(fields, input.mid(split + 2));
}

TEST(GrpcUnaryTest, ReadsTheDevelopmentCoresAnswers) {
    const auto system = recorded("sys-stats");
    ASSERT_TRUE(system.message) << system.error.toStdString();
    EXPECT_EQ(CoreStatsPoller::uptimeOf(*system.message), 4);

    const auto query = recorded("query-stats");
    ASSERT_TRUE(query.message) << query.error.toStdString();
    const auto totals = CoreStatsPoller::totalsOf(*query.message);
    EXPECT_EQ(totals.uplink, 79);
    EXPECT_EQ(totals.downlink, 701);
    // The answers are not interchangeable: each reads as nothing where the other is expected.
    EXPECT_EQ(CoreStatsPoller::totalsOf(*system.message).uplink, 0);

    const auto refused = recorded("unknown-service");
    EXPECT_FALSE(refused.message);
    EXPECT_EQ(refused.error, QStringLiteral("gRPC status 12: unknown service xray.app.stats.command.StatsService"));
}

TEST(CoreStatsTest, UnreadableMessagesReadAsZero) {
    for (const std::string& junk : {std::string("\xff\xff\xff"),
                                    std::string("\x0a\x05"
                                                "ab",
                                                4),
                                    std::string()}) {
        EXPECT_EQ(CoreStatsPoller::uptimeOf(junk), 0);
        EXPECT_EQ(CoreStatsPoller::totalsOf(junk).downlink, 0);
    }
    vexil::corestats::QueryStatsResponse shortNames;
    auto* stat = shortNames.add_stat();
    stat->set_name("outbound>>>proxy>>>downlink");
    stat->set_value(-5);
    EXPECT_EQ(CoreStatsPoller::totalsOf(shortNames.SerializeAsString()).downlink, -5);
}

quint16 freePort() {
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    return server.serverPort();
}

class CoreStatsPollerTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(service.listen(port)); }

    quint16 port = freePort();
    FakeStatsService service{[](const QString& path, const std::string& request) {
        FakeStatsService::Answer answer;
        if (path.endsWith(QLatin1String("/GetSysStats"))) {
            answer.message = sysStats(42);
        } else {
            vexil::corestats::QueryStatsRequest query;
            // Only the proxy outbound's counters are asked for.
            if (query.ParseFromString(request) && query.pattern() == "outbound>>>proxy>>>" && !query.reset())
                answer.message = traffic(1000, 5000);
            answer.contentType = "application/grpc+proto"; // a subtype is a gRPC answer too
        }
        return answer;
    }};
    QStringList log;
    std::vector<V2rayStatus> statuses;
    std::vector<qint64> times;
    QElapsedTimer clock;
    CoreStatsPoller poller{port,
                           [this](const V2rayStatus& status) {
                               statuses.push_back(status);
                               times.push_back(clock.elapsed());
                           },
                           [this](const QString& line) { log << line; }};
};

QStringList qtMessages;

TEST_F(CoreStatsPollerTest, TicksOverOneConnectionAndQuietly) {
    // Every line Qt writes ends up in the program's log: an answer must not add any.
    qtMessages.clear();
    const auto previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) { qtMessages << text; });
    clock.start();
    poller.start();
    const bool ticked = waitUntil([&] { return statuses.size() >= 3; });
    qInstallMessageHandler(previous);
    ASSERT_TRUE(ticked);
    poller.stop();
    EXPECT_TRUE(qtMessages.isEmpty()) << qtMessages.join('\n').toStdString();
    EXPECT_EQ(statuses[0], (V2rayStatus{std::chrono::seconds(42), ConnectionState::connected, 5000, 1000, 5000, 1000}));
    EXPECT_EQ(statuses[1], (V2rayStatus{std::chrono::seconds(42), ConnectionState::connected, 0, 0, 5000, 1000}));
    EXPECT_EQ(service.connections(), 1);
    EXPECT_EQ(service.paths().size(), 6) << service.paths().join(' ').toStdString();
    EXPECT_TRUE(log.isEmpty()) << log.join('\n').toStdString();
}

TEST_F(CoreStatsPollerTest, AFailedCallReportsZerosOnTimeAndIsLoggedOnce) {
    const struct {
        const char* what;
        FakeStatsService::Answer answer;
        const char* logged;
    } cases[] = {
        {"unknown service", {std::nullopt, 12, "unknown service", true, false}, "gRPC status 12: unknown service"},
        {"error in the trailers", {sysStats(9), 13, "", false, false}, "gRPC status 13"},
        {"no message", {std::nullopt, 0, "", false, false}, "holds no message"},
        {"no answer", {std::nullopt, 0, "", false, true}, "no answer within 500 ms"},
        // Another program on the core's port: its answers are not taken for statistics.
        {"not gRPC", {sysStats(9), 0, "", false, false, "text/html"}, "not a gRPC answer (content type \"text/html\")"},
        {"too large", {std::string(1 << 20, 'x'), 0, "", false, false}, "larger than 65536 bytes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        service.setHandler([&c](const QString&, const std::string&) { return c.answer; });
        log.clear();
        statuses.clear();
        times.clear();
        clock.start();
        poller.start();
        ASSERT_TRUE(waitUntil([&] { return statuses.size() >= 3; }));
        poller.stop();
        const V2rayStatus zeros{std::chrono::seconds(0), ConnectionState::connected, 0, 0, 0, 0};
        for (const auto& status : statuses)
            EXPECT_EQ(status, zeros) << status.toString().toStdString();
        // One report a second, however long the core takes.
        EXPECT_LT(times[2] - times[1], 1300);
        EXPECT_LT(times[0], 1800);
        ASSERT_EQ(log.size(), 2) << log.join('\n').toStdString(); // once for each call, not every tick
        EXPECT_TRUE(log[0].contains(QLatin1String(c.logged))) << log[0].toStdString();
    }

    // The core gone: the calls are refused at once; back again, its numbers come back.
    service.close();
    statuses.clear();
    poller.start();
    ASSERT_TRUE(waitUntil([&] { return statuses.size() >= 2; }));
    EXPECT_EQ(statuses.back().duration.count(), 0);
    ASSERT_TRUE(service.listen(port));
    service.setHandler([](const QString&, const std::string&) {
        FakeStatsService::Answer answer;
        answer.message = sysStats(3);
        return answer;
    });
    EXPECT_TRUE(waitUntil([&] { return statuses.back().duration.count() == 3; }));
    poller.stop();
}

TEST_F(CoreStatsPollerTest, AnAnswerPastTheCapIsRefusedBeforeMuchMoreOfItArrives) {
    // Let out at 64 KiB a millisecond, as fast as a local process could: the call ends near the cap, not after
    // megabytes have piled up in the reply.
    service.setHandler([](const QString&, const std::string&) {
        FakeStatsService::Answer answer;
        answer.message = std::string(8 << 20, 'x');
        answer.pace = 64 * 1024;
        return answer;
    });
    poller.start();
    ASSERT_TRUE(waitUntil([&] { return !statuses.empty(); }));
    poller.stop();
    EXPECT_EQ(statuses[0].totalDownload, 0);
    ASSERT_EQ(log.size(), 2) << log.join('\n').toStdString();
    EXPECT_TRUE(log[0].contains(QLatin1String("larger than"))) << log[0].toStdString();
    EXPECT_LT(service.bytesSent(), 1 << 20) << "for both calls";
}

TEST(CoreStatsPollerLifetimeTest, CallsUnderWayWhenThePollerGoesEndAtOnceAndReportNothing) {
    FakeStatsService service([](const QString&, const std::string&) {
        FakeStatsService::Answer answer;
        answer.never = true;
        return answer;
    });
    const quint16 port = freePort();
    ASSERT_TRUE(service.listen(port));
    std::vector<V2rayStatus> statuses;
    QStringList log;
    const int before = CoreStatsPoller::callsUnderWay();
    auto poller = std::make_unique<CoreStatsPoller>(
        port, [&](const V2rayStatus& status) { statuses.push_back(status); },
        [&](const QString& line) { log << line; });
    poller->start();
    ASSERT_TRUE(waitUntil([&] { return service.paths().size() >= 2; }));
    EXPECT_EQ(CoreStatsPoller::callsUnderWay(), before + 2);
    poller.reset();
    // Their coroutines (and the tick's) end with the poller instead of waiting forever.
    EXPECT_EQ(CoreStatsPoller::callsUnderWay(), before);
    waitUntil([] { return false; }, std::chrono::milliseconds(800));
    EXPECT_TRUE(statuses.empty()) << statuses.front().toString().toStdString();
    EXPECT_TRUE(log.isEmpty()) << log.join('\n').toStdString();
}

TEST(CoreStatsPackageTest, OnlyTheDevelopFlavourTakesAnotherPackage) {
    const struct {
        const char* setting;
        const char* expected;
    } cases[] = {
        {nullptr, "xray.app.stats.command"},
        {"v2ray.core.app.stats.command", "v2ray.core.app.stats.command"},
        {"v2ray/../other", "xray.app.stats.command"},
        {"", "xray.app.stats.command"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting ? c.setting : "unset");
        if (c.setting)
            qputenv("VEXIL_CORE_STATS_PACKAGE", c.setting);
        else
            qunsetenv("VEXIL_CORE_STATS_PACKAGE");
#ifdef VEXIL_FLAVOR_PRODUCTION
        EXPECT_EQ(CoreStatsPoller::package(), QStringLiteral("xray.app.stats.command"));
#else
        EXPECT_EQ(CoreStatsPoller::package(), QLatin1String(c.expected));
#endif
    }
    qunsetenv("VEXIL_CORE_STATS_PACKAGE");
}

} // namespace
