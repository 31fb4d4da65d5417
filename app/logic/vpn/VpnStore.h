#pragma once

#include "ObservableObject.h"
#include "ServerFilterModel.h"
#include "ServerListModel.h"
#include "ServerSectionsModel.h"
#include "VpnTypes.h"

#include <QTimer>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <memory>

class LocaleService;
class UserService;
class VpnService;
struct ServerModel;

// The VPN as the screens of one visit of the signed-in area see and drive it: the service's values, the
// server list's tab and search, and the actions of the home screen, the server list and the settings.
class VpnStore : public ObservableObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isKillSwitch READ isKillSwitch NOTIFY isKillSwitchChanged)
    Q_PROPERTY(bool isAutoconnect READ isAutoconnect NOTIFY isAutoconnectChanged)
    Q_PROPERTY(bool isLastSelected READ isLastSelected NOTIFY isLastSelectedChanged)
    Q_PROPERTY(bool isRecommended READ isRecommended NOTIFY isRecommendedChanged)
    Q_PROPERTY(bool isLoadingInitVPN READ isLoadingInitVPN NOTIFY isLoadingInitVPNChanged)
    Q_PROPERTY(bool isErrorInitVPN READ isErrorInitVPN NOTIFY isErrorInitVPNChanged)
    Q_PROPERTY(bool isRefreshVPN READ isRefreshVPN NOTIFY isRefreshVPNChanged)
    Q_PROPERTY(ServerFilterModel* freeVPNServers READ freeVPNServers CONSTANT)
    Q_PROPERTY(ServerFilterModel* premiumVPNServers READ premiumVPNServers CONSTANT)
    Q_PROPERTY(ServerFilterModel* privateVPNServers READ privateVPNServers CONSTANT)
    Q_PROPERTY(ServerListModel* favouritesFreeVPNServers READ favouritesFreeVPNServers CONSTANT)
    Q_PROPERTY(ServerListModel* favouritesPremiumVPNServers READ favouritesPremiumVPNServers CONSTANT)
    Q_PROPERTY(ServerListModel* favouritesPrivateVPNServers READ favouritesPrivateVPNServers CONSTANT)
    // The three lists of each tab as one model with a section per row, for one list view.
    Q_PROPERTY(ServerSectionsModel* countrySections READ countrySections CONSTANT)
    Q_PROPERTY(ServerSectionsModel* favouriteSections READ favouriteSections CONSTANT)
    Q_PROPERTY(QVariantMap selectedVPNServer READ selectedVPNServer NOTIFY selectedVPNServerChanged)
    Q_PROPERTY(qint64 selectedServerId READ selectedServerId NOTIFY selectedVPNServerChanged)
    Q_PROPERTY(int stateVpn READ stateVpn NOTIFY stateVpnChanged)
    // Beside stateVpn (a Vpn.ConditionValue): no traffic through a live tunnel, or a lost one coming back.
    Q_PROPERTY(int tunnelCondition READ tunnelCondition NOTIFY tunnelConditionChanged)
    Q_PROPERTY(int reconnectAttempt READ reconnectAttempt NOTIFY reconnectAttemptChanged)
    Q_PROPERTY(QString currentConnectCountryCode READ currentConnectCountryCode NOTIFY currentConnectCountryCodeChanged)
    Q_PROPERTY(QString currentConnectCountryIp READ currentConnectCountryIp NOTIFY currentConnectCountryIpChanged)
    Q_PROPERTY(QVariantMap v2rayStatus READ v2rayStatus NOTIFY v2rayStatusChanged)
    Q_PROPERTY(int currentTabVariant READ currentTabVariant NOTIFY currentTabVariantChanged)
    Q_PROPERTY(QString searchText READ searchText NOTIFY searchTextChanged)
    Q_PROPERTY(bool isSearching READ isSearching NOTIFY isSearchingChanged)

