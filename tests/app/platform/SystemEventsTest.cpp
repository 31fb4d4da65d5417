/*
 * Checks how raw platform reports become single events. Network states pass through a filter that
 * ignores start-up noise and folds a burst into one change, numeric power messages are decoded to
 * sleep, wake or nothing, and SystemEvents reports each wake or network change once as a Qt
 * signal, fed by direct calls or by logind's D-Bus signal. The filter tests run against the clock
 * with shortened periods, so the order of observe calls and pauses decides the outcome.
 */
#include "SystemEvents.h"
#include "LogBuffer.h"
#include "NetworkChangeFilter.h"
#include "PowerMessage.h"
#include "PrivateBus.h"

#include "AsyncTest.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using Reachability = QNetworkInformation::Reachability;
using Medium = QNetworkInformation::TransportMedium;

namespace {

constexpr NetworkChangeFilter::Timing fastTiming{200ms, 100ms, 400ms};

void pause(std::chrono::milliseconds time) {
    QElapsedTimer clock;
    clock.start();
    // The limit lies a second past the time asked for, so it is the clock condition that normally
    // ends the wait; the result is ignored.
    waitUntil([&] { return clock.elapsed() >= time.count(); }, time + 1s);
}

// The buffer is shared by the whole process, so the caller notes its size before acting and passes
// it as from; lines logged earlier are then left out. A from at or past the end gives 0.
int logLinesSince(std::size_t from, const QString& text) {
    const auto& entries = LogBuffer::instance().entries();
    int count = 0;
    for (std::size_t i = from; i < entries.size(); ++i)
        count += entries[i].message.startsWith(text) ? 1 : 0;
    return count;
}

} // namespace

TEST(NetworkChangeFilterTest, TheFirstValueAndStartUpNoiseAreNoChangeAndABurstIsOne) {
    NetworkChangeFilter filter(fastTiming);
    QSignalSpy changes(&filter, &NetworkChangeFilter::changed);
    const NetworkChangeFilter::State online{Reachability::Online, Medium::WiFi};
    const NetworkChangeFilter::State offline{Reachability::Disconnected, Medium::Unknown};
    const NetworkChangeFilter::State wired{Reachability::Online, Medium::Ethernet};

    // The backend's first value, then its correction while it settles.
    filter.observe({Reachability::Unknown, Medium::Unknown});
    filter.observe(online);
    // Outlasts both the settling time and the longest burst, so a change that was merely delayed
    // would have shown up by now.
    pause(fastTiming.settle + fastTiming.longest);
    EXPECT_EQ(changes.count(), 0) << "the value a backend reports as it loads is no change";

    filter.observe(online);
    pause(2 * fastTiming.quiet);
    EXPECT_EQ(changes.count(), 0) << "the same value again is no change";

    // Wi-Fi lost and a cable plugged in: several reports, one change once they stop.
    filter.observe(offline);
    filter.observe({Reachability::Disconnected, Medium::Ethernet});
    filter.observe(wired);
    ASSERT_TRUE(waitUntil([&] { return changes.count() > 0; }));
    // One change has already arrived; two more quiet periods give a second one from the same burst
    // time to appear.
    pause(2 * fastTiming.quiet);
    EXPECT_EQ(changes.count(), 1);
}

TEST(NetworkChangeFilterTest, WhileHeldChangesOnlyMoveTheBaseline) {
    NetworkChangeFilter filter(fastTiming);
    QSignalSpy changes(&filter, &NetworkChangeFilter::changed);
    filter.observe({Reachability::Online, Medium::WiFi});
    // Once settling is over, Wi-Fi is the baseline and the next differing report counts as a real
    // change.
    pause(fastTiming.settle + 50ms);

    // A change, then the tunnel's adapter comes up at once: the pending burst goes too.
    filter.observe({Reachability::Online, Medium::Ethernet});
    filter.holdFor(300ms);
    filter.observe({Reachability::Online, Medium::Unknown});
    // Covers the hold and a full burst after it, so a change put off until the hold ends would be
    // caught as well.
    pause(300ms + fastTiming.longest);
    EXPECT_EQ(changes.count(), 0);

    // After the hold the held value is the baseline.
    filter.observe({Reachability::Online, Medium::Unknown});
    pause(2 * fastTiming.quiet);
    EXPECT_EQ(changes.count(), 0);
    // Differs from the baseline in reachability alone, which shows the filter works again after
    // the hold.
    filter.observe({Reachability::Disconnected, Medium::Unknown});
    EXPECT_TRUE(waitUntil([&] { return changes.count() == 1; }));
}

TEST(NetworkChangeFilterTest, ABurstThatNeverQuietsStillEnds) {
    NetworkChangeFilter filter(fastTiming);
    QSignalSpy changes(&filter, &NetworkChangeFilter::changed);
    filter.observe({Reachability::Online, Medium::WiFi});
    pause(fastTiming.settle + 50ms);
    // A flapping link: a report every half quiet period, for longer than the longest burst.
    QElapsedTimer clock;
    clock.start();
    bool up = false;
    // The 5000 ms limit makes a filter that stays silent fail the count below instead of looping
    // forever.
    while (changes.isEmpty() && clock.elapsed() < 5000) {
        up = !up;
        // The first pass flips up to true and so reports Disconnected, which differs from the
        // Online baseline; after that each report differs from the one before.
        filter.observe({up ? Reachability::Disconnected : Reachability::Online, Medium::WiFi});
        // Half a quiet period is too short for the burst to end by silence.
        pause(fastTiming.quiet / 2);
    }
    EXPECT_EQ(changes.count(), 1) << "the longest burst bounds the wait";
}

