/*
 * Drives a tunnel state machine with commands and checks the state, the attempt number, the retry
 * waits and the effects it answers with, without a network, a timer or a process. machineIn brings
 * a fresh machine into a wanted state by commands, and effectsOf turns the returned effects into a
 * short text that the tests compare. The machine carries its state between calls, so the order of
 * commands matters. Results such as cameUp count only when they carry the number of the attempt
 * under way, read from the snapshot or from the effect that started it.
 */
#include "TunnelMachine.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

using namespace std::chrono_literals;
using C = TunnelCommand;
using E = TunnelEffect;
using S = TunnelState;

namespace {

// Each state, reached the way the program reaches it.
TunnelMachine machineIn(S state) {
    TunnelMachine machine;
    // Blocked and reconnecting are reached by the same commands, so the switch alone decides which
    // of the two the lost core leads to. It has to be set before coreExited is handled.
    machine.setKillSwitch(state == S::blocked);
    // Reads the attempt number at the moment of the call, after connect has begun an attempt. With
    // a number taken earlier the result would be stale and the machine would ignore it.
    const auto ours = [&machine](C::Kind kind) {
        C command{kind};
        command.attempt = machine.snapshot().attempt;
        machine.handle(command);
    };
    switch (state) {
    case S::disconnected:
        break;
    case S::connecting:
        machine.handle({C::connect});
        break;
    case S::connected:
        machine.handle({C::connect});
        ours(C::cameUp);
        break;
    case S::reconnecting:
    case S::blocked:
        machine.handle({C::connect});
        ours(C::cameUp);
        machine.handle({C::coreExited});
        break;
    case S::disconnecting:
        machine.handle({C::connect});
        machine.handle({C::disconnect});
        break;
    case S::error:
        machine.handle({C::connect});
        ours(C::attemptFailed);
        break;
    }
    // A non-fatal check: if a path above stops leading to its state, this names the wrong state
    // first, and the failures of the calling test follow from it.
    EXPECT_EQ(machine.state(), state);
    return machine;
}

// Joins the short names with single spaces in the order the effects were returned, so a comparison
// checks the order too. A retry carries its delay: stopCores, notifyLost and scheduleRetry with 1
// become "stop lost retry1". No effects give the empty string, and a kind without a name makes
// at() throw.
std::string effectsOf(const std::vector<TunnelEffect>& effects) {
    static const std::map<E::Kind, std::string> names = {
        {E::startAttempt, "start"}, {E::stopCores, "stop"},  {E::dropProxy, "drop"},  {E::scheduleRetry, "retry"},
        {E::cancelRetry, "cancel"}, {E::notifyLost, "lost"}, {E::notifyBack, "back"},
    };
    std::string text;
    for (const auto& effect : effects) {
        if (!text.empty())
            text += ' ';
        text += names.at(effect.kind);
        if (effect.kind == E::scheduleRetry)
            text += std::to_string(effect.delay.count());
    }
    return text;
}

// One expected transition: the state it starts from, the command, the state it ends in and the
// effects as effectsOf prints them.
struct Row {
    S from;
    C::Kind command;
    S to;
    std::string effects;
};

} // namespace

