// The signed-in area's navigation: sidebar blocks, menu entries, the confirmation flags and the loads.
#include "MainStore.h"

#include "MainAreaFixtures.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// Holds one store with two recording loads on top of the shared navigation service. Member order
// matters: auth feeds service, and both service and steps have to exist before store, which is
// built last and destroyed first.
class MainStoreTest : public ::testing::Test {
protected:
    // The router comes from a function and not from a member, so each test first sends it back to
    // /home. The tests rely on the state this leaves: block home at position 0 and filled menus.
    void SetUp() override {
        testRouter().go(QStringLiteral("/home"), QVariant());
        store.updatePersonalMenuParameters();
        store.updateSettingsMenuParameters();
        store.updateSidebarParameters();
    }
    // Reads the data of the topmost entry. last() needs a non-empty list, which the go in SetUp
    // provides. A missing extra or key gives an empty value, which toBool reads as false.
    QVariantMap currentExtra() const {
        return testRouter().entries().last().toMap().value(QStringLiteral("extra")).toMap();
    }

    LocalAuth auth;
    // No API service is given; the repository chain rests on the preferences held in auth, which
    // is why auth is declared above.
    std::shared_ptr<MainService> service =
        std::make_shared<MainService>(std::make_shared<FetchIsAuthUseCase>(std::make_shared<AuthRepositoryImpl>(
            std::make_shared<AuthRemoteDataSource>(std::shared_ptr<AuthApiService>(), auth.local.preferences))));
    QStringList steps;
    MainStore store{service,
                    NavigationService::instance(),
                    {[this]() -> QCoro::Task<> {
                         // Recorded before the first suspension, so the name appears as soon as
                         // the load starts, even when its run is later replaced or ended.
                         steps << QStringLiteral("user");
                         // Makes this the slow load: 20 ms in which a test can call init or
                         // endInit while isInitLoading is still true.
                         co_await QCoro::sleepFor(std::chrono::milliseconds(20));
                     },
                     [this]() -> QCoro::Task<> {
                         steps << QStringLiteral("catalog");
                         co_return;
                     }}};
};

TEST_F(MainStoreTest, TheStartUpExtensionsGiveTheSignedInMenus) {
    using S = SettingsMenuItems;
    // The next test passes positions from this list: home 0, settings 1, personalSettings 2, vip
    // 3.
    EXPECT_EQ(store.sidebarItems(), (QList<SidebarItems>{SidebarItems::home, SidebarItems::settings,
                                                         SidebarItems::personalSettings, SidebarItems::vip}));
    EXPECT_EQ(store.settingsMenuItems(), (QList<S>{S::vip, S::settings, S::faq, S::contacts, S::support, S::about}));
    EXPECT_EQ(store.personalMenuItems(), (QList<S>{S::balance, S::refferals, S::account, S::exit}));
    EXPECT_EQ(store.settingsOpenMenu(), S::vip);
    EXPECT_EQ(store.personalSettingsOpenMenu(), S::balance);
    EXPECT_EQ(store.extraText(S::refferals), QStringLiteral("10%"));
    EXPECT_EQ(store.extraText(S::balance), QString()) << "no balance is known yet";
}

// vip shows why block and index are expected apart from the input: the call passes position 3, yet
// the store ends on block settings at index 1, whose page it shares.
TEST_F(MainStoreTest, SidebarChoicesOpenTheFirstEntryOfTheirBlock) {
    const struct {
        SidebarItems item;
        const char* location;
        SidebarItems openBlock;
        int index;
        bool isNotBackground;
    } cases[] = {
        {SidebarItems::vip, "/subscriptions_list", SidebarItems::settings, 1, true},
        {SidebarItems::personalSettings, "/balance", SidebarItems::personalSettings, 2, false},
        {SidebarItems::settings, "/subscriptions_list", SidebarItems::settings, 1, true},
        {SidebarItems::home, "/home", SidebarItems::home, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.location);
        // Raised again on each pass, since the navigation of the pass before has closed all three.
        store.setIsShowLogoutDialog(true);
        store.setIsShowDeleteAccountDialog(true);
        store.setIsShowSentFeedbackDialog(true);
        store.setNavigationBlock(c.item, int(store.sidebarItems().indexOf(c.item)));
        EXPECT_EQ(testRouter().location(), QString::fromLatin1(c.location));
        EXPECT_EQ(store.navigationOpenBlock(), c.openBlock);
        EXPECT_EQ(store.indexCurrentNavigationBlock(), c.index);
        EXPECT_EQ(currentExtra().value(QStringLiteral("isNotBackground")).toBool(), c.isNotBackground);
        EXPECT_FALSE(store.isShowLogoutDialog() || store.isShowDeleteAccountDialog() ||
                     store.isShowSentFeedbackDialog())
            << "every navigation closes the confirmations";
    }
}

TEST_F(MainStoreTest, TheBlockAndItsPositionChangeInOneStep) {
    QList<std::pair<SidebarItems, int>> seen;
    // The slot runs during the emission, so it records what an observer sees at that moment and
    // not the final state.
    QObject::connect(&store, &MainStore::navigationChanged, &store,
                     [&] { seen << std::pair(store.navigationOpenBlock(), store.indexCurrentNavigationBlock()); });
    // Starting from home at 0, a change made in two steps would show up as (personalSettings, 0)
    // or (home, 2).
    store.setNavigationBlock(SidebarItems::personalSettings, 2);
    ASSERT_FALSE(seen.isEmpty());
    for (const auto& [block, index] : seen)
        EXPECT_TRUE(block == SidebarItems::personalSettings && index == 2) << "an observer saw half a change";
}

