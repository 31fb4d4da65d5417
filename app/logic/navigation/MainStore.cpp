/*
 * Turns menu choices into state and navigation: a choice closes the confirmations, is recorded in
 * MainService and then sent to NavigationService as a path. The open entries live in the service,
 * while the dialog flags, menu lists and loading flag live here. Numbers from QML are
 * range-checked before they reach the typed setters. Entering the area also starts its loads, with
 * a run counter deciding which run may clear the loading flag.
 */
#include "MainStore.h"

#include "Launch.h"
#include "Log.h"
#include "NavigationService.h"
#include "ServiceLocator.h"

#include <QJSEngine>
#include <QPointer>

#include <optional>

// `navigation` is kept by reference and must outlive the store.
MainStore::MainStore(std::shared_ptr<MainService> service, NavigationService& navigation,
                     std::vector<InitStep> initSteps)
    : m_service(std::move(service))
    , m_navigation(navigation)
    , m_initSteps(std::move(initSteps)) {
    // The store reads the service's values, so its observers follow every change of them.
    for (auto signal : {&MainService::isAuthChanged, &MainService::navigationBlockChanged,
                        &MainService::settingsOpenMenuChanged, &MainService::personalSettingsOpenMenuChanged})
        connect(m_service.get(), signal, this, &MainStore::navigationChanged);
}

MainStore* MainStore::create(QQmlEngine*, QJSEngine*) {
    // A view without the application layer (a test, a preview) gets no store, not an abort.
    auto* store = ServiceLocator::instance().find<MainStore>().get();
    if (!store) {
        qWarning("MainStore: not registered; screens that need it stay empty");
        return nullptr;
    }
    // The engine would otherwise take ownership of an object returned by a singleton factory and
    // delete it along with itself.
    QJSEngine::setObjectOwnership(store, QJSEngine::CppOwnership);
    return store;
}

void MainStore::clearDialogs() {
    Action action(*this);
    assign(m_isShowLogoutDialog, false, &MainStore::isShowLogoutDialogChanged);
    assign(m_isShowDeleteAccountDialog, false, &MainStore::isShowDeleteAccountDialogChanged);
    assign(m_isShowSentFeedbackDialog, false, &MainStore::isShowSentFeedbackDialogChanged);
}

void MainStore::setNavigationBlock(SidebarItems item, int index) {
    clearDialogs();
    switch (item) {
    case SidebarItems::home: {
        m_service->setNavigationBlock(SidebarItems::home, index);
        QVariantMap extra;
        extra.insert(QStringLiteral("isNotBackground"), true);
        m_navigation.go(QStringLiteral("/home"), extra);
        break;
    }
    case SidebarItems::settings:
        m_service->setNavigationBlock(SidebarItems::settings, index);
        // With no openable entry the block still shows as open, but the path stays where it was.
        if (const auto first = firstOpenable(m_settingsMenuItems))
            setSettingsNavigationMenu(*first);
        break;
    case SidebarItems::personalSettings:
        m_service->setNavigationBlock(SidebarItems::personalSettings, index);
        if (const auto first = firstOpenable(m_personalMenuItems))
            setPersonalSettingsNavigationMenu(*first);
        break;
    case SidebarItems::vip:
        // The plans live in the settings column, so that block shows as open.
        m_service->setNavigationBlock(SidebarItems::settings, 1);
        // `index` is not used for this block: 1 is the place of `settings` in m_sidebarItems. The
        // plans come up here because updateSettingsMenuParameters() puts `vip` at the head of the
        // column; without that the first openable entry is a different one.
        if (const auto first = firstOpenable(m_settingsMenuItems))
            setSettingsNavigationMenu(*first);
        break;
    }
}

void MainStore::setSettingsNavigationMenu(SettingsMenuItems item) {
    clearDialogs();
    m_service->setSettingsNavigationMenu(item);
    QVariantMap extra;
    extra.insert(QStringLiteral("isNotBackground"), item == SettingsMenuItems::vip);
    m_navigation.go(Menu::pathOf(item), extra);
}