// The wParam counts only together with message 0x0218: 0x12 gives resumed there, but none under
// 0x0112.
TEST(PowerMessageTest, OnlyTheSleepAndWakeNoticesOfThePowerBroadcastCount) {
    struct Case {
        unsigned message;
        std::uintptr_t wParam;
        power::Event expected;
    };
    const Case cases[] = {
        {0x0218, 0x12, power::Event::resumed},   // resume, automatic
        {0x0218, 0x7, power::Event::resumed},    // resume, a user is there
        {0x0218, 0x4, power::Event::suspending}, // going to sleep
        {0x0218, 0xA, power::Event::none},       // power source changed
        {0x0218, 0x8013, power::Event::none},    // power setting changed
        {0x0112, 0x12, power::Event::none},      // another message with the same wParam
        {0x0000, 0x0, power::Event::none},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.message << " " << c.wParam);
        EXPECT_EQ(power::decode(c.message, c.wParam), c.expected);
    }
}

TEST(SystemEventsTest, AWakeIsToldOnceAndEachSimulatedEventOnce) {
    SystemEvents events({.watchSystem = false, .network = fastTiming});
    QSignalSpy resumes(&events, &SystemEvents::resumed);
    QSignalSpy networkChanges(&events, &SystemEvents::networkChanged);
    const std::size_t from = LogBuffer::instance().entries().size();

    // Windows tells every window, and a wake twice: automatically, and again once a user touches the machine.
    events.reportSuspending();
    // A repeated notice is no second sleep: the log count further down has this pair as one line.
    events.reportSuspending();
    events.reportResumed(QStringLiteral("power broadcast"));
    events.reportResumed(QStringLiteral("power broadcast"));
    events.reportResumed(QStringLiteral("power broadcast"));
    EXPECT_EQ(resumes.count(), 1);
    // The next sleep is another wake.
    events.reportSuspending();
    events.reportResumed(QStringLiteral("power broadcast"));
    EXPECT_EQ(resumes.count(), 2);

    events.simulateResume();
    events.simulateResume();
    EXPECT_EQ(resumes.count(), 4) << "each simulated wake is a whole sleep and wake";
    EXPECT_EQ(logLinesSince(from, QStringLiteral("system: resumed from sleep")), 4);
    // One line for the doubled notice, one for the second sleep and one for each of two simulated
    // wakes: 1 + 1 + 2 = 4.
    EXPECT_EQ(logLinesSince(from, QStringLiteral("system: going to sleep")), 4);

    events.simulateNetworkChange();
    ASSERT_TRUE(waitUntil([&] { return networkChanges.count() == 1; }));
    pause(2 * fastTiming.quiet);
    EXPECT_EQ(networkChanges.count(), 1);
    EXPECT_EQ(resumes.count(), 4);
    EXPECT_EQ(logLinesSince(from, QStringLiteral("system: network changed")), 1);
}

TEST(SystemEventsTest, LogindsPrepareForSleepOnTheSystemBusIsAWake) {
    PrivateBus bus;
    if (bus.start().isEmpty())
        GTEST_SKIP() << "no dbus-daemon on this machine";
    QDBusConnection client = bus.connect(QStringLiteral("events-client"));
    QDBusConnection logind = bus.connect(QStringLiteral("events-logind"));
    ASSERT_TRUE(client.isConnected());
    // Owning this name is what makes the connection pass for logind; the stranger below sends the
    // same signal without it.
    ASSERT_TRUE(logind.registerService(QStringLiteral("org.freedesktop.login1")));

    SystemEvents events({.watchSystem = false, .network = fastTiming});
    QSignalSpy resumes(&events, &SystemEvents::resumed);
    // A connection name that was not registered yields a disconnected QDBusConnection, and
    // watching on it has to report failure.
    EXPECT_FALSE(events.watchSleepOn(QDBusConnection(QStringLiteral("no such connection"))));
    ASSERT_TRUE(events.watchSleepOn(client));
    // A round trip after the match rule: the daemon has it before the signals below.
    client.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.login1"));

    // The argument is true before the sleep and false after the wake. The ASSERT inside returns
    // from this lambda only, so a failed send is recorded but the test goes on.
    const auto prepare = [&](bool sleeping) {
        auto signal = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/login1"),
                                                 QStringLiteral("org.freedesktop.login1.Manager"),
                                                 QStringLiteral("PrepareForSleep"));
        signal << sleeping;
        ASSERT_TRUE(logind.send(signal));
    };
    prepare(true);
    pause(200ms);
    EXPECT_EQ(resumes.count(), 0) << "going to sleep is no wake";
    prepare(false);
    EXPECT_TRUE(waitUntil([&] { return resumes.count() == 1; }));

    // The same signal from someone who is not logind is not heard.
    QDBusConnection stranger = bus.connect(QStringLiteral("events-stranger"));
    auto forged =
        QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/login1"),
                                   QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("PrepareForSleep"));
    // True goes first because a wake without a sleep before it is not counted again; if the
    // stranger were heard, the false that follows would raise the count to 2.
    forged << true;
    stranger.send(forged);
    forged.setArguments({false});
    stranger.send(forged);
    pause(300ms);
    EXPECT_EQ(resumes.count(), 1);
}
