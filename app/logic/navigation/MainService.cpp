/*
 * Keeps the open menu entries and the sign-in flag, and announces changes of them through assign()
 * within an Action.
 */
#include "MainService.h"

#include <QPointer>

MainService::MainService(std::shared_ptr<FetchIsAuthUseCase> fetchIsAuth)
    : m_fetchIsAuth(std::move(fetchIsAuth)) {}

void MainService::setNavigationBlock(SidebarItems item, int index) {
    Action action(*this);
    // Both values report through navigationBlockChanged and share one Action, so they must stay in
    // the same scope.
    assign(m_navigationOpenBlock, item, &MainService::navigationBlockChanged);
    assign(m_indexCurrentNavigationBlock, index, &MainService::navigationBlockChanged);
}

void MainService::setSettingsNavigationMenu(SettingsMenuItems item) {
    Action action(*this);
    assign(m_settingsOpenMenu, item, &MainService::settingsOpenMenuChanged);
}

void MainService::setPersonalSettingsNavigationMenu(SettingsMenuItems item) {
    Action action(*this);
    assign(m_personalSettingsOpenMenu, item, &MainService::personalSettingsOpenMenuChanged);
}

QCoro::Task<> MainService::fetchIsAuth() {
    // The object may be destroyed while the read is suspended; the pointer is then null and no
    // member may be touched.
    QPointer<MainService> self(this);
    const bool stored = co_await m_fetchIsAuth->execute();
    if (!self)
        co_return;
    Action action(*this);
    assign(m_isAuth, stored, &MainService::isAuthChanged);
}
