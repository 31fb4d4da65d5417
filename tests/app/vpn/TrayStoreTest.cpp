// The tray: icon, tooltip and menu per connection state and language, what its clicks do, and the desktop's
// tray icon underneath.
#include "TrayStore.h"
#include "LocaleRepositoryImpl.h"
#include "LocaleService.h"
#include "SystemTrayService.h"
#include "VpnService.h"
#include "VpnStatusSource.h"
#include "WindowService.h"

#include "AsyncTest.h"
#include "FakeTrayService.h"
#include "TestPreferences.h"

#include <QGuiApplication>
#include <QMenu>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

const QString connectedIcon = QStringLiteral(":/assets/icons/tray_icon_connected.ico");
const QString disconnectedIcon = QStringLiteral(":/assets/icons/tray_icon_disconnected.ico");

// A connection state and tunnel condition the test sets.
class TestStatus : public VpnStatusSource {
public:
    VPNStatus vpnStatus() const override { return value; }
    TunnelCondition tunnelCondition() const override { return condition; }
    // Stores the value before the signal goes out, because listeners read it back through
    // vpnStatus() while the signal is being handled.
    void set(VPNStatus status) {
        value = status;
        Q_EMIT vpnStatusChanged();
    }
    void set(TunnelCondition next) {
        condition = next;
        Q_EMIT tunnelConditionChanged();
    }
    // Public so that a test can change the state and the condition without a signal and then emit
    // the signals itself, in the order it wants.
    VPNStatus value = VPNStatus::disconnected;
    TunnelCondition condition = TunnelCondition::normal;
};

// The real window service, noting what it is asked: the offscreen platform un-minimizes a window on show()
// by itself, so only the calls tell whether a minimized window is restored first.
class RecordingWindowService : public WindowService {
public:
    using WindowService::WindowService;
    // Each override notes the call and then forwards it, so the list gives the order of the calls
    // while the real window still changes.
    void show() override {
        calls << QStringLiteral("show");
        WindowService::show();
    }
    void focus() override {
        calls << QStringLiteral("focus");
        WindowService::focus();
    }
    void restore() override {
        calls << QStringLiteral("restore");
        WindowService::restore();
    }
    QStringList calls;
};

// Works on its own copy and clears the ids, which are new after every rebuild and would make equal
// menus compare as different.
QList<TrayMenuItem> withoutIds(QList<TrayMenuItem> items) {
    for (auto& item : items)
        item.id = 0;
    return items;
}

// The expected menu, with ids left at their default. Tests rely on the positions: 0 is the
// disabled status line, 1 and 3 are separators, 2 is "show" and 4 is "quit". Only the last two
// carry a key, which stays the same in both languages while the label changes.
QList<TrayMenuItem> menuOf(const QString& statusLine, const QString& open, const QString& quit) {
    using Kind = TrayMenuItem::Kind;
    return {{Kind::normal, {}, statusLine, false},
            {Kind::separator, {}, {}, false},
            {Kind::normal, QStringLiteral("show"), open, true},
            {Kind::separator, {}, {}, false},
            {Kind::normal, QStringLiteral("quit"), quit, true}};
}

// The language service over real preferences, a real window behind the window service, a fake tray.
class TrayStoreTest : public ::testing::Test {
protected:
    // The locale service is built here over the repository, which needs the preferences in local.
    // Both use cases share one repository, so what one stores the other can fetch.
    TrayStoreTest() {
        auto repository =
            std::make_shared<LocaleRepositoryImpl>(std::make_shared<MainRemoteDataSource>(nullptr, local.preferences));
        locale = std::make_shared<LocaleService>(std::make_shared<AppUseCases>(
            AppUseCases{.fetchLocalizationUseCase = std::make_shared<FetchLocalizationUseCase>(repository),
                        .updateLocalizationUseCase = std::make_shared<UpdateLocalizationUseCase>(repository)}));
        windowService->ensureInitialized();
        windowService->setPreventClose(true);
    }
    // The quit test has already destroyed the window; the QPointer is then null and the delete
    // does nothing. In the other tests the window goes here, before the members are destroyed.
    ~TrayStoreTest() override { delete window.data(); }

