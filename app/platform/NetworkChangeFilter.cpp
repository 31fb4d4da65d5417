/*
 * Merges network reports into single change signals using two timers and a deadline. Reports that
 * differ from the last one start or extend a burst, and whichever timer fires first ends it. Until
 * the deadline passes, they only update the baseline.
 */
#include "NetworkChangeFilter.h"

NetworkChangeFilter::NetworkChangeFilter(Timing timing, QObject* parent)
    : QObject(parent)
    , m_timing(timing) {
    for (QTimer* timer : {&m_quiet, &m_longest}) {
        timer->setSingleShot(true);
        connect(timer, &QTimer::timeout, this, &NetworkChangeFilter::flush);
    }
    m_quiet.setInterval(m_timing.quiet);
    m_longest.setInterval(m_timing.longest);
}

void NetworkChangeFilter::observe(State state) {
    if (!m_last) {
        m_last = state;
        // A longer hold set before the first report stays in force.
        if (m_settled.remainingTimeAsDuration() < m_timing.settle)
            m_settled.setRemainingTime(m_timing.settle);
        return;
    }
    if (state == *m_last)
        return;
    m_last = state;
    if (!m_settled.hasExpired())
        return; // the backend still finding out what it first reported
    markChanged();
}

void NetworkChangeFilter::markChanged() {
    m_pending = true;
    m_quiet.start();
    // Not restarted: with the default timing, changes every second keep pushing the quiet timer
    // back, yet the signal comes after five seconds.
    if (!m_longest.isActive())
        m_longest.start();
}

void NetworkChangeFilter::holdFor(std::chrono::milliseconds time) {
    if (m_settled.remainingTimeAsDuration() < time)
        m_settled.setRemainingTime(time);
    m_pending = false;
    m_quiet.stop();
    m_longest.stop();
}

void NetworkChangeFilter::flush() {
    m_quiet.stop();
    m_longest.stop();
    if (!m_pending)
        return;
    m_pending = false;
    Q_EMIT changed();
}
