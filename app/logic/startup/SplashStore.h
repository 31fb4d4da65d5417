#pragma once

#include "AuthService.h"
#include "ConnectivityService.h"
#include "NotificationService.h"
#include "ObservableObject.h"
#include "VersionCheckService.h"

#include <QCoroTask>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <functional>
#include <memory>

class LocaleService;
class NavigationService;
class QQmlEngine;
class QJSEngine;

// Where the program goes from the splash: the agreement flow on the first run, otherwise the signed-in
// area or the sign-in page once the internet is there, and the retry state while it is not.
class SplashStore : public ObservableObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool isAuth READ isAuth NOTIFY isAuthChanged)
    Q_PROPERTY(bool isShowPrivacy READ isShowPrivacy NOTIFY isShowPrivacyChanged)
    Q_PROPERTY(bool isConnectionError READ isConnectionError NOTIFY isConnectionErrorChanged)
    Q_PROPERTY(bool isRefreshing READ isRefreshing NOTIFY isRefreshingChanged)

public:
    // The VPN connection as far as the splash needs it. Until a VPN service is wired in, nothing is up.
    struct VpnControl {
        std::function<bool()> isActive;            // connected or being set up
        std::function<QCoro::Task<>()> disconnect; // waits until it is down
    };
    struct Dependencies {
        std::shared_ptr<AuthService> auth;
        std::shared_ptr<VersionCheckService> versionCheck;
        std::shared_ptr<NotificationService> notifications;
        std::shared_ptr<LocaleService> locale; // may be null: then no language reaction
        std::shared_ptr<ConnectivityService> connectivity;
        std::function<QCoro::Task<>()> reloadCatalog; // may be empty
        VpnControl vpn;
        QString probeHost;
        std::chrono::milliseconds resolveTimeout{3000};
        std::chrono::milliseconds routeDelay{2000};
    };

    SplashStore(Dependencies dependencies, NavigationService& navigation);
    static SplashStore* create(QQmlEngine*, QJSEngine*);

    bool isAuth() const { return m_isAuth; }
    bool isShowPrivacy() const { return m_isShowPrivacy; }
    bool isConnectionError() const { return m_isConnectionError; }
    bool isRefreshing() const { return m_isRefreshing; }

    // Started by the splash route and by the end of the first language load. A run that starts while another
    // is under way joins it instead of navigating a second time.
    Q_INVOKABLE void loadData();
    Q_INVOKABLE void refresh();
    Q_INVOKABLE void saveSpParam();
    Q_INVOKABLE void openAgreementScreen(bool isPrivacy);
    Q_INVOKABLE void requestPermissions();
    Q_INVOKABLE void launchStore() { m_deps.versionCheck->launchStore(); }

    QCoro::Task<> load();
    QCoro::Task<> checkInternetOnEnter();
    QCoro::Task<> refreshTask();
    QCoro::Task<> saveSpParamTask();
    QCoro::Task<> requestPermissionsTask();
    QCoro::Task<bool> isInternetAvailable();
    bool isLoading() const { return m_loading; }

Q_SIGNALS:
    void isAuthChanged();
    void isShowPrivacyChanged();
    void isConnectionErrorChanged();
    void isRefreshingChanged();

private:
    void mirrorAuth();
    void setRetryState(bool error, bool refreshing);
    QCoro::Task<> openRoute();
    QCoro::Task<bool> askToDisconnect();

    Dependencies m_deps;
    NavigationService& m_navigation;
    bool m_isAuth = false;
    bool m_isShowPrivacy = false;
    bool m_isConnectionError = false;
    bool m_isRefreshing = false;
    bool m_loading = false;
};