    // Waits until the change has finished, storing included. The test of the immediate menu change
    // calls the service directly instead.
    void setLanguage(LanguageFlags language) { await(locale->changeLocalization(language)); }
    // Looks the id up in the menu the tray holds now, so it must be called again after a rebuild.
    // An unknown key gives 0, an id that the click test expects to do nothing.
    int idOf(const QString& key) const {
        for (const auto& item : tray->menu)
            if (item.key == key)
                return item.id;
        return 0;
    }
    // Focus and window state arrive through the event loop, so callers poll this with waitUntil.
    // The first check covers a window that has been destroyed.
    bool windowIsShownAndFocused() const {
        return window && window->isVisible() && window->windowState() == Qt::WindowNoState &&
               QGuiApplication::focusWindow() == window;
    }

    TestPreferences local;
    std::shared_ptr<LocaleService> locale;
    std::shared_ptr<TestStatus> status = std::make_shared<TestStatus>();
    std::shared_ptr<FakeTrayService> tray = std::make_shared<FakeTrayService>();
    // Must stay above windowService, whose initializer takes this pointer: members are initialized
    // in the order of their declaration. The QPointer turns null by itself when the window is
    // destroyed.
    QPointer<QWindow> window = new QWindow;
    std::shared_ptr<RecordingWindowService> windowService = std::make_shared<RecordingWindowService>(window);
};

TEST_F(TrayStoreTest, IconAndMenuFollowEveryStateInBothLanguages) {
    TrayStore store(status, locale, tray, windowService);
    store.init();
    const struct {
        LanguageFlags language;
        VPNStatus status;
        QString icon;
        QList<TrayMenuItem> menu;
    } cases[] = {
        {LanguageFlags::english, VPNStatus::connected, connectedIcon, menuOf("VPN: Connected", "Open app", "Quit")},
        {LanguageFlags::english, VPNStatus::connecting, disconnectedIcon,
         menuOf("VPN: Connecting...", "Open app", "Quit")},
        {LanguageFlags::english, VPNStatus::disconnecting, disconnectedIcon,
         menuOf("VPN: Disconnecting", "Open app", "Quit")},
        {LanguageFlags::english, VPNStatus::disconnected, disconnectedIcon,
         menuOf("VPN: Not connected", "Open app", "Quit")},
        {LanguageFlags::english, VPNStatus::error, disconnectedIcon, menuOf("VPN: Error", "Open app", "Quit")},
        {LanguageFlags::russia, VPNStatus::connected, connectedIcon,
         menuOf("VPN: Подключено", "Открыть приложение", "Выйти")},
        {LanguageFlags::russia, VPNStatus::connecting, disconnectedIcon,
         menuOf("VPN: Идет подключение...", "Открыть приложение", "Выйти")},
        {LanguageFlags::russia, VPNStatus::disconnecting, disconnectedIcon,
         menuOf("VPN: Отключение", "Открыть приложение", "Выйти")},
        {LanguageFlags::russia, VPNStatus::disconnected, disconnectedIcon,
         menuOf("VPN: Не подключено", "Открыть приложение", "Выйти")},
        {LanguageFlags::russia, VPNStatus::error, disconnectedIcon,
         menuOf("VPN: Ошибка", "Открыть приложение", "Выйти")},
    };
    // One store lives through all the rows, so each row is also a change from the one before it.
    // Row five to row six, for example, goes from an error in English to connected in Russian, and
    // nothing of the old language or icon may remain.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.menu.value(0).label.toStdString());
        setLanguage(c.language);
        status->set(c.status);
        EXPECT_EQ(tray->icon, c.icon);
        EXPECT_EQ(tray->toolTip, "VexilVpn");
        EXPECT_EQ(withoutIds(tray->menu), c.menu);
    }
}