// Every command in every state; results carry the attempt under way, so "cameUp" and "attemptFailed" are the
// current attempt's (while a reconnect waits, none is under way and they are stale).
TEST(TunnelMachineTest, EveryCommandInEveryState) {
    const std::vector<C::Kind> commands = {
        C::connect,    C::disconnect,   C::signOut,        C::adopted, C::cameUp,   C::attemptFailed, C::stopped,
        C::coreExited, C::healthFailed, C::networkChanged, C::resumed, C::retryDue, C::killSwitchOff};
    // What is not listed leaves the state and does nothing.
    const std::vector<Row> rows = {
        {S::disconnected, C::connect, S::connecting, "start"},
        {S::disconnected, C::disconnect, S::disconnecting, "stop"},
        {S::disconnected, C::adopted, S::connected, ""},

        {S::connecting, C::disconnect, S::disconnecting, "stop"},
        {S::connecting, C::signOut, S::disconnecting, "stop"},
        {S::connecting, C::cameUp, S::connected, ""},
        {S::connecting, C::attemptFailed, S::error, ""},

        {S::connected, C::disconnect, S::disconnecting, "stop"},
        {S::connected, C::signOut, S::disconnecting, "stop"},
        {S::connected, C::coreExited, S::reconnecting, "stop lost retry1"},
        {S::connected, C::healthFailed, S::reconnecting, "stop lost retry1"},
        {S::connected, C::networkChanged, S::reconnecting, "stop retry0"},
        {S::connected, C::resumed, S::reconnecting, "stop retry0"},
        {S::connected, C::routingChanged, S::reconnecting, "stop retry0"},

        {S::reconnecting, C::disconnect, S::disconnecting, "cancel stop"},
        {S::reconnecting, C::signOut, S::disconnecting, "cancel stop"},
        {S::reconnecting, C::networkChanged, S::reconnecting, "cancel start"},
        {S::reconnecting, C::resumed, S::reconnecting, "cancel start"},
        {S::reconnecting, C::retryDue, S::reconnecting, "start"},

        {S::blocked, C::disconnect, S::disconnecting, "cancel stop"},
        {S::blocked, C::signOut, S::disconnecting, "cancel stop"},
        {S::blocked, C::networkChanged, S::blocked, "cancel start"},
        {S::blocked, C::resumed, S::blocked, "cancel start"},
        {S::blocked, C::retryDue, S::blocked, "start"},
        {S::blocked, C::killSwitchOff, S::reconnecting, "stop"},
        {S::blocked, C::blockLost, S::reconnecting, "stop"},

        {S::disconnecting, C::stopped, S::disconnected, ""},

        {S::error, C::connect, S::connecting, "start"},
        {S::error, C::disconnect, S::disconnecting, "stop"},
        {S::error, C::signOut, S::disconnecting, "stop"},
    };
    for (const S from :
         {S::disconnected, S::connecting, S::connected, S::reconnecting, S::blocked, S::disconnecting, S::error}) {
        for (const C::Kind kind : commands) {
            // A fresh machine for each pair, so that no command sees what the one before it left
            // behind.
            TunnelMachine machine = machineIn(from);
            const auto before = machine.snapshot();
            C command{kind};
            // The number is set for every kind of command, which makes cameUp and attemptFailed
            // answers to the current attempt where there is one.
            command.attempt = before.attempt;
            command.detail = QStringLiteral("DE");
            const auto effects = machine.handle(command);
            const auto row = std::find_if(rows.begin(), rows.end(),
                                          [&](const Row& r) { return r.from == from && r.command == kind; });
            const std::string where = toString(from).toStdString() + " + command " + std::to_string(kind);
            // A missing row is an expectation as well: the same state, no effects and no new
            // attempt number. A new transition in the machine therefore fails here until it gets a
            // row.
            if (row == rows.end()) {
                EXPECT_EQ(machine.state(), from) << where;
                EXPECT_EQ(effectsOf(effects), "") << where;
                // Nothing that matters to anyone has changed, so no transition is reported.
                EXPECT_EQ(machine.snapshot().state, before.state) << where;
                EXPECT_EQ(machine.snapshot().attempt, before.attempt) << where;
            } else {
                EXPECT_EQ(machine.state(), row->to) << where;
                EXPECT_EQ(effectsOf(effects), row->effects) << where;
            }
        }
    }
}

