#pragma once

#include <QString>

#include <chrono>
#include <utility>
#include <vector>

// The tunnel's one state. Commands come in; the machine says what to do (effects) and the caller does it and
// reports back. Pure: no timers, no processes, no backend, so that a table can drive every command in every
// state.
enum class TunnelState { disconnected, connecting, connected, reconnecting, blocked, disconnecting, error };

QString toString(TunnelState state);

struct TunnelCommand {
    enum Kind {
        connect,        // the user (or the automatic connection) asks for a tunnel
        disconnect,     // the user asks for none
        signOut,        // the account ends: no tunnel, nothing remembered
        adopted,        // a tunnel an earlier run left up has been taken over
        cameUp,         // an attempt has both cores running
        attemptFailed,  // an attempt has ended without a tunnel (its cores already stopped)
        stopped,        // the stop asked for has finished
        coreExited,     // a core ended on its own
        healthFailed,   // the live tunnel carries no traffic
        networkChanged, // reachability or the transport changed
        resumed,        // the computer woke up
        retryDue,       // the wait before the next reconnect has passed
        killSwitchOff,  // the kill switch was turned off
        blockLost,      // the TUN core that held a blocked tunnel has gone: nothing is held any more
        routingChanged, // how the TUN core must route changed (the kill switch): a live tunnel is made again
    };
    TunnelCommand(Kind what, quint64 of = 0, QString about = {})
        : kind(what)
        , attempt(of)
        , detail(std::move(about)) {}

    Kind kind;
    quint64 attempt = 0; // cameUp, attemptFailed: the attempt they belong to
    QString detail;      // cameUp, adopted: the exit; attemptFailed: the cause
    // attemptFailed: the backend turned the attempt down before any core ran (the state goes back to
    // disconnected instead of error)
    bool refused = false;
};

struct TunnelEffect {
    enum Kind {
        startAttempt, // start attempt `attempt` (`reconnect`: quietly, to the same country)
        stopCores,    // stop both cores, then report `stopped`
        dropProxy,    // stop the proxy core only: the TUN core stays up and its route leads nowhere
        scheduleRetry,
        cancelRetry,
        notifyLost,
        notifyBack,
    };
    Kind kind;
    quint64 attempt = 0;
    bool reconnect = false;
    std::chrono::seconds delay{0};
    bool operator==(const TunnelEffect&) const = default;
};

class TunnelMachine {
public:
    using Clock = std::chrono::steady_clock;

    struct Snapshot {
        TunnelState state = TunnelState::disconnected;
        // The attempt under way, 0 when none is: its results alone count.
        quint64 attempt = 0;
        // Reconnecting or blocked: the number of the reconnect under way or next (1 for the first).
        int reconnects = 0;
        Clock::time_point since{}; // connected since
        QString exit;
        QString cause; // error
        // A connect that came during a disconnect: it starts once the stop has finished.
        bool connectPending = false;
        // The stop is a sign-out's: the account has gone, so no connect is kept for later.
        bool signingOut = false;
        // The user was told the tunnel was lost, so is told when it is back.
        bool lostTold = false;
        bool operator==(const Snapshot&) const = default;
    };

    const Snapshot& snapshot() const { return m_now; }
    TunnelState state() const { return m_now.state; }
    bool isKillSwitch() const { return m_killSwitch; }
    void setKillSwitch(bool on) { m_killSwitch = on; }

    // Applies the command; the snapshot changes only when the state really changes.
    std::vector<TunnelEffect> handle(const TunnelCommand& command, Clock::time_point now = Clock::now());

    // How soon after coming back a loss counts as the same trouble.
    static constexpr std::chrono::seconds settled{60};
    // The wait before reconnect n (1, 2, 4 … 60 s).
    static std::chrono::seconds backoff(int reconnect);

private:
    std::vector<TunnelEffect> lose(bool tell, Clock::time_point now);
    quint64 nextAttempt() { return ++m_lastAttempt; }

    Snapshot m_now;
    // The reconnects that brought the live tunnel back: lost again soon, it goes on from there rather than
    // from 1, so a tunnel that keeps failing is not remade every second.
    int m_carried = 0;
    bool m_killSwitch = false;
    quint64 m_lastAttempt = 0;
};
