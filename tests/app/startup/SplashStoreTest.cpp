// The start-up decision: first run, internet or not, a VPN that may be in the way, and the retry.
#include "SplashStore.h"

#include "MainAreaFixtures.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using Connection = ConnectivityService::Connection;

// The store's callbacks capture the fixture, so a test keeps its store in a local variable, which
// goes before the fixture does. The fakes are shared with the store and the flags are read at call
// time, so a test may change the network or the VPN after the store is built.
class SplashStoreTest : public ::testing::Test {
protected:
    // The router is shared by the whole process and keeps the last test's location, so each test
    // is put back on the splash. Tests that loop over cases call this by hand, since the framework
    // runs it once per test.
    void SetUp() override { testRouter().go(QStringLiteral("/splash"), QVariant()); }

    // A store over the given stored state, with its first reading done unless `waitForAuth` is false.
    std::unique_ptr<SplashStore> store(bool accepted, bool signedIn, bool waitForAuth = true) {
        // The stored value is "false" once the agreement is accepted, because it answers whether
        // the agreement still has to be shown. Without acceptance nothing is written, and the
        // missing value counts as a first run.
        if (accepted)
            await(auth->local.preferences->saveSpParam(AppPreferences::privacyKey, QStringLiteral("false")));
        if (signedIn)
            await(auth->local.preferences->saveAccessToken(LocalAuth::freshToken()));
        // Skipping this leaves the sign-in unread, and the test must then run init() itself, or
        // load() goes on waiting.
        if (waitForAuth)
            runAsync([this]() -> QCoro::Task<> { co_await auth->service->init(); });
        // The zero route delay and the short resolve timeout keep the tests quick. The first VPN
        // callback tells whether it is up; the second takes it down and also makes the probe host
        // resolvable, so a check made after disconnecting succeeds where the one before it failed.
        SplashStore::Dependencies dependencies{
            .auth = auth->service,
            .versionCheck = std::make_shared<VersionCheckService>(),
            .notifications = notifications,
            .locale = {},
            .connectivity = connectivity,
            .reloadCatalog = [this]() -> QCoro::Task<> {
                ++catalogReloads;
                co_return;
            },
            .vpn = {[this] { return vpnActive; },
                    [this]() -> QCoro::Task<> {
                        ++disconnects;
                        vpnActive = false;
                        connectivity->resolvable = true;
                        co_return;
                    }},
            .probeHost = QStringLiteral("probe.example"),
            .resolveTimeout = std::chrono::milliseconds(100),
            .routeDelay = std::chrono::milliseconds(0),
        };
        return std::make_unique<SplashStore>(std::move(dependencies), NavigationService::instance());
    }

    // Answers the next dialog the store asks for with `answer`, as a person would, after it is shown.
    void answerDialogsWith(const QString& answer) {
        // Tying the connection to the context object lets a test drop it by disconnecting that
        // object. Every call adds another connection, so two calls without a disconnect would
        // answer one dialog twice.
        QObject::connect(&NavigationService::instance(), &NavigationService::alertDialogRequested, &context,
                         [this, answer](int id, const QUrl&, const QVariantMap& properties) {
                             dialogTitles << properties.value(QStringLiteral("title")).toString();
                             // The zero timer puts the answer off to the next turn of the event
                             // loop. Closing the dialog inside the signal would answer it before
                             // the emitting call has returned to the store.
                             QTimer::singleShot(
                                 0, [id, answer] { NavigationService::instance().dialogClosed(id, answer); });
                         });
    }

    // Held by pointer so that a case can swap in empty preferences. The swap has to come before
    // store(), which takes the service from whatever is here at that moment.
    std::unique_ptr<LocalAuth> auth = std::make_unique<LocalAuth>();
    std::shared_ptr<FakeConnectivity> connectivity = std::make_shared<FakeConnectivity>();
    std::shared_ptr<NotificationService> notifications = std::make_shared<NotificationService>();
    bool vpnActive = false;
    int disconnects = 0;
    int catalogReloads = 0;
    QStringList dialogTitles;
    // Declared last, so it is destroyed first and cuts the dialog connection before the members
    // its handler writes to are gone.
    QObject context;
};

