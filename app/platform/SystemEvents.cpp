#include "SystemEvents.h"

#include "Log.h"

#include <QCoreApplication>
#include <QNetworkInformation>
#include <QTimer>

#include <QAbstractNativeEventFilter>

#ifdef Q_OS_WIN
#include "PowerMessage.h"
#endif
#ifdef VEXIL_HAS_DBUS
#include <QDBusConnection>
#include <QDBusError>
#endif

using namespace std::chrono_literals;

namespace {

const QString tag = QStringLiteral("System");
// A later wake notice with no sleep notice in between belongs to the same wake.
constexpr auto sameWake = 2min;

#ifdef Q_OS_WIN
// The app's own filter on the host's application object: the host's filter keeps its window duties.
class PowerEventFilter final : public QAbstractNativeEventFilter {
public:
    explicit PowerEventFilter(SystemEvents& events)
        : m_events(events) {}

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override {
        Q_UNUSED(result);
        unsigned number = 0;
        std::uintptr_t wParam = 0;
        if (eventType != "windows_generic_MSG" || !power::readNativeMessage(message, number, wParam))
            return false;
        switch (power::decode(number, wParam)) {
        case power::Event::suspending:
            m_events.reportSuspending();
            break;
        case power::Event::resumed:
            m_events.reportResumed(QStringLiteral("power broadcast"));
            break;
        case power::Event::none:
            break;
        }
        return false; // every window still gets its message
    }

private:
    SystemEvents& m_events;
};
#endif

} // namespace

SystemEvents::SystemEvents()
    : SystemEvents(Options{}) {}

SystemEvents::SystemEvents(Options options, QObject* parent)
    : QObject(parent)
    , m_network(options.network) {
    connect(&m_network, &NetworkChangeFilter::changed, this, [this] {
        Log::d(QStringLiteral("system: network changed"));
        Q_EMIT networkChanged();
    });
    if (options.watchSystem)
        QTimer::singleShot(options.startDelay, this, &SystemEvents::startWatching);
}

SystemEvents::~SystemEvents() {
    if (m_nativeFilter && QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(m_nativeFilter.get());
}

void SystemEvents::reportSuspending() {
    // Each top-level window of the process hears the broadcast: one notice per window.
    if (m_asleep)
        return;
    m_asleep = true;
    m_resumeTold = false;
    Log::d(QStringLiteral("system: going to sleep"));
}

void SystemEvents::reportResumed(const QString& source) {
    m_asleep = false;
    if (m_resumeTold && !m_sameWakeUntil.hasExpired())
        return;
    m_resumeTold = true;
    m_sameWakeUntil.setRemainingTime(sameWake);
    Log::d(QStringLiteral("system: resumed from sleep (%1)").arg(source));
    Q_EMIT resumed();
}

void SystemEvents::simulateResume() {
    reportSuspending();
    reportResumed(QStringLiteral("test hook"));
}

void SystemEvents::simulateNetworkChange() { m_network.markChanged(); }

void SystemEvents::startWatching() {
    watchNetwork();
    watchSleep();
}

void SystemEvents::watchNetwork() {
    // The transport-aware backend first, as the connectivity check asks for it too: the instance is shared.
    if (!QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::TransportMedium) &&
        !QNetworkInformation::loadDefaultBackend()) {
        Log::w(QStringLiteral("no network information backend: network changes go unnoticed"), tag);
        return;
    }
    auto* information = QNetworkInformation::instance();
    const auto report = [this, information] {
        reportNetworkState({information->reachability(), information->transportMedium()});
    };
    connect(information, &QNetworkInformation::reachabilityChanged, this, report);
    connect(information, &QNetworkInformation::transportMediumChanged, this, report);
    report();
    Log::d(QStringLiteral("watching network changes through '%1'").arg(information->backendName()), tag);
}

void SystemEvents::watchSleep() {
#ifdef Q_OS_WIN
    m_nativeFilter = std::make_unique<PowerEventFilter>(*this);
    QCoreApplication::instance()->installNativeEventFilter(m_nativeFilter.get());
#elif defined(VEXIL_HAS_DBUS)
    if (!watchSleepOn(QDBusConnection::systemBus()))
        Log::w(QStringLiteral("no system bus: a wake from sleep goes unnoticed"), tag);
#else
    Log::w(QStringLiteral("no sleep notices on this system: a wake from sleep goes unnoticed"), tag);
#endif
}

#ifdef VEXIL_HAS_DBUS
bool SystemEvents::watchSleepOn(const QDBusConnection& bus) {
    if (!bus.isConnected())
        return false;
    QDBusConnection connection(bus);
    const bool connected =
        connection.connect(QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
                           QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("PrepareForSleep"), this,
                           SLOT(onPrepareForSleep(bool)));
    if (!connected)
        Log::w(QStringLiteral("cannot listen to logind: %1").arg(connection.lastError().message()), tag);
    return connected;
}
#endif

void SystemEvents::onPrepareForSleep(bool sleeping) {
    if (sleeping)
        reportSuspending();
    else
        reportResumed(QStringLiteral("logind"));
}