// The loss itself schedules the first wait of 1 s, which is not collected. The eight failures
// after it are the second to ninth waits, so the list starts at 2; the seventh would be 64 and is
// held at 60.
TEST(TunnelMachineTest, ALostTunnelRetriesWithBackoffUntilItIsBackAndOnlyTheCurrentAttemptCounts) {
    TunnelMachine machine = machineIn(S::connected);
    EXPECT_EQ(machine.snapshot().exit, QString());
    machine.handle({C::healthFailed});
    std::vector<long long> waits;
    // Zero means that there is no earlier attempt yet. It also makes the first comparison below
    // require a number above zero.
    quint64 previous = 0;
    for (int failure = 0; failure < 8; ++failure) {
        const auto start = machine.handle({C::retryDue});
        ASSERT_EQ(effectsOf(start), "start");
        const quint64 attempt = start.front().attempt;
        EXPECT_GT(attempt, previous);
        // A late answer of an earlier attempt changes nothing.
        if (previous != 0) {
            EXPECT_EQ(effectsOf(machine.handle({C::cameUp, previous})), "");
        }
        previous = attempt;
        const auto retry = machine.handle({C::attemptFailed, attempt, QStringLiteral("no exit")});
        ASSERT_EQ(retry.size(), 1u);
        waits.push_back(retry.front().delay.count());
        EXPECT_EQ(machine.state(), S::reconnecting);
    }
    EXPECT_EQ(waits, (std::vector<long long>{2, 4, 8, 16, 32, 60, 60, 60}));
    const auto start = machine.handle({C::retryDue});
    // The loss was told, so the return is told too. A success also takes over the exit and sets
    // the count of reconnects back to 0.
    EXPECT_EQ(effectsOf(machine.handle({C::cameUp, start.front().attempt, QStringLiteral("NL")})), "back");
    EXPECT_EQ(machine.state(), S::connected);
    EXPECT_EQ(machine.snapshot().exit, QStringLiteral("NL"));
    EXPECT_EQ(machine.snapshot().reconnects, 0);
}

TEST(TunnelMachineTest, ATunnelLostAgainSoonAfterComingBackGoesOnWithTheBackoff) {
    // The time is handed to handle, so twenty seconds or a minute pass without waiting.
    const auto t0 = TunnelMachine::Clock::time_point{} + 1h;
    TunnelMachine machine = machineIn(S::connected);
    machine.handle({C::healthFailed}, t0);
    // Each pass starts an attempt and fails it by the number found in the start effect. The loss
    // counts as the first reconnect and the two failures raise the count to 3.
    for (int failure = 0; failure < 2; ++failure)
        machine.handle({C::attemptFailed, machine.handle({C::retryDue}, t0).front().attempt}, t0);
    ASSERT_EQ(machine.snapshot().reconnects, 3);
    // The tunnel is up again, but the count of 3 is kept until it has stayed up long enough.
    machine.handle({C::cameUp, machine.handle({C::retryDue}, t0).front().attempt}, t0);
    // Lost again 20 s later: the fourth reconnect's wait, not the first's.
    const auto soon = machine.handle({C::healthFailed}, t0 + 20s);
    EXPECT_EQ(effectsOf(soon), "stop lost retry8");
    EXPECT_EQ(machine.snapshot().reconnects, 4);
    machine.handle({C::cameUp, machine.handle({C::retryDue}, t0).front().attempt}, t0 + 30s);
    // Up for longer than a minute: a new trouble starts from the first wait.
    EXPECT_EQ(effectsOf(machine.handle({C::coreExited}, t0 + 30s + TunnelMachine::settled)), "stop lost retry1");
}

// Blocked with an attempt under way: a failure keeps the block and waits; the switch turned off or the TUN
// core gone hand the attempt a plain reconnect, which stops what is left if it fails.
TEST(TunnelMachineTest, ABlockedTunnelWithAnAttemptUnderWay) {
    for (const C::Kind change : {C::killSwitchOff, C::blockLost}) {
        TunnelMachine machine = machineIn(S::blocked);
        const quint64 attempt = machine.handle({C::retryDue}).front().attempt;
        // No stop comes with the retry, because stopping the cores would open the block. The loss
        // used the 1 s wait, so this second one is 2 s.
        EXPECT_EQ(effectsOf(machine.handle({C::attemptFailed, attempt})), "retry2");
        EXPECT_EQ(machine.state(), S::blocked);
        const quint64 next = machine.handle({C::retryDue}).front().attempt;
        EXPECT_EQ(effectsOf(machine.handle({change})), "") << "the attempt under way is left to finish";
        EXPECT_EQ(machine.state(), S::reconnecting);
        // The change of state did not reset the count: this is the third wait, 4 s.
        EXPECT_EQ(effectsOf(machine.handle({C::attemptFailed, next})), "retry4");
        EXPECT_EQ(machine.state(), S::reconnecting);
    }
}