TEST_F(MainStoreTest, LogOutAsksFirstAndStaysWhereItIs) {
    store.setPersonalSettingsNavigationMenu(SettingsMenuItems::account);
    ASSERT_EQ(testRouter().location(), QStringLiteral("/account"));
    // Passed as an int, the way QML does it. exit raises the flag instead of opening a page, so
    // the location and the open entry both stay on account.
    store.setPersonalSettingsNavigationMenu(int(SettingsMenuItems::exit));
    EXPECT_TRUE(store.isShowLogoutDialog());
    EXPECT_EQ(testRouter().location(), QStringLiteral("/account"));
    EXPECT_EQ(store.personalSettingsOpenMenu(), SettingsMenuItems::account);
    store.setIsShowLogoutDialog();
    EXPECT_FALSE(store.isShowLogoutDialog()) << "without a value the flag flips";
}

TEST_F(MainStoreTest, EntriesFromQmlAreCheckedAndOnlyRoutedOnesAreAvailable) {
    store.setSettingsNavigationMenu(int(SettingsMenuItems::faq));
    EXPECT_EQ(testRouter().location(), QStringLiteral("/faq"));
    // Neither 99 nor -1 names an entry, so both calls must leave the /faq page opened just before
    // in place.
    store.setSettingsNavigationMenu(99);
    store.setNavigationBlock(-1, 0);
    EXPECT_EQ(testRouter().location(), QStringLiteral("/faq")) << "out-of-range values are ignored";
    // Being listed is not enough: contacts stands in the settings menu and is still unavailable.
    // exit counts as available although it leads to a dialog and not to a page.
    EXPECT_TRUE(store.isAvailable(int(SettingsMenuItems::faq)));
    EXPECT_FALSE(store.isAvailable(int(SettingsMenuItems::contacts))) << "no page for it in this router";
    EXPECT_TRUE(store.isAvailable(int(SettingsMenuItems::exit)));
}

TEST_F(MainStoreTest, EveryEntryLoadsAgainAndReplacesARunUnderWay) {
    store.init();
    store.init(); // the area entered again (another account, say) before the first load ended
    EXPECT_TRUE(store.isInitLoading());
    ASSERT_TRUE(waitUntil([&] { return !store.isInitLoading(); }));
    // Every run starts all its loads at once; the replaced run's end does not end the wait for the new one.
    EXPECT_EQ(steps, (QStringList{QStringLiteral("user"), QStringLiteral("catalog"), QStringLiteral("user"),
                                  QStringLiteral("catalog")}));
    // A finished load is not remembered: entering a third time runs both loads again, two more
    // steps on top of the four.
    store.init();
    ASSERT_TRUE(waitUntil([&] { return !store.isInitLoading(); }));
    EXPECT_EQ(steps.size(), 6);
}

TEST_F(MainStoreTest, ASignOutEndsTheLoadUnderWay) {
    store.init();
    EXPECT_EQ(steps, (QStringList{QStringLiteral("user"), QStringLiteral("catalog")})) << "all loads start at once";
    // Created after init, so the change to loading is not counted; the one signal expected comes
    // from endInit.
    QSignalSpy loading(&store, &MainStore::isInitLoadingChanged);
    store.endInit(); // signed out while the slow load runs
    EXPECT_FALSE(store.isInitLoading());
    // The condition is never true, so this only runs the event loop for 100 ms, well past the 20
    // ms of the slow load, and gives the ended run time to report if it still would.
    waitUntil([] { return false; }, std::chrono::milliseconds(100));
    EXPECT_EQ(loading.size(), 1) << "the ended run changes nothing when its loads finish";
    EXPECT_EQ(steps.size(), 2);
}

TEST_F(MainStoreTest, TheLoadsRunAtTheSameTime) {
    int running = 0, most = 0;
    const auto slow = [&]() -> QCoro::Task<> {
        // Counted before the suspension: loads run one after another would leave most at 1, three
        // overlapping ones bring it to 3.
        most = std::max(most, ++running);
        co_await QCoro::sleepFor(std::chrono::milliseconds(50));
        --running;
    };
    MainStore parallel{service, NavigationService::instance(), {slow, slow, slow}};
    parallel.init();
    // The loads hold references to running and most, so waiting for their end also keeps these
    // locals alive long enough.
    ASSERT_TRUE(waitUntil([&] { return !parallel.isInitLoading(); }));
    EXPECT_EQ(most, 3) << "one load waited for another";
}

TEST_F(MainStoreTest, AFailingLoadDoesNotLeaveTheAreaLoading) {
    // Throws after a suspension, so the error arises when init has already returned and its caller
    // can no longer catch it. The loading flag must clear all the same.
    MainStore failing{service, NavigationService::instance(), {[]() -> QCoro::Task<> {
                          co_await QCoro::sleepFor(std::chrono::milliseconds(5));
                          throw std::runtime_error("backend gone");
                      }}};
    failing.init();
    ASSERT_TRUE(waitUntil([&] { return !failing.isInitLoading(); }));
}

TEST_F(MainStoreTest, PrintsItsNavigationState) {
    // The state right after SetUp. The parts are joined by a comma and a line break, with neither
    // after the last.
    EXPECT_EQ(store.toString(), QStringLiteral("navigationOpenBlock: home,\nsettingsOpenMenu: vip,\n"
                                               "personalSettingsOpenMenu: balance,\nindexCurrentNavigationBlock: 0,\n"
                                               "isAuth: false"));
}

} // namespace