public:
    // Over the registry's services.
    explicit VpnStore(QObject* parent = nullptr);
    VpnStore(std::shared_ptr<VpnService> service, std::shared_ptr<UserService> userService,
             std::shared_ptr<LocaleService> locale, QObject* parent = nullptr);
    ~VpnStore() override;

    bool isKillSwitch() const;
    bool isAutoconnect() const;
    bool isLastSelected() const;
    bool isRecommended() const;
    bool isLoadingInitVPN() const;
    bool isErrorInitVPN() const;
    bool isRefreshVPN() const;
    ServerFilterModel* freeVPNServers() { return &m_free; }
    ServerFilterModel* premiumVPNServers() { return &m_premium; }
    ServerFilterModel* privateVPNServers() { return &m_private; }
    ServerListModel* favouritesFreeVPNServers() { return &m_favouritesFree; }
    ServerListModel* favouritesPremiumVPNServers() { return &m_favouritesPremium; }
    ServerListModel* favouritesPrivateVPNServers() { return &m_favouritesPrivate; }
    ServerSectionsModel* countrySections() { return &m_countrySections; }
    ServerSectionsModel* favouriteSections() { return &m_favouriteSections; }
    QVariantMap selectedVPNServer() const;
    qint64 selectedServerId() const;
    int stateVpn() const;
    VPNStatus status() const;
    int tunnelCondition() const;
    int reconnectAttempt() const;
    QString currentConnectCountryCode() const;
    QString currentConnectCountryIp() const;
    QVariantMap v2rayStatus() const;
    int currentTabVariant() const { return static_cast<int>(m_currentTabVariant); }
    const QString& searchText() const { return m_searchText; }
    bool isSearching() const { return m_isSearching; }

    // Connects from `disconnected`; in every other state ends the attempt or the connection.
    Q_INVOKABLE void actionConnectVpn();
    // The server (by id, from any list) becomes the selected one and is stored as the last selected.
    Q_INVOKABLE void selectVpnServer(qint64 serverId);
    void selectVpnServer(const ServerModel& server);
    // Toggles and stores one of the four settings (a Settings key: 0 kill switch … 3 recommended).
    Q_INVOKABLE void setSettingsParameters(int key);
    Q_INVOKABLE void setFavourites(bool isFavourite, qint64 serverId, int serverType);
    Q_INVOKABLE void setCurrentTabVariant(int tab);
    // The search field's text, on every change; the lists filter by it at once.
    Q_INVOKABLE void setSearchText(const QString& text);
    // Marks the search as under way until a second has passed without another change.
    Q_INVOKABLE void handleServersSearch(const QString& text);
    // After two seconds, selects the recommended server and connects to it (nothing without one).
    Q_INVOKABLE void autoConnected(bool isUserPlanFree);
    // The name of the tab in the interface language.
    Q_INVOKABLE static QString fetchName(int tab);

    QString toString() const;

Q_SIGNALS:
    void isKillSwitchChanged();
    void isAutoconnectChanged();
    void isLastSelectedChanged();
    void isRecommendedChanged();
    void isLoadingInitVPNChanged();
    void isErrorInitVPNChanged();
    void isRefreshVPNChanged();
    void selectedVPNServerChanged();
    void stateVpnChanged();
    void tunnelConditionChanged();
    void reconnectAttemptChanged();
    void currentConnectCountryCodeChanged();
    void currentConnectCountryIpChanged();
    void v2rayStatusChanged();
    void currentTabVariantChanged();
    void searchTextChanged();
    void isSearchingChanged();

private:
    // Each list follows its own source; a change of the interface language titles them all again.
    void followLists();
    QString language() const;
    void takeAutoConnectRequest();
    std::optional<ServerModel> findServer(qint64 serverId) const;

    std::shared_ptr<VpnService> m_service;
    std::shared_ptr<UserService> m_userService;
    std::shared_ptr<LocaleService> m_locale;
    ServerListModel m_freeRows;
    ServerListModel m_premiumRows;
    ServerListModel m_privateRows;
    ServerFilterModel m_free;
    ServerFilterModel m_premium;
    ServerFilterModel m_private;
    ServerListModel m_favouritesFree;
    ServerListModel m_favouritesPremium;
    ServerListModel m_favouritesPrivate;
    // After the lists they join: destroyed first.
    ServerSectionsModel m_countrySections;
    ServerSectionsModel m_favouriteSections;
    TabVariantServers m_currentTabVariant = TabVariantServers::country;
    QString m_searchText;
    bool m_isSearching = false;
    QTimer m_searchSettle;
    QString m_searchPending;
};