// The index is the number of the reconnect. 0 and 1 both give one second, 6 gives 32, and 7 would
// give 64 and is cut to 60.
TEST(TunnelMachineTest, BackoffDoublesFromOneSecondUpToAMinute) {
    const std::vector<long long> expected = {1, 1, 2, 4, 8, 16, 32, 60, 60, 60};
    for (int n = 0; n < int(expected.size()); ++n)
        EXPECT_EQ(TunnelMachine::backoff(n).count(), expected[n]) << n;
    // A count far beyond the width of an integer shift must still give the limit and not an
    // overflowed value.
    EXPECT_EQ(TunnelMachine::backoff(1000).count(), 60);
}

TEST(TunnelMachineTest, AConnectDuringADisconnectStartsOnceTheStopHasFinished) {
    TunnelMachine machine = machineIn(S::disconnecting);
    // The connect is only remembered. Starting at once would run new cores against the stop still
    // under way, so the start effect comes with stopped.
    EXPECT_EQ(effectsOf(machine.handle({C::connect})), "");
    EXPECT_EQ(machine.state(), S::disconnecting);
    EXPECT_EQ(effectsOf(machine.handle({C::stopped})), "start");
    EXPECT_EQ(machine.state(), S::connecting);

    // A press during a sign-out's stop belongs to the account that has gone.
    TunnelMachine signingOut = machineIn(S::connected);
    signingOut.handle({C::signOut});
    signingOut.handle({C::connect});
    EXPECT_EQ(effectsOf(signingOut.handle({C::stopped})), "");
    EXPECT_EQ(signingOut.state(), S::disconnected);

    // A disconnect pressed again, or a sign-out, drops the remembered connect.
    for (const C::Kind drop : {C::disconnect, C::signOut}) {
        TunnelMachine again = machineIn(S::disconnecting);
        again.handle({C::connect});
        again.handle({drop});
        EXPECT_EQ(effectsOf(again.handle({C::stopped})), "");
        EXPECT_EQ(again.state(), S::disconnected);
    }
}

TEST(TunnelMachineTest, TheKillSwitchKeepsTheTunnelCoreAndABackendRefusalIsNoError) {
    // Built by hand and not by machineIn, because the effects of the coreExited command itself are
    // checked here.
    TunnelMachine blocked;
    blocked.setKillSwitch(true);
    blocked.handle({C::connect});
    blocked.handle({C::cameUp, blocked.snapshot().attempt});
    // "drop" stands where a machine without the switch says "stop": the tunnel core is left
    // running to hold the traffic.
    EXPECT_EQ(effectsOf(blocked.handle({C::coreExited})), "drop lost retry1");
    EXPECT_EQ(blocked.state(), S::blocked);
    // A refresh after sleep is no loss: nothing is told, and nothing is told when it is back.
    TunnelMachine refreshed = machineIn(S::connected);
    refreshed.handle({C::resumed});
    const auto start = refreshed.handle({C::retryDue});
    EXPECT_EQ(effectsOf(refreshed.handle({C::cameUp, start.front().attempt})), "");

    TunnelMachine refused = machineIn(S::connecting);
    // The same failed attempt ends in two ways: with refused set the machine goes to disconnected,
    // without it to error, where the detail is kept as the cause.
    C failed{C::attemptFailed, refused.snapshot().attempt};
    failed.refused = true;
    refused.handle(failed);
    EXPECT_EQ(refused.state(), S::disconnected);
    TunnelMachine broken = machineIn(S::connecting);
    broken.handle({C::attemptFailed, broken.snapshot().attempt, QStringLiteral("the core did not start")});
    EXPECT_EQ(broken.snapshot().cause, QStringLiteral("the core did not start"));
}
