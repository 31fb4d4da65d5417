/*
 * Decides where the program goes from the splash page. load() waits for the notification set-up,
 * the version check and the stored sign-in flags, then goes to the greeting or hands over to
 * checkInternetOnEnter(), which opens the home or sign-in page, offers to drop the VPN, or sets
 * the retry state. load() and refreshTask() share m_loading, so one run at a time decides. The
 * store may be destroyed while a coroutine is suspended, so after a wait its members are touched
 * only once a QPointer shows it is still there.
 */
#include "SplashStore.h"

#include "Launch.h"
#include "LocaleService.h"
#include "NavigationService.h"
#include "ServiceLocator.h"

#include <QCoroSignal>
#include <QCoroTimer>
#include <QJSEngine>
#include <QPointer>
#include <QTimer>

#include <optional>

namespace {
const QUrl noInternetDialog(QStringLiteral("qrc:/Vexil/App/qml/controls/NoInternetDialog.qml"));

// Wakes a coroutine once a dialog's answer is in.
class Latch : public QObject {
    Q_OBJECT

public:
    void open() { Q_EMIT opened(); }

Q_SIGNALS:
    // The signal's code comes from SplashStore.moc, included at the end because this class is
    // declared in a .cpp file.
    void opened();
};
} // namespace

SplashStore::SplashStore(Dependencies dependencies, NavigationService& navigation)
    : m_deps(std::move(dependencies))
    , m_navigation(navigation) {
    connect(m_deps.auth.get(), &AuthService::isAuthChanged, this, &SplashStore::mirrorAuth);
    connect(m_deps.auth.get(), &AuthService::isShowPrivacyChanged, this, &SplashStore::mirrorAuth);
    // The signals report later changes only; this call picks up the values auth holds now.
    mirrorAuth();
    if (m_deps.locale) {
        connect(m_deps.locale.get(), &LocaleService::isLoadingLocaleChanged, this, [this] {
            // Before the splash route exists there is nowhere to go from; its page starts the run then.
            const Router* router = m_navigation.router();
            if (!m_deps.locale->isLoadingLocale() && router && router->location() == QLatin1String("/splash"))
                loadData();
        });
    }
}

SplashStore* SplashStore::create(QQmlEngine*, QJSEngine*) {
    // A view without the application layer (a test, a preview) gets no store, not an abort.
    auto* store = ServiceLocator::instance().find<SplashStore>().get();
    if (!store) {
        qWarning("SplashStore: not registered; screens that need it stay empty");
        return nullptr;
    }
    // The store belongs to the C++ side, so the QML engine must not delete it.
    QJSEngine::setObjectOwnership(store, QJSEngine::CppOwnership);
    return store;
}

void SplashStore::mirrorAuth() {
    Action action(*this);
    assign(m_isAuth, m_deps.auth->isAuth(), &SplashStore::isAuthChanged);
    assign(m_isShowPrivacy, m_deps.auth->isShowPrivacy(), &SplashStore::isShowPrivacyChanged);
}

void SplashStore::setRetryState(bool error, bool refreshing) {
    Action action(*this);
    assign(m_isConnectionError, error, &SplashStore::isConnectionErrorChanged);
    assign(m_isRefreshing, refreshing, &SplashStore::isRefreshingChanged);
}

void SplashStore::loadData() {
    // Not within the caller's turn: the splash page calls this while the outlet is building it, and the run
    // may navigate before it yields.
    QTimer::singleShot(0, this, [this] {
        // Checked when the timer fires, not when loadData() is called: two calls in one turn queue
        // two timers, and the second finds the first run under way. With the store as context, the
        // timer does not fire after the store is gone.
        if (!m_loading)
            launch(load());
    });
}

namespace {
// Marks a run as under way for as long as it lasts, however it ends.
class Running {
public:
    explicit Running(SplashStore* store, bool& flag)
        : m_store(store)
        , m_flag(flag) {
        m_flag = true;
    }
    ~Running() {
        // The flag is a member of the store, so it may be written only while the store exists; a
        // coroutine can finish after it.
        if (m_store)
            m_flag = false;
    }
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;

private:
    QPointer<SplashStore> m_store;
    bool& m_flag;
};
} // namespace

QCoro::Task<> SplashStore::load() {
    if (m_loading)
        co_return;
    QPointer<SplashStore> self(this);
    // Released by each co_return below, so a run that stops early does not block the next one.
    Running running(this, m_loading);
    co_await m_deps.notifications->setupNotificationsConfig();
    if (!self)
        co_return;
    // The result is not looked at; the run goes on whatever the check finds.
    co_await m_deps.versionCheck->check();
    if (!self)
        co_return;
    // The stored flags decide, so they must have been read.
    co_await m_deps.auth->loaded();
    if (!self)
        co_return;
    if (m_isShowPrivacy) {
        m_navigation.go(QStringLiteral("/greeting"), QVariant());
        co_return;
    }
    co_await checkInternetOnEnter();
}

// Needs both a Wi-Fi, mobile or Ethernet connection and a successful lookup of the probe host: a
// connected network alone does not count as internet.
QCoro::Task<bool> SplashStore::isInternetAvailable() {
    using Connection = ConnectivityService::Connection;
    QPointer<SplashStore> self(this);
    const auto connectivity = m_deps.connectivity; // the store may go while this waits
    const auto connections = co_await connectivity->checkConnectivity();
    const bool connected = connections.contains(Connection::wifi) || connections.contains(Connection::mobile) ||
                           connections.contains(Connection::ethernet);
    if (!connected || !self)
        co_return false;
    co_return co_await connectivity->resolves(m_deps.probeHost, m_deps.resolveTimeout);
}

