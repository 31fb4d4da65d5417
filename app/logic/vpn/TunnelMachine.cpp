/*
 * Decides what the tunnel does next: handle() looks at the current state and the command, replaces
 * or edits the snapshot and returns the effects for the caller to carry out in order. The caller's
 * results come back as further commands, and a pair that has no case changes nothing. Attempts are
 * numbered, and a result counts only while its number is the snapshot's. A lost tunnel goes
 * through lose() to reconnecting or blocked and stays there, attempt after attempt, until one
 * comes up or the user ends it. Every stop passes through disconnecting, which waits for
 * `stopped`.
 */
#include "TunnelMachine.h"

#include <algorithm>

using namespace std::chrono_literals;
using Effects = std::vector<TunnelEffect>;

QString toString(TunnelState state) {
    switch (state) {
    case TunnelState::disconnected:
        return QStringLiteral("disconnected");
    case TunnelState::connecting:
        return QStringLiteral("connecting");
    case TunnelState::connected:
        return QStringLiteral("connected");
    case TunnelState::reconnecting:
        return QStringLiteral("reconnecting");
    case TunnelState::blocked:
        return QStringLiteral("blocked");
    case TunnelState::disconnecting:
        return QStringLiteral("disconnecting");
    case TunnelState::error:
        return QStringLiteral("error");
    }
    return {};
}

std::chrono::seconds TunnelMachine::backoff(int reconnect) {
    if (reconnect <= 1)
        return 1s;
    // Doubles from 1 s: reconnect 4 waits 8 s, 6 waits 32 s, and 7 would wait 64 s but is held to
    // 60 s. Larger numbers return early, which also keeps the shift below within range however
    // long the reconnecting lasts.
    if (reconnect > 7)
        return 60s;
    return std::min<std::chrono::seconds>(60s, std::chrono::seconds(1LL << (reconnect - 1)));
}

namespace {
TunnelMachine::Snapshot connectedSince(TunnelMachine::Clock::time_point now, const QString& exit) {
    TunnelMachine::Snapshot next;
    next.state = TunnelState::connected;
    next.since = now;
    next.exit = exit;
    return next;
}
} // namespace

Effects TunnelMachine::lose(bool tell, Clock::time_point now) {
    // With the kill switch on, the TUN core stays and holds the traffic until the tunnel is back.
    const bool block = m_killSwitch;
    Snapshot next;
    next.state = block ? TunnelState::blocked : TunnelState::reconnecting;
    // Reads the old snapshot, so it must come before m_now is replaced. A tunnel that came back on
    // reconnect 3 and is lost 20 s later goes on with number 4 and, if the loss is told, waits 8
    // s; lost after 60 s or more, it begins again at 1 with a wait of 1 s.
    next.reconnects = m_carried > 0 && now - m_now.since < settled ? m_carried + 1 : 1;
    next.exit = m_now.exit;
    next.lostTold = tell || m_now.lostTold;
    m_now = next;
    Effects effects;
    // What happens to the cores must stay the first effect: routingChanged overwrites the front
    // one.
    effects.push_back({block ? TunnelEffect::dropProxy : TunnelEffect::stopCores});
    if (tell)
        effects.push_back({TunnelEffect::notifyLost});
    // A lost tunnel waits a little before the first try; a deliberate refresh starts again at once.
    effects.push_back({TunnelEffect::scheduleRetry, 0, true, tell ? backoff(m_now.reconnects) : 0s});
    return effects;
}