void MainStore::setPersonalSettingsNavigationMenu(SettingsMenuItems item) {
    clearDialogs();
    // clearDialogs() has to run before this, or it would close the confirmation being opened. The
    // service is not told, so the entry open until now stays marked.
    if (item == SettingsMenuItems::exit) { // asks first; the path stays
        setIsShowLogoutDialog(true);
        return;
    }
    m_service->setPersonalSettingsNavigationMenu(item);
    m_navigation.go(Menu::pathOf(item), QVariant());
}

void MainStore::setIsShowLogoutDialog() { setIsShowLogoutDialog(!m_isShowLogoutDialog); }
void MainStore::setIsShowLogoutDialog(bool value) {
    Action action(*this);
    assign(m_isShowLogoutDialog, value, &MainStore::isShowLogoutDialogChanged);
}
void MainStore::setIsShowDeleteAccountDialog() { setIsShowDeleteAccountDialog(!m_isShowDeleteAccountDialog); }
void MainStore::setIsShowDeleteAccountDialog(bool value) {
    Action action(*this);
    assign(m_isShowDeleteAccountDialog, value, &MainStore::isShowDeleteAccountDialogChanged);
}
void MainStore::setIsShowSentFeedbackDialog() { setIsShowSentFeedbackDialog(!m_isShowSentFeedbackDialog); }
void MainStore::setIsShowSentFeedbackDialog(bool value) {
    Action action(*this);
    assign(m_isShowSentFeedbackDialog, value, &MainStore::isShowSentFeedbackDialogChanged);
}

namespace {
// Relies on the enumeration being contiguous with `home` first and `vip` last: 0 to 3 pass, -1 and
// 4 do not. A value added after `vip` would be refused until this bound moves.
std::optional<SidebarItems> sidebarItem(int value) {
    if (value < int(SidebarItems::home) || value > int(SidebarItems::vip))
        return std::nullopt;
    return SidebarItems(value);
}
// The same rule with `vip` first and `exit` last, so 0 to 9 pass.
std::optional<SettingsMenuItems> menuItem(int value) {
    if (value < int(SettingsMenuItems::vip) || value > int(SettingsMenuItems::exit))
        return std::nullopt;
    return SettingsMenuItems(value);
}
} // namespace

// The numbers come from the enumerations in Menu, which must keep the same order as those in
// MenuItems.
void MainStore::setNavigationBlock(int item, int index) {
    if (const auto value = sidebarItem(item))
        setNavigationBlock(*value, index);
}
void MainStore::setSettingsNavigationMenu(int item) {
    if (const auto value = menuItem(item))
        setSettingsNavigationMenu(*value);
}
void MainStore::setPersonalSettingsNavigationMenu(int item) {
    if (const auto value = menuItem(item))
        setPersonalSettingsNavigationMenu(*value);
}
QString MainStore::extraText(int item) const {
    const auto value = menuItem(item);
    return value ? extraText(*value) : QString();
}

// The first entry of a column whose page this build has; a column opens on it rather than on nothing.
std::optional<SettingsMenuItems> MainStore::firstOpenable(const QList<SettingsMenuItems>& items) const {
    // `exit` is skipped by name because isAvailable() accepts it although it has no page. List
    // order decides: if "/refferals" has no route, the initial personal column opens on `account`.
    for (const SettingsMenuItems item : items)
        if (item != SettingsMenuItems::exit && isAvailable(int(item)))
            return item;
    return std::nullopt;
}

bool MainStore::isAvailable(int item) const {
    const auto value = menuItem(item);
    if (!value)
        return false;
    if (*value == SettingsMenuItems::exit)
        return true;
    // Until a router is set, no entry with a page counts as available.
    const Router* router = m_navigation.router();
    return router && router->hasRoute(Menu::pathOf(*value));
}

QString MainStore::extraText(SettingsMenuItems item) const {
    if (item == SettingsMenuItems::refferals)
        return QStringLiteral("10%");
    if (item == SettingsMenuItems::balance)
        return m_balanceText;
    return {};
}

// extraText() is a plain call without a signal of its own, so menusChanged() is what tells views
// to ask again. An equal text is dropped to spare them that.
void MainStore::setBalanceText(const QString& text) {
    if (m_balanceText == text)
        return;
    m_balanceText = text;
    Q_EMIT menusChanged();
}

void MainStore::init() { launch(initTask()); }