QCoro::Task<> SplashStore::checkInternetOnEnter() {
    QPointer<SplashStore> self(this);
    const bool online = co_await isInternetAvailable();
    if (!self)
        co_return;
    if (online) {
        co_await openRoute();
        co_return;
    }
    // Without an active VPN there is nothing to disconnect, so the retry state is shown at once.
    // An unset isActive counts as not active.
    if (!m_deps.vpn.isActive || !m_deps.vpn.isActive()) {
        setRetryState(true, false);
        co_return;
    }
    const bool disconnect = co_await askToDisconnect();
    if (!self)
        co_return;
    if (!disconnect) {
        setRetryState(true, false);
        co_return;
    }
    if (m_deps.vpn.disconnect) {
        // The copy lives in the coroutine's frame, so the function being awaited outlasts the
        // store.
        auto disconnecting = m_deps.vpn.disconnect;
        co_await disconnecting();
        if (!self)
            co_return;
    }
    // Starts over with the VPN down: a new probe then leads to a route or to the retry state.
    co_await checkInternetOnEnter();
}

// Turns the dialog's callback into an awaitable answer. The answer is shared with the callback,
// which may outlive this coroutine; the latch is held weakly, so a late callback finds nothing to
// wake.
QCoro::Task<bool> SplashStore::askToDisconnect() {
    auto answer = std::make_shared<std::optional<bool>>();
    auto latch = std::make_shared<Latch>();
    std::weak_ptr<Latch> wake = latch;
    QVariantMap properties;
    properties.insert(QStringLiteral("title"), tr("Disconnect VPN?"));
    properties.insert(QStringLiteral("message"), tr("Server unavailable. Disconnect VPN to check internet."));
    // The answer is stored before the latch opens, since the woken coroutine reads it. Any result
    // but "disconnect", an empty one included, means no.
    NavigationService::DialogClosed closed = [answer, wake](const QVariant& result) {
        *answer = result.toString() == QLatin1String("disconnect");
        if (const auto waiting = wake.lock())
            waiting->open();
    };
    m_navigation.showAlertDialog(noInternetDialog, properties, closed, false);
    // When the dialog cannot be shown, the callback may already have run inside the call above;
    // waiting then would never end, because the signal has passed.
    if (!answer->has_value())
        co_await qCoro(latch.get(), &Latch::opened); // emitted once
    co_return answer->value_or(false);
}

QCoro::Task<> SplashStore::openRoute() {
    QPointer<SplashStore> self(this);
    co_await QCoro::sleepFor(m_deps.routeDelay);
    if (!self)
        co_return;
    // Read after the delay, so a sign-in or sign-out during it still counts.
    if (m_isAuth) {
        QVariantMap extra;
        extra.insert(QStringLiteral("isNotBackground"), true);
        m_navigation.go(QStringLiteral("/home"), extra);
    } else {
        m_navigation.go(QStringLiteral("/auth"), QVariant());
    }
}

void SplashStore::refresh() { launch(refreshTask()); }

QCoro::Task<> SplashStore::refreshTask() {
    if (m_loading)
        co_return; // a start-up run is deciding already
    QPointer<SplashStore> self(this);
    Running running(this, m_loading);
    {
        // The inner block ends the action before the first wait.
        Action action(*this);
        assign(m_isRefreshing, true, &SplashStore::isRefreshingChanged);
    }
    const bool online = co_await isInternetAvailable();
    if (!self)
        co_return;
    if (!online) {
        setRetryState(true, false);
        co_return;
    }
    // Reloaded before the retry state is cleared and the route opened, so the refreshing state
    // lasts until the catalog is done.
    if (m_deps.reloadCatalog) {
        auto reload = m_deps.reloadCatalog;
        co_await reload();
        if (!self)
            co_return;
    }
    setRetryState(false, false);
    // Probes the internet again, so the connection may still turn out lost here and bring the
    // retry state back.
    co_await checkInternetOnEnter();
}

void SplashStore::saveSpParam() { launch(saveSpParamTask()); }

QCoro::Task<> SplashStore::saveSpParamTask() {
    QPointer<SplashStore> self(this);
    co_await m_deps.auth->saveSpParam();
    if (self)
        m_navigation.go(QStringLiteral("/notif_permit"), QVariant());
}

void SplashStore::openAgreementScreen(bool isPrivacy) {
    QVariantMap extra;
    extra.insert(QStringLiteral("is_privacy"), isPrivacy);
    // Pushed rather than gone to, so the page below stays on the stack and pop() returns to it.
    m_navigation.push(QStringLiteral("/agreement"), extra);
}

void SplashStore::requestPermissions() { launch(requestPermissionsTask()); }

QCoro::Task<> SplashStore::requestPermissionsTask() {
    QPointer<SplashStore> self(this);
    co_await m_deps.notifications->requestPermission();
    if (!self)
        co_return;
    // Back to the splash whether or not permission was granted. load() sets m_loading before its
    // first wait, so a loadData() from the splash page does not start a second run meanwhile.
    m_navigation.go(QStringLiteral("/splash"), QVariant());
    co_await load();
}

#include "SplashStore.moc"
