#pragma once

#include "FetchIsAuthUseCase.h"
#include "MenuItems.h"
#include "ObservableObject.h"

#include <QCoroTask>

#include <memory>

// Which sidebar block and which entry of each menu column is open in the signed-in area. Lives for the
// process, so the choice survives a sign-out.
class MainService : public ObservableObject {
    Q_OBJECT
    Q_PROPERTY(bool isAuth READ isAuth NOTIFY isAuthChanged)
    Q_PROPERTY(int indexCurrentNavigationBlock READ indexCurrentNavigationBlock NOTIFY navigationBlockChanged)
    Q_PROPERTY(MenuItems::SidebarItems navigationOpenBlock READ navigationOpenBlock NOTIFY navigationBlockChanged)
    Q_PROPERTY(MenuItems::SettingsMenuItems settingsOpenMenu READ settingsOpenMenu NOTIFY settingsOpenMenuChanged)
    Q_PROPERTY(MenuItems::SettingsMenuItems personalSettingsOpenMenu READ personalSettingsOpenMenu NOTIFY
                   personalSettingsOpenMenuChanged)

public:
    explicit MainService(std::shared_ptr<FetchIsAuthUseCase> fetchIsAuth);

    bool isAuth() const { return m_isAuth; }
    int indexCurrentNavigationBlock() const { return m_indexCurrentNavigationBlock; }
    SidebarItems navigationOpenBlock() const { return m_navigationOpenBlock; }
    SettingsMenuItems settingsOpenMenu() const { return m_settingsOpenMenu; }
    SettingsMenuItems personalSettingsOpenMenu() const { return m_personalSettingsOpenMenu; }

    // The block and its position change together, so nobody sees one without the other.
    void setNavigationBlock(SidebarItems item, int index);
    void setSettingsNavigationMenu(SettingsMenuItems item);
    void setPersonalSettingsNavigationMenu(SettingsMenuItems item);
    QCoro::Task<> fetchIsAuth();

Q_SIGNALS:
    void isAuthChanged();
    void navigationBlockChanged();
    void settingsOpenMenuChanged();
    void personalSettingsOpenMenuChanged();

private:
    std::shared_ptr<FetchIsAuthUseCase> m_fetchIsAuth;
    bool m_isAuth = false;
    int m_indexCurrentNavigationBlock = 0;
    SidebarItems m_navigationOpenBlock = SidebarItems::home;
    SettingsMenuItems m_settingsOpenMenu = SettingsMenuItems::settings;
    SettingsMenuItems m_personalSettingsOpenMenu = SettingsMenuItems::refferals;
};