// A condition changes the words only of the state it belongs to; the icon follows the state alone.
TEST_F(TrayStoreTest, TheTunnelsConditionIsToldInTheMenuAndTooltipInBothLanguages) {
    TrayStore store(status, locale, tray, windowService);
    store.init();
    const struct {
        LanguageFlags language;
        VPNStatus status;
        // noTraffic belongs to connected; reconnecting and blocked belong to connecting. With a
        // matching pair the same words follow "VexilVpn: " in the tooltip and "VPN: " in the menu.
        // Otherwise the tooltip is the bare name and the menu shows the state's usual word.
        TunnelCondition condition;
        QString icon;
        QString toolTip;
        QString statusLine;
    } cases[] = {
        {LanguageFlags::english, VPNStatus::connected, TunnelCondition::noTraffic, connectedIcon,
         "VexilVpn: Connected, no traffic", "VPN: Connected, no traffic"},
        {LanguageFlags::english, VPNStatus::connecting, TunnelCondition::reconnecting, disconnectedIcon,
         "VexilVpn: Reconnecting…", "VPN: Reconnecting…"},
        {LanguageFlags::english, VPNStatus::connecting, TunnelCondition::blocked, disconnectedIcon,
         "VexilVpn: Blocked until reconnected", "VPN: Blocked until reconnected"},
        {LanguageFlags::russia, VPNStatus::connected, TunnelCondition::noTraffic, connectedIcon,
         "VexilVpn: Подключено, нет трафика", "VPN: Подключено, нет трафика"},
        {LanguageFlags::russia, VPNStatus::connecting, TunnelCondition::reconnecting, disconnectedIcon,
         "VexilVpn: Переподключение…", "VPN: Переподключение…"},
        {LanguageFlags::russia, VPNStatus::connecting, TunnelCondition::blocked, disconnectedIcon,
         "VexilVpn: Заблокировано до переподключения", "VPN: Заблокировано до переподключения"},
        // Back to normal: the state's own word and the plain tooltip.
        {LanguageFlags::english, VPNStatus::connected, TunnelCondition::normal, connectedIcon, "VexilVpn",
         "VPN: Connected"},
        // A condition that does not belong to the state is not shown.
        {LanguageFlags::english, VPNStatus::disconnected, TunnelCondition::blocked, disconnectedIcon, "VexilVpn",
         "VPN: Not connected"},
        {LanguageFlags::english, VPNStatus::disconnecting, TunnelCondition::reconnecting, disconnectedIcon, "VexilVpn",
         "VPN: Disconnecting"},
        {LanguageFlags::english, VPNStatus::connected, TunnelCondition::reconnecting, connectedIcon, "VexilVpn",
         "VPN: Connected"},
        {LanguageFlags::russia, VPNStatus::connecting, TunnelCondition::noTraffic, disconnectedIcon, "VexilVpn",
         "VPN: Идет подключение..."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.statusLine.toStdString() + " / " + c.toolTip.toStdString());
        setLanguage(c.language);
        // The condition of the previous row still holds at this point. In the second row the store
        // first sees connecting together with noTraffic, and the expected text is due only after
        // the next line has set reconnecting.
        status->set(c.status);
        status->set(c.condition); // a change of the condition alone redraws the tray
        EXPECT_EQ(tray->icon, c.icon);
        EXPECT_EQ(tray->toolTip, c.toolTip);
        const bool russian = c.language == LanguageFlags::russia;
        EXPECT_EQ(withoutIds(tray->menu),
                  menuOf(c.statusLine, russian ? "Открыть приложение" : "Open app", russian ? "Выйти" : "Quit"));
    }
}

// The service changes state and condition in one action and then tells both: the menu is rebuilt once, so an
// open menu is not replaced by an identical one.
TEST_F(TrayStoreTest, AStateAndConditionChangedTogetherRedrawTheTrayOnce) {
    // Written without a signal, before the store exists, so that init() finds the connection
    // already up.
    status->value = VPNStatus::connected;
    TrayStore store(status, locale, tray, windowService);
    store.init();
    // Drops what init() drew, so that the list holds just the redraws that follow.
    tray->statusLines.clear();
    status->value = VPNStatus::connecting;
    status->condition = TunnelCondition::reconnecting;
    // Both values are already new when the first signal arrives, so that one redraws the tray and
    // the second finds nothing left to change. Had the fields been set through set(), the store
    // would have seen a half-changed pair in between.
    Q_EMIT status->vpnStatusChanged();
    Q_EMIT status->tunnelConditionChanged();
    EXPECT_EQ(tray->statusLines, QStringList({"VPN: Reconnecting…"}));
    const int menuId = tray->menu.value(0).id;

    status->value = VPNStatus::connected;
    status->condition = TunnelCondition::normal;
    // The signals come in the opposite order this time: the single redraw must not depend on which
    // of them is first.
    Q_EMIT status->tunnelConditionChanged();
    Q_EMIT status->vpnStatusChanged();
    EXPECT_EQ(tray->statusLines, QStringList({"VPN: Reconnecting…", "VPN: Connected"}));
    EXPECT_NE(tray->menu.value(0).id, menuId) << "a changed menu is built anew";
    EXPECT_EQ(tray->icon, connectedIcon);
    EXPECT_EQ(tray->toolTip, "VexilVpn");
}

