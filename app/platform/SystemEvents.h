#pragma once

#include "NetworkChangeFilter.h"

#include <QDeadlineTimer>
#include <QObject>
#include <QString>

#include <chrono>
#include <memory>

class QAbstractNativeEventFilter;
#ifdef VEXIL_HAS_DBUS
class QDBusConnection;
#endif

// What the machine tells that a tunnel cannot survive unnoticed: it woke from sleep, or its network changed.
// One per process (in the service locator). Sources: Qt's network information; on Windows the power broadcast
// that every top-level window of the process receives; elsewhere logind's PrepareForSleep on the system bus;
// in the develop flavour also the single-instance channel, for tests.
class SystemEvents : public QObject {
    Q_OBJECT

public:
    struct Options {
        bool watchSystem = true;                    // false: only the report functions feed it
        std::chrono::milliseconds startDelay{1000}; // the sources load after start-up's rush
        NetworkChangeFilter::Timing network = NetworkChangeFilter::defaultTiming;
    };

    SystemEvents();
    explicit SystemEvents(Options options, QObject* parent = nullptr);
    ~SystemEvents() override;

    // The platform's news. A wake is told once: Windows tells it to every top-level window, and twice, the
    // second time when a user touches the machine, which may be minutes later.
    void reportSuspending();
    void reportResumed(const QString& source);
    void reportNetworkState(NetworkChangeFilter::State state) { m_network.observe(state); }
    // The tunnel brings its own adapter up or down: what the network reports meanwhile is no change.
    void holdNetworkChanges(std::chrono::milliseconds time) { m_network.holdFor(time); }

    // The develop flavour's hook: a whole sleep and wake, or one network change (which still waits for its
    // burst to end, like a real one).
    void simulateResume();
    void simulateNetworkChange();

#ifdef VEXIL_HAS_DBUS
    // Listens to logind's PrepareForSleep on that bus; false when the bus is not connected.
    bool watchSleepOn(const QDBusConnection& bus);
#endif

Q_SIGNALS:
    void resumed();
    void networkChanged();

private:
    void startWatching();
    void watchNetwork();
    void watchSleep();
    Q_SLOT void onPrepareForSleep(bool sleeping);

    NetworkChangeFilter m_network;
    bool m_asleep = false;
    bool m_resumeTold = false;
    QDeadlineTimer m_sameWakeUntil;
    std::unique_ptr<QAbstractNativeEventFilter> m_nativeFilter;
};