Effects TunnelMachine::handle(const TunnelCommand& command, Clock::time_point now) {
    using C = TunnelCommand;
    using E = TunnelEffect;
    // For a connect the user asked for: it forgets earlier reconnects and takes a new attempt
    // number, so results of older attempts no longer match.
    const auto startFresh = [this](TunnelState state) {
        m_carried = 0;
        Snapshot next;
        next.state = state;
        next.attempt = nextAttempt();
        m_now = next;
        return Effects{{E::startAttempt, m_now.attempt, false}};
    };
    const auto stop = [this, &command](bool cancelRetry) {
        Snapshot next;
        next.state = TunnelState::disconnecting;
        next.signingOut = command.kind == TunnelCommand::signOut;
        // The fresh snapshot has attempt 0, so an attempt still under way is disowned and its late
        // result changes nothing.
        m_now = next;
        Effects effects;
        if (cancelRetry)
            effects.push_back({E::cancelRetry});
        effects.push_back({E::stopCores});
        return effects;
    };
    // Attempt 0 stands for none on both sides, so a result without a number must not match a state
    // without an attempt.
    const bool ours = command.attempt != 0 && command.attempt == m_now.attempt;

    switch (m_now.state) {
    case TunnelState::disconnected:
        switch (command.kind) {
        case C::connect:
            return startFresh(TunnelState::connecting);
        case C::disconnect:
            // Also with nothing up: a stop clears what an earlier run may have left set.
            return stop(false);
        case C::adopted:
            m_now = connectedSince(now, command.detail);
            return {};
        default:
            return {};
        }

    case TunnelState::connecting:
        switch (command.kind) {
        case C::disconnect:
        case C::signOut:
            return stop(false);
        case C::cameUp:
            if (!ours)
                return {};
            m_now = connectedSince(now, command.detail);
            return {};
        case C::attemptFailed:
            if (!ours)
                return {};
            // A refused attempt ends as plain disconnected, any other failure as error with its
            // cause. No effect is needed, because the attempt's cores have already stopped.
            m_now = Snapshot{};
            if (!command.refused) {
                m_now.state = TunnelState::error;
                m_now.cause = command.detail;
            }
            return {};
        default:
            return {};
        }

    case TunnelState::connected:
        switch (command.kind) {
        case C::disconnect:
        case C::signOut:
            return stop(false);
        case C::coreExited:
        case C::healthFailed:
            return lose(true, now);
        case C::networkChanged:
        case C::resumed:
            return lose(false, now);
        case C::routingChanged: {
            // The TUN core reads its routing only when it starts: both cores go and come back.
            Effects effects = lose(false, now);
            m_now.state = TunnelState::reconnecting;
            // lose() may have chosen to keep the TUN core and block; here both cores must stop
            // even with the kill switch on.
            effects.front() = {E::stopCores};
            return effects;
        }
        default:
            return {};
        }

    case TunnelState::reconnecting:
    case TunnelState::blocked:
        switch (command.kind) {
        case C::disconnect:
        case C::signOut:
            return stop(true);
        case C::retryDue:
            // An attempt is already running, so a late timer must not start a second one beside
            // it.
            if (m_now.attempt != 0)
                return {};
            m_now.attempt = nextAttempt();
            return {{E::startAttempt, m_now.attempt, true}};
        case C::networkChanged:
        case C::resumed:
            // A better moment than the backoff's: try now.
            if (m_now.attempt != 0)
                return {};
            m_now.attempt = nextAttempt();
            // The wait is cancelled first, or its retryDue could still arrive after this attempt
            // had failed and cut the next wait short.
            return {{E::cancelRetry}, {E::startAttempt, m_now.attempt, true}};
        case C::cameUp: {
            if (!ours)
                return {};
            // Both values are taken before the snapshot is replaced, which clears them. The user
            // hears that the tunnel is back only if its loss was told, so a quiet refresh stays
            // quiet.
            const bool tell = m_now.lostTold;
            m_carried = m_now.reconnects;
            m_now = connectedSince(now, command.detail);
            return tell ? Effects{{E::notifyBack}} : Effects{};
        }
        case C::attemptFailed:
            if (!ours)
                return {};
            m_now.attempt = 0;
            // Counted up before the wait is chosen: when reconnect 1 fails, number 2 follows after
            // 2 s.
            ++m_now.reconnects;
            return {{E::scheduleRetry, 0, true, backoff(m_now.reconnects)}};
        case C::killSwitchOff:
        case C::blockLost:
            // While merely reconnecting no traffic is held, so there is nothing to release.
            if (m_now.state != TunnelState::blocked)
                return {};
            m_now.state = TunnelState::reconnecting;
            // An attempt under way stops what is left if it fails (the state is no longer blocked).
            return m_now.attempt != 0 ? Effects{} : Effects{{E::stopCores}};
        // A connect ends here too, as the tunnel is already being remade, and so does the
        // `stopped` that follows a stopCores of these states.
        default:
            return {};
        }

    case TunnelState::disconnecting:
        switch (command.kind) {
        case C::connect:
            // A connect is only noted until the cores are down, and the last wish wins: connect,
            // then disconnect, leaves nothing pending. During a sign-out it is not kept at all.
            m_now.connectPending = !m_now.signingOut;
            return {};
        case C::disconnect:
            m_now.connectPending = false;
            return {};
        case C::signOut:
            m_now.connectPending = false;
            m_now.signingOut = true;
            return {};
        case C::stopped:
            // Goes straight on to connecting, without a disconnected state in between.
            if (m_now.connectPending)
                return startFresh(TunnelState::connecting);
            m_now = Snapshot{};
            return {};
        default:
            return {};
        }

    case TunnelState::error:
        switch (command.kind) {
        case C::connect:
            return startFresh(TunnelState::connecting);
        case C::disconnect:
        case C::signOut:
            return stop(false);
        default:
            return {};
        }
    }
    return {};
}