// The table follows the order of the decision: agreement, then network, then sign-in. The first
// case is signed in yet ends at "/greeting", because a missing agreement outranks everything after
// it.
TEST_F(SplashStoreTest, DecidesWhereToGoFromTheStoredStateAndTheNetwork) {
    const struct {
        const char* name;
        bool accepted;
        bool signedIn;
        QList<Connection> connections;
        bool resolvable;
        const char* location;
        bool retry;
    } cases[] = {
        {"agreement not accepted: no network check at all", false, true, {}, false, "/greeting", false},
        {"signed in and online", true, true, {Connection::wifi}, true, "/home", false},
        {"not signed in and online", true, false, {Connection::ethernet}, true, "/auth", false},
        {"no interface up", true, true, {Connection::none}, true, "/splash", true},
        {"only a bluetooth link", true, true, {Connection::bluetooth}, true, "/splash", true},
        {"connected but the name does not resolve", true, false, {Connection::mobile}, false, "/splash", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // Made after SetUp(), so the move back to the splash is not counted among the moves of
        // load().
        QSignalSpy moves(&testRouter(), &Router::changed);
        auth = std::make_unique<LocalAuth>(); // each case starts from empty preferences
        connectivity->connections = c.connections;
        connectivity->resolvable = c.resolvable;
        // The fake is shared by all cases and its counter would carry over; the reset keeps the
        // zero check independent of the order of the table.
        connectivity->checks = 0;
        auto splash = store(c.accepted, c.signedIn);
        runAsync([&]() -> QCoro::Task<> { co_await splash->load(); });
        EXPECT_EQ(testRouter().location(), QString::fromLatin1(c.location));
        EXPECT_EQ(moves.count(), c.retry ? 0 : 1) << "the retry state stays on the splash";
        EXPECT_EQ(splash->isConnectionError(), c.retry);
        EXPECT_FALSE(splash->isRefreshing());
        EXPECT_TRUE(notifications->isInitialised());
        if (!c.accepted) {
            EXPECT_EQ(connectivity->checks, 0);
        }
    }
}

TEST_F(SplashStoreTest, TheSignedInAreaIsOpenedWithoutItsPanelBackground) {
    auto splash = store(true, true);
    runAsync([&]() -> QCoro::Task<> { co_await splash->load(); });
    ASSERT_EQ(testRouter().location(), QStringLiteral("/home"));
    // The last entry is the page on top, and its extra values travel with the route.
    const auto extra = testRouter().entries().last().toMap().value(QStringLiteral("extra")).toMap();
    EXPECT_EQ(extra.value(QStringLiteral("isNotBackground")), QVariant(true));
    // Comparing the whole list also proves that the host from the dependencies was looked up once
    // and no other name was.
    EXPECT_EQ(connectivity->lookups, QStringList{QStringLiteral("probe.example")});
}

TEST_F(SplashStoreTest, WaitsForTheFirstReadingOfTheStoredSignIn) {
    auto splash = store(true, true, false);
    ASSERT_FALSE(auth->service->isLoaded());
    EXPECT_FALSE(splash->isAuth()) << "not read yet";
    runAsync([&]() -> QCoro::Task<> {
        // The task is kept and not awaited, so load() runs up to its first wait while the test
        // goes on.
        auto deciding = splash->load(); // starts before the stored sign-in has been read
        // Gives a store that does not wait the time to decide wrongly: isAuth() is still false
        // here, which would lead to "/auth".
        co_await QCoro::sleepFor(std::chrono::milliseconds(30));
        EXPECT_EQ(testRouter().location(), QStringLiteral("/splash")) << "decided before the reading";
        co_await auth->service->init();
        co_await deciding;
    });
    EXPECT_EQ(testRouter().location(), QStringLiteral("/home")) << "a stored sign-in must not be taken for none";
}

TEST_F(SplashStoreTest, OverlappingStartsNavigateOnce) {
    auto splash = store(true, false);
    QSignalSpy changes(&testRouter(), &Router::changed);
    splash->loadData();
    // Comes while the first start is still under way, since control has not returned to the event
    // loop between the two calls.
    splash->loadData(); // the language reaction right after the route build
    ASSERT_TRUE(waitUntil([&] { return testRouter().location() == QLatin1String("/auth"); }));
    // The first move ends the wait above, so a second one could still be coming; this pause gives
    // it time to show up in the count.
    QTest::qWait(50);
    EXPECT_EQ(changes.count(), 1);
    EXPECT_FALSE(splash->isLoading());
}

TEST_F(SplashStoreTest, OfflineWithTheVpnUpAsksBeforeDisconnecting) {
    const struct {
        const char* answer;
        int disconnects;
        const char* location;
        bool retry;
    } cases[] = {
        {"cancel", 0, "/splash", true},
        {"disconnect", 1, "/auth", false},
        {"", 0, "/splash", true}, // dismissed: as good as "Cancel"
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        SetUp();
        auth = std::make_unique<LocalAuth>();
        // Drops the handler of the previous case. Otherwise the second case would be answered with
        // both "cancel" and "disconnect", and the title would be recorded twice.
        QObject::disconnect(&NavigationService::instance(), nullptr, &context, nullptr);
        dialogTitles.clear();
        disconnects = 0;
        vpnActive = true;
        connectivity->resolvable = false; // the backend is out of reach while the VPN is up
        auto splash = store(true, false);
        // Has to be connected before load(), which does not finish until its dialog is answered.
        answerDialogsWith(QString::fromLatin1(c.answer));
        runAsync([&]() -> QCoro::Task<> { co_await splash->load(); });
        EXPECT_EQ(dialogTitles, QStringList{QStringLiteral("Disconnect VPN?")});
        // With "disconnect" the callback makes the host resolvable, so the decision goes on to
        // "/auth" for a user who is not signed in. The other answers leave the network as it was,
        // and the store stays in its retry state.
        EXPECT_EQ(disconnects, c.disconnects);
        EXPECT_EQ(testRouter().location(), QString::fromLatin1(c.location));
        EXPECT_EQ(splash->isConnectionError(), c.retry);
    }
}

TEST_F(SplashStoreTest, RetryReloadsTheCatalogueOnlyWhenOnline) {
    connectivity->connections = {Connection::none};
    auto splash = store(true, false);
    runAsync([&]() -> QCoro::Task<> { co_await splash->load(); });
    ASSERT_TRUE(splash->isConnectionError());

    QSignalSpy refreshing(splash.get(), &SplashStore::isRefreshingChanged);
    // Still no interface, so the attempt ends before the catalogue is touched.
    runAsync([&]() -> QCoro::Task<> { co_await splash->refreshTask(); });
    EXPECT_EQ(refreshing.count(), 2) << "on while it tries, off after";
    EXPECT_TRUE(splash->isConnectionError());
    EXPECT_EQ(catalogReloads, 0);

    connectivity->connections = {Connection::ethernet};
    // The same store recovers: one reload, the error cleared, and the decision carried on to
    // "/auth" as a fresh start would.
    runAsync([&]() -> QCoro::Task<> { co_await splash->refreshTask(); });
    EXPECT_EQ(catalogReloads, 1);
    EXPECT_FALSE(splash->isConnectionError());
    EXPECT_FALSE(splash->isRefreshing());
    EXPECT_EQ(testRouter().location(), QStringLiteral("/auth"));
}

TEST_F(SplashStoreTest, AcceptingTheAgreementIsStoredAndLeadsToTheNotificationStep) {
    auto splash = store(false, false);
    ASSERT_TRUE(splash->isShowPrivacy());
    runAsync([&]() -> QCoro::Task<> { co_await splash->saveSpParamTask(); });
    EXPECT_FALSE(splash->isShowPrivacy());
    EXPECT_EQ(testRouter().location(), QStringLiteral("/notif_permit"));
    auth->local.reopen();
    EXPECT_EQ(auth->local.preferences->fetchSpParam(), QStringLiteral("false")) << "kept for the next start";

    // After the notification step the usual decision follows, and without a stored sign-in it ends
    // at "/auth".
    runAsync([&]() -> QCoro::Task<> { co_await splash->requestPermissionsTask(); });
    EXPECT_EQ(testRouter().location(), QStringLiteral("/auth"));
}

TEST_F(SplashStoreTest, TheSystemProbeAnswersForUnknownAndLocalNames) {
    // The real service is used here in place of the fake. Neither name depends on an outside host
    // being up, and the timeout bounds each answer.
    SystemConnectivityService system;
    // A name under the reserved ".invalid" domain never resolves; the answer must come, and be no.
    const bool resolved =
        await(system.resolves(QStringLiteral("vexil-probe.invalid"), std::chrono::milliseconds(3000)));
    EXPECT_FALSE(resolved);
    EXPECT_TRUE(await(system.resolves(QStringLiteral("localhost"), std::chrono::milliseconds(3000))));
}

} // namespace