TEST_F(TrayStoreTest, ALanguageSwitchWhileConnectedRebuildsTheMenuAtOnce) {
    status->value = VPNStatus::connected;
    TrayStore store(status, locale, tray, windowService);
    store.init(); // draws the state it finds
    EXPECT_EQ(tray->icon, connectedIcon);
    EXPECT_EQ(withoutIds(tray->menu), menuOf("VPN: Connected", "Open app", "Quit"));

    // The menu changes with the switch itself, not after the choice has been stored.
    auto stored = locale->changeLocalization(LanguageFlags::russia);
    // Checked before the future is awaited; waiting first would also pass if the menu changed only
    // after the choice had been stored.
    EXPECT_EQ(withoutIds(tray->menu), menuOf("VPN: Подключено", "Открыть приложение", "Выйти"));
    EXPECT_EQ(tray->icon, connectedIcon);
    // Lets the storing finish while the preferences and services of the fixture are still alive.
    await(std::move(stored));
}

TEST_F(TrayStoreTest, OnlyTheOpenAndQuitItemsOfTheCurrentMenuAct) {
    TrayStore store(status, locale, tray, windowService);
    store.init();
    // A copy, because the change of state below replaces the menu that the tray holds.
    const auto first = tray->menu;
    status->set(VPNStatus::connecting);
    const auto current = tray->menu;
    for (const auto& old : first)
        for (const auto& item : current)
            EXPECT_NE(old.id, item.id) << "every rebuild gives fresh ids";

    // The status line, the separators, and any item of an earlier menu, "quit" included.
    QList<int> inert{current[0].id, current[1].id, current[3].id, 0, -1};
    for (const auto& old : first)
        inert << old.id;
    for (int id : inert) {
        SCOPED_TRACE(id);
        Q_EMIT tray->menuItemClicked(id);
        // An object given to deleteLater() dies only when its DeferredDelete event is handled.
        // Sending those events now makes a wrongly accepted "quit" show in this round, with its id
        // in the trace.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Asserted rather than expected, since the next line dereferences the window.
        ASSERT_TRUE(window);
        EXPECT_FALSE(window->isVisible());
    }

    Q_EMIT tray->menuItemClicked(idOf(QStringLiteral("show")));
    EXPECT_TRUE(waitUntil([&] { return windowIsShownAndFocused(); }));

    Q_EMIT tray->menuItemClicked(idOf(QStringLiteral("quit")));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The QPointer turns null once the window is really gone, so this tells destruction from mere
    // hiding.
    EXPECT_TRUE(window.isNull()) << "quitting destroys the window, which ends the program";
}

TEST_F(TrayStoreTest, IconClicksBringTheWindowBackOrOpenTheMenuUntilDisposed) {
    TrayStore store(status, locale, tray, windowService);
    store.init();
    const struct {
        // The QWindow method that puts the window away before the press. A minimized window must
        // be restored before it is shown; a hidden one needs no restore, and an extra call would
        // fail the comparison.
        void (QWindow::*before)();
        QStringList calls;
    } presses[] = {{&QWindow::showMinimized, {"restore", "show", "focus"}}, {&QWindow::hide, {"show", "focus"}}};
    for (const auto& press : presses) {
        SCOPED_TRACE(press.calls.join(' ').toStdString());
        (window->*press.before)();
        // Forgets the calls of the previous round, so that the comparison covers this press alone.
        windowService->calls.clear();
        Q_EMIT tray->leftButtonPressed();
        // The calls are made while the signal is being emitted and can be compared at once; their
        // effect on the window takes the event loop and is waited for below.
        EXPECT_EQ(windowService->calls, press.calls);
        EXPECT_TRUE(waitUntil([&] { return windowIsShownAndFocused(); }));
    }

    // A real click is a press followed by a release. Both are sent, because reacting to each of
    // them would open the menu twice.
    Q_EMIT tray->rightButtonPressed();
    Q_EMIT tray->buttonReleased();
    EXPECT_EQ(tray->popUps, 1) << "a right click opens the menu exactly once";

    // The window is hidden first so that a click still handled after dispose() would bring it back
    // into view and be noticed.
    window->hide();
    store.dispose();
    Q_EMIT tray->leftButtonPressed();
    Q_EMIT tray->rightButtonPressed();
    Q_EMIT tray->menuItemClicked(idOf(QStringLiteral("show")));
    // A store still listening would switch to the connected icon here; the disconnected one must
    // stay.
    status->set(VPNStatus::connected);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(tray->popUps, 1);
    EXPECT_EQ(tray->icon, disconnectedIcon);
}