QCoro::Task<> MainStore::initTask() {
    // Every entry into the area loads again (another account may have signed in since); a run that a newer
    // one has replaced stops at its next step.
    const int run = ++m_initRun;
    QPointer<MainStore> self(this);
    {
        // The braces end the Action before the first suspension; held longer, it could outlive the
        // store it refers to.
        Action action(*this);
        assign(m_isInitLoading, true, &MainStore::isInitLoadingChanged);
    }
    // A step that is a lambda coroutine reads its captures from the function object, so this copy
    // must also outlive `loads`; being declared first, it is destroyed last.
    const auto steps = m_initSteps; // kept here: the store may go while a step runs
    // The loads are independent of each other: all are on their way at once, so a slow backend is waited for
    // once rather than once per load. Each one drops what it brings for an account that has left.
    std::vector<QCoro::Task<>> loads;
    loads.reserve(steps.size());
    for (const auto& step : steps) {
        // A QCoro task starts running when it is called. This catches what a step throws before it
        // returns a task; an exception inside the coroutine surfaces at the co_await below. Either
        // way the remaining loads go on.
        try {
            loads.push_back(step());
        } catch (const std::exception& error) {
            Log::e(QStringLiteral("a load of the signed-in area could not start"), QStringLiteral("MainStore"),
                   QString::fromUtf8(error.what()));
        }
    }
    // Awaiting in order does not add the times up: loads of 2, 3 and 1 seconds finish after about
    // 3, not 6.
    for (QCoro::Task<>& load : loads) {
        try {
            co_await std::move(load);
        } catch (const std::exception& error) {
            Log::e(QStringLiteral("a load of the signed-in area failed"), QStringLiteral("MainStore"),
                   QString::fromUtf8(error.what()));
        }
    }
    // `self` is tested first because m_initRun is itself a member and cannot be read once the
    // store is gone.
    if (!self || run != m_initRun)
        co_return;
    Action action(*this);
    assign(m_isInitLoading, false, &MainStore::isInitLoadingChanged);
}

void MainStore::endInit() {
    // Makes a run still waiting out of date, so it cannot touch the flag when it resumes, even if
    // a new entry has set it again.
    ++m_initRun;
    Action action(*this);
    assign(m_isInitLoading, false, &MainStore::isInitLoadingChanged);
}

// Each call prepends another entry, so call it once. The service is set directly, which marks
// `balance` as open without navigating or closing dialogs.
void MainStore::updatePersonalMenuParameters() {
    m_personalMenuItems.prepend(SettingsMenuItems::balance);
    m_service->setPersonalSettingsNavigationMenu(SettingsMenuItems::balance);
    Q_EMIT menusChanged();
}

void MainStore::updateSettingsMenuParameters() {
    m_settingsMenuItems.prepend(SettingsMenuItems::vip);
    m_service->setSettingsNavigationMenu(SettingsMenuItems::vip);
    Q_EMIT menusChanged();
}

void MainStore::updateSidebarParameters() {
    // Appended, so the positions 0 to 2 of the existing blocks hold, including the 1 used for
    // `vip` in setNavigationBlock().
    m_sidebarItems.append(SidebarItems::vip);
    Q_EMIT menusChanged();
}

namespace {
template <class T> QVariantList toVariants(const QList<T>& items) {
    QVariantList list;
    for (T item : items)
        list << int(item);
    return list;
}
QString flag(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }
} // namespace

QVariantList MainStore::settingsMenuItemsForQml() const { return toVariants(m_settingsMenuItems); }
QVariantList MainStore::personalMenuItemsForQml() const { return toVariants(m_personalMenuItems); }
QVariantList MainStore::sidebarItemsForQml() const { return toVariants(m_sidebarItems); }

QString MainStore::toString() const {
    // One arg() call with all the values replaces the markers in a single pass, so a "%" inside a
    // value is not expanded again.
    return QStringLiteral("navigationOpenBlock: %1,\nsettingsOpenMenu: %2,\npersonalSettingsOpenMenu: %3,\n"
                          "indexCurrentNavigationBlock: %4,\nisAuth: %5")
        .arg(Menu::toString(navigationOpenBlock()), Menu::toString(settingsOpenMenu()),
             Menu::toString(personalSettingsOpenMenu()), QString::number(indexCurrentNavigationBlock()),
             flag(isAuth()));
}
