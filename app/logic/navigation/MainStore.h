#pragma once

#include "MainService.h"
#include "MenuItems.h"
#include "ObservableObject.h"

#include <QCoroTask>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class NavigationService;
class QQmlEngine;
class QJSEngine;

// The signed-in area's navigation as its views see it: the sidebar and the two menu columns, the open entry
// of each, and the flags of the three confirmations drawn over the area.
class MainStore : public ObservableObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // QML sees the menu values as numbers: Menu.Home, Menu.Vip …
    Q_PROPERTY(int navigationOpenBlock READ navigationOpenBlockValue NOTIFY navigationChanged)
    Q_PROPERTY(int settingsOpenMenu READ settingsOpenMenuValue NOTIFY navigationChanged)
    Q_PROPERTY(int personalSettingsOpenMenu READ personalSettingsOpenMenuValue NOTIFY navigationChanged)
    Q_PROPERTY(int indexCurrentNavigationBlock READ indexCurrentNavigationBlock NOTIFY navigationChanged)
    Q_PROPERTY(bool isAuth READ isAuth NOTIFY navigationChanged)
    Q_PROPERTY(bool isShowLogoutDialog READ isShowLogoutDialog NOTIFY isShowLogoutDialogChanged)
    Q_PROPERTY(bool isShowDeleteAccountDialog READ isShowDeleteAccountDialog NOTIFY isShowDeleteAccountDialogChanged)
    Q_PROPERTY(bool isShowSentFeedbackDialog READ isShowSentFeedbackDialog NOTIFY isShowSentFeedbackDialogChanged)
    Q_PROPERTY(QVariantList settingsMenuItems READ settingsMenuItemsForQml NOTIFY menusChanged)
    Q_PROPERTY(QVariantList personalMenuItems READ personalMenuItemsForQml NOTIFY menusChanged)
    Q_PROPERTY(QVariantList sidebarItems READ sidebarItemsForQml NOTIFY menusChanged)
    Q_PROPERTY(bool isInitLoading READ isInitLoading NOTIFY isInitLoadingChanged)

public:
    // The loads the signed-in area needs, all started at once by init().
    using InitStep = std::function<QCoro::Task<>()>;

    MainStore(std::shared_ptr<MainService> service, NavigationService& navigation, std::vector<InitStep> initSteps);
    static MainStore* create(QQmlEngine*, QJSEngine*);

    SidebarItems navigationOpenBlock() const { return m_service->navigationOpenBlock(); }
    SettingsMenuItems settingsOpenMenu() const { return m_service->settingsOpenMenu(); }
    SettingsMenuItems personalSettingsOpenMenu() const { return m_service->personalSettingsOpenMenu(); }
    int indexCurrentNavigationBlock() const { return m_service->indexCurrentNavigationBlock(); }
    bool isAuth() const { return m_service->isAuth(); }
    bool isShowLogoutDialog() const { return m_isShowLogoutDialog; }
    bool isShowDeleteAccountDialog() const { return m_isShowDeleteAccountDialog; }
    bool isShowSentFeedbackDialog() const { return m_isShowSentFeedbackDialog; }
    bool isInitLoading() const { return m_isInitLoading; }
    const QList<SettingsMenuItems>& settingsMenuItems() const { return m_settingsMenuItems; }
    const QList<SettingsMenuItems>& personalMenuItems() const { return m_personalMenuItems; }
    const QList<SidebarItems>& sidebarItems() const { return m_sidebarItems; }

    void setNavigationBlock(SidebarItems item, int index);
    void setSettingsNavigationMenu(SettingsMenuItems item);
    void setPersonalSettingsNavigationMenu(SettingsMenuItems item);
    // The same for QML; values out of range are ignored.
    Q_INVOKABLE void setNavigationBlock(int item, int index);
    Q_INVOKABLE void setSettingsNavigationMenu(int item);
    Q_INVOKABLE void setPersonalSettingsNavigationMenu(int item);
    // Whether the entry's page is part of this build (`exit` always is).
    Q_INVOKABLE bool isAvailable(int item) const;
    // Without a value the flag flips.
    Q_INVOKABLE void setIsShowLogoutDialog();
    Q_INVOKABLE void setIsShowLogoutDialog(bool value);
    Q_INVOKABLE void setIsShowDeleteAccountDialog();
    Q_INVOKABLE void setIsShowDeleteAccountDialog(bool value);
    Q_INVOKABLE void setIsShowSentFeedbackDialog();
    Q_INVOKABLE void setIsShowSentFeedbackDialog(bool value);
    // The extra text beside a menu entry: "10%" for the referral programme, the balance when there is one.
    QString extraText(SettingsMenuItems item) const;
    Q_INVOKABLE QString extraText(int item) const;

    // Started by each entry into the signed-in area; a new entry replaces a run still under way.
    Q_INVOKABLE void init();
    QCoro::Task<> initTask();
    // A sign-out: the area no longer shows a load under way; the loads themselves drop their answers.
    void endInit();

    // The billing entries, added once at start-up.
    void updatePersonalMenuParameters();
    void updateSettingsMenuParameters();
    void updateSidebarParameters();

    // The balance text shown beside the balance entry; empty while there is none.
    void setBalanceText(const QString& text);

    QString toString() const;

Q_SIGNALS:
    void navigationChanged();
    void isShowLogoutDialogChanged();
    void isShowDeleteAccountDialogChanged();
    void isShowSentFeedbackDialogChanged();
    void menusChanged();
    void isInitLoadingChanged();

private:
    int navigationOpenBlockValue() const { return int(navigationOpenBlock()); }
    int settingsOpenMenuValue() const { return int(settingsOpenMenu()); }
    int personalSettingsOpenMenuValue() const { return int(personalSettingsOpenMenu()); }
    void clearDialogs();
    std::optional<SettingsMenuItems> firstOpenable(const QList<SettingsMenuItems>& items) const;
    QVariantList settingsMenuItemsForQml() const;
    QVariantList personalMenuItemsForQml() const;
    QVariantList sidebarItemsForQml() const;

    std::shared_ptr<MainService> m_service;
    NavigationService& m_navigation;
    std::vector<InitStep> m_initSteps;
    bool m_isShowLogoutDialog = false;
    bool m_isShowDeleteAccountDialog = false;
    bool m_isShowSentFeedbackDialog = false;
    bool m_isInitLoading = false;
    int m_initRun = 0;
    QString m_balanceText;
    QList<SettingsMenuItems> m_settingsMenuItems{SettingsMenuItems::settings, SettingsMenuItems::faq,
                                                 SettingsMenuItems::contacts, SettingsMenuItems::support,
                                                 SettingsMenuItems::about};
    QList<SettingsMenuItems> m_personalMenuItems{SettingsMenuItems::refferals, SettingsMenuItems::account,
                                                 SettingsMenuItems::exit};
    QList<SidebarItems> m_sidebarItems{SidebarItems::home, SidebarItems::settings, SidebarItems::personalSettings};
};