// The program's source: VpnService itself, which needs neither cores nor backend to disconnect.
TEST_F(TrayStoreTest, FollowsTheVpnServiceThroughADisconnect) {
    QTemporaryDir cores;
    VpnService::Options options;
    // The folder is empty, so the service has no core to find there, and the use cases passed
    // below are default-made. Disconnecting must manage without either.
    options.coreFolder = cores.path();
    auto service = std::make_shared<VpnService>(std::make_shared<AppUseCases>(), options);
    TrayStore store(VpnStatusSource::of(service), locale, tray, windowService);
    store.init();
    // Removes the line drawn by init(), so the comparison below covers the disconnect alone,
    // passing state included.
    tray->statusLines.clear();
    await(service->disconnectRequest());
    EXPECT_EQ(tray->statusLines, QStringList({"VPN: Disconnecting", "VPN: Not connected"}));
}

TEST(SystemTrayServiceTest, ReportsTheIconsClicksAndOpensItsMenuOnlyWhenAsked) {
    SystemTrayService service;
    for (const QString& icon : {connectedIcon, disconnectedIcon}) {
        service.setIcon(icon);
        // An icon built from a path that cannot be read still gives a QIcon, so a pixmap is
        // requested to prove that the resource loads and decodes.
        EXPECT_FALSE(service.icon().icon().pixmap(16, 16).isNull()) << icon.toStdString();
    }
    service.setToolTip(QStringLiteral("VexilVpn"));
    EXPECT_EQ(service.icon().toolTip(), "VexilVpn");

    // The returned list is used for the rest of the test because it carries the ids that the
    // service gave the items; the list passed in has none.
    const auto items = service.setContextMenu(menuOf("VPN: Error", "Open app", "Quit"));
    // Never handed to QSystemTrayIcon, which would open it by itself on a right click as well.
    EXPECT_EQ(service.icon().contextMenu(), nullptr);
    const auto actions = service.menu().actions();
    // Asserted because the loop, and the trigger after it, index both lists by the same position.
    ASSERT_EQ(actions.size(), items.size());
    for (qsizetype i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(actions[i]->isSeparator(), items[i].kind == TrayMenuItem::Kind::separator);
        EXPECT_EQ(actions[i]->text(), items[i].label);
        EXPECT_EQ(actions[i]->isEnabled(), items[i].enabled);
    }
    QSignalSpy clicked(&service, &TrayService::menuItemClicked);
    // Position 2 is "Open app". Its click must come out as the id handed back above, which is how
    // a listener tells the items apart.
    actions[2]->trigger();
    ASSERT_EQ(clicked.size(), 1);
    EXPECT_EQ(clicked[0][0].toInt(), items[2].id);

    // A single click and a request for the context menu are reported, one signal each. Double and
    // middle clicks must raise neither.
    const struct {
        QSystemTrayIcon::ActivationReason reason;
        bool left;
        bool right;
    } reasons[] = {{QSystemTrayIcon::Trigger, true, false},
                   {QSystemTrayIcon::Context, false, true},
                   {QSystemTrayIcon::DoubleClick, false, false},
                   {QSystemTrayIcon::MiddleClick, false, false}};
    for (const auto& r : reasons) {
        SCOPED_TRACE(r.reason);
        // New spies in every round start empty, so a signal from an earlier reason cannot count
        // for this one.
        QSignalSpy left(&service, &TrayService::leftButtonPressed);
        QSignalSpy right(&service, &TrayService::rightButtonPressed);
        // Emits the icon's own signal, so the mapping is tested without a desktop that delivers
        // real clicks.
        Q_EMIT service.icon().activated(r.reason);
        EXPECT_EQ(!left.isEmpty(), r.left);
        EXPECT_EQ(!right.isEmpty(), r.right);
    }
    // The Context reason was among those just sent, so this shows that the service reports a right
    // click without opening the menu; that waits for popUpContextMenu().
    EXPECT_FALSE(service.menu().isVisible());
    service.popUpContextMenu();
    EXPECT_TRUE(service.menu().isVisible());
    service.menu().hide();
}

} // namespace
