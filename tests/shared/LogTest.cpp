#include "Log.h"
#include "Launch.h"
#include "LogBuffer.h"

#include "AsyncTest.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

TEST(LogTest, TagPrefixOnlyForANonEmptyTag) {
    EXPECT_EQ(Log::prefix(QStringLiteral("HTTP")), "[HTTP] ");
    EXPECT_EQ(Log::prefix(QString()), "");

    Log::e(QStringLiteral("boom"), QStringLiteral("Net"));
    EXPECT_EQ(Log::pendingErrors().back(), "[Net] boom");
    Log::e(QStringLiteral("bare"));
    EXPECT_EQ(Log::pendingErrors().back(), "bare");

    Log::w(QStringLiteral("careful"), QString());
    const LogEntry& warning = LogBuffer::instance().entries().back();
    EXPECT_EQ(warning.level, Log::Level::warning);
    EXPECT_EQ(warning.tag, "");
    EXPECT_EQ(warning.message, "careful");

    Log::i(QStringLiteral("renewed"));
    EXPECT_EQ(LogBuffer::instance().entries().back().tag, "RefreshToken");
}

TEST(LogTest, BufferKeepsTheLastThousandEntriesAndCountsEveryAddition) {
    auto& buffer = LogBuffer::instance();
    QSignalSpy changes(&buffer, &LogBuffer::changeCounterChanged);
    const qint64 counterBefore = buffer.changeCounter();
    for (int i = 0; i < 1001; ++i)
        Log::d(QStringLiteral("entry %1").arg(i));

    EXPECT_EQ(buffer.length(), 1000);
    EXPECT_EQ(buffer.changeCounter() - counterBefore, 1001);
    EXPECT_EQ(changes.count(), 1001);
    EXPECT_EQ(buffer.entries().front().message, "entry 1"); // the first call's entry is gone
    EXPECT_EQ(buffer.entries().back().message, "entry 1000");
    EXPECT_LE(buffer.entries().front().time, buffer.entries().back().time);
}

TEST(LogTest, PendingErrorsKeepTheLastTwoHundred) {
    for (int i = 0; i < 201; ++i)
        Log::e(QStringLiteral("error %1").arg(i), QStringLiteral("T"));
    const auto& pending = Log::pendingErrors();
    ASSERT_EQ(pending.size(), 200u);
    EXPECT_EQ(pending.front(), "[T] error 1");
    EXPECT_EQ(pending.back(), "[T] error 200");
}

QCoro::Task<> failLater(bool& reached) {
    co_await QCoro::sleepFor(std::chrono::milliseconds(10));
    reached = true;
    throw std::runtime_error("late failure");
}

QCoro::Task<int> failAtOnce() {
    throw std::runtime_error("early failure");
    co_return 0;
}

TEST(LaunchTest, AnEscapingExceptionIsLoggedAsUncaughtAndNothingElseHappens) {
    bool reached = false;
    launch(failLater(reached));
    launch(failAtOnce());
    ASSERT_TRUE(waitUntil([&] {
        const auto& pending = Log::pendingErrors();
        return reached && pending.size() >= 2 && pending.back() == "[Uncaught exception] late failure";
    }));
    const auto& pending = Log::pendingErrors();
    EXPECT_EQ(pending[pending.size() - 2], "[Uncaught exception] early failure");
}

} // namespace
