#pragma once

#include "AppUseCases.h"
#include "ObservableObject.h"
#include "ServerModel.h"
#include "SettingsPrefKey.h"
#include "TunnelHealth.h"
#include "TunnelMachine.h"
#include "V2rayStatus.h"
#include "VpnConfigModel.h"
#include "VpnTypes.h"

#include <QCoroTask>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class V2rayDesktopClient;

// Owns the VPN connection and what the home screen needs to offer one: the three server lists and their
// favourites, the selected and remembered servers, the four VPN settings, the connection state and the exit.
// Lives for the process.
class VpnService : public ObservableObject {
    Q_OBJECT

public:
    struct Options {
        // Where the cores and their configuration live; empty: beside the program.
        QString coreFolder;
        // Asks "connect to this server?" for the first automatic connection; the answer arrives later.
        // Empty: the application's dialog.
        std::function<void(const ServerModel& server, std::function<void(bool)> answer)> askFirstConnect;
        // Shows a desktop notification (the tunnel lost, back); empty: only the log line.
        std::function<void(const QString& text)> notify;
        // How the live tunnel's traffic is watched; empty: the defaults (the backend's status address).
        std::optional<TunnelHealth::Options> health;
    };

    explicit VpnService(std::shared_ptr<AppUseCases> useCases, Options options = {});
    ~VpnService() override;

    bool isLoadingInitData() const { return m_isLoadingInitData; }
    bool isErrorInitData() const { return m_isErrorInitData; }
    bool isRefreshVPN() const { return m_isRefreshVPN; }
    const ServerModel& selectedVPNServer() const { return m_selectedVPNServer; }
    const ServerModel& lastSelectedVPNServer() const { return m_lastSelectedVPNServer; }
    const ServerModel& lastConnectedVPNServer() const { return m_lastConnectedVPNServer; }
    const QList<ServerModel>& freeVPNServers() const { return m_freeVPNServers; }
    const QList<ServerModel>& premiumVPNServers() const { return m_premiumVPNServers; }
    const QList<ServerModel>& privateVPNServers() const { return m_privateVPNServers; }
    const QList<ServerModel>& favouritesFreeVPNServers() const { return m_favouritesFreeVPNServers; }
    const QList<ServerModel>& favouritesPremiumVPNServers() const { return m_favouritesPremiumVPNServers; }
    const QList<ServerModel>& favouritesPrivateVPNServers() const { return m_favouritesPrivateVPNServers; }
    const std::optional<VpnConfigModel>& vpnConfig() const { return m_vpnConfig; }
    VPNStatus vpnStatus() const { return m_vpnStatus; }
    // Beside the state: no traffic through a live tunnel, or a lost tunnel being brought back.
    TunnelCondition tunnelCondition() const { return m_tunnelCondition; }
    // The reconnect attempt under way (1 for the first), 0 when none is.
    int reconnectAttempt() const { return m_reconnectAttempt; }
    const V2rayStatus& v2rayStatus() const { return m_v2rayStatus; }
    const QString& currentConnectCountryCode() const { return m_currentConnectCountryCode; }
    const QString& currentConnectCountryIp() const { return m_currentConnectCountryIp; }
    const QStringList& logs() const { return m_logs; }
    bool isKillSwitch() const { return m_isKillSwitch; }
    bool isAutoConnect() const { return m_isAutoConnect; }
    bool isLastSelected() const { return m_isLastSelected; }
    bool isRecommended() const { return m_isRecommended; }
    bool autoConnectRequested() const { return m_autoConnectRequested; }
    void setAutoConnectRequested(bool requested);

    // Reads the last connected server. When the cores of an earlier run still run, they are taken over: the
    // state follows their statistics and the exit shows that server.
    void init();
    // The start-up load: settings, server lists, remembered servers, favourites, the selection. Never fails.
    QCoro::Task<> initDataMainFlow();
    // One connection attempt to the country; completes when the attempt has ended. During a disconnect it is
    // remembered and starts once the cores are stopped.
    QCoro::Task<> actionConnectVpn(qint64 countryId);
    // Ends the attempt under way, a reconnect, or the connection; completes when the cores are stopped.
    QCoro::Task<> disconnectRequest();
    // Before the account changes (sign-out, deletion): the start-up load under way, a pending automatic
    // connection, the attempt under way and the connection all end, and nothing of them acts later.
    QCoro::Task<> endForSignOut();

    // These throw std::runtime_error ("Error fetchFreeServers" …) when the list could not be fetched; false
    // when the account signed out before the answer came (nothing is assigned then).
    QCoro::Task<bool> fetchFreeServers();
    QCoro::Task<bool> fetchPremiumServers();
    QCoro::Task<bool> fetchPrivateServers();
    void fetchFreeFavouritesServers();
    void fetchPremiumFavouritesServers();
    void fetchPrivateFavouritesServers();
    // The first free server, or the empty server.
    ServerModel fetchRecommendationServer() const;
    void initSelectedServer();
    void fetchSettingsParameters(SettingsPrefKey key);
    QCoro::Task<> setSettingsParameters(SettingsPrefKey key, std::optional<ServerModel> server = std::nullopt);
    QCoro::Task<bool> setFavouriteServer(bool isFavourite, ServerModel server, ServerType type);

    // The core controller, made on first use.
    V2rayDesktopClient& client();
    // The tunnel's state as the machine holds it.
    const TunnelMachine::Snapshot& tunnel() const { return m_tunnel.snapshot(); }
    // The computer woke up, or the network changed: a live tunnel is made again, a waiting reconnect tries now.
    void onResumed();
    void onNetworkChanged();
    // The live tunnel carries no traffic (noTraffic), or has stopped carrying it for good (failed).
    void onHealth(bool noTraffic, bool failed);

Q_SIGNALS:
    void isLoadingInitDataChanged();
    void isErrorInitDataChanged();
    void isRefreshVPNChanged();
    void selectedVPNServerChanged();
    void lastSelectedVPNServerChanged();
    void lastConnectedVPNServerChanged();
    void freeVPNServersChanged();
    void premiumVPNServersChanged();
    void privateVPNServersChanged();
    void favouritesFreeVPNServersChanged();
    void favouritesPremiumVPNServersChanged();
    void favouritesPrivateVPNServersChanged();
    void vpnConfigChanged();
    void vpnStatusChanged();
    void tunnelConditionChanged();
    void reconnectAttemptChanged();
    void v2rayStatusChanged();
    void currentConnectCountryCodeChanged();
    void currentConnectCountryIpChanged();
    void logsChanged();
    void isKillSwitchChanged();
    void isAutoConnectChanged();
    void isLastSelectedChanged();
    void isRecommendedChanged();
    void autoConnectRequestedChanged();
    // The cores are about to start or stop, or the tunnel has just come up: the network changes that follow are
    // the tunnel's own.
    void coresChanging();

private:
    // The account changed: its lists, favourites and servers go, a start-up load under way sets nothing.
    void forgetAccount();
    // How an attempt ended: up, turned down by the backend before any core ran (refused), or failed.
    struct AttemptEnd {
        bool up = false;
        bool refused = false;
        QString cause;
        bool hopeless = false; // a reconnect with nothing to go back to
    };
    // Runs the machine; the work its effects start, for the caller to await (or launch).
    std::vector<QCoro::Task<>> command(TunnelCommand command);
    void commandDetached(TunnelCommand command);
    std::optional<QCoro::Task<>> perform(const TunnelEffect& effect);
    // The machine's state shown: status, condition, exit, what starts and ends with a live tunnel.
    void publish(const TunnelMachine::Snapshot& before);
    void updateCondition();
    static VPNStatus statusOf(TunnelState state);
    QCoro::Task<> runAttempt(quint64 attempt, bool reconnect);
    QCoro::Task<> stopCores();
    QCoro::Task<AttemptEnd> _attempt(quint64 attempt);
    QCoro::Task<AttemptEnd> _reconnect(quint64 attempt);
    QCoro::Task<AttemptEnd> _connectVpn(qint64 countryId, quint64 attempt);
    QCoro::Task<AttemptEnd> _useConfig(VpnConfigModel config, quint64 attempt);
    QCoro::Task<AttemptEnd> _connectVless(VpnConfigModel config, quint64 attempt);
    void _setStatus(VPNStatus status);
    void tellLost();
    void tellBack();
    void notify(const QString& text);
    void checkBlockHeld();
    void _handleStatusChanged(const V2rayStatus& status);
    void _handleLogChanged(const QString& line);
    void _showFirstConnectDialog(const ServerModel& server);
    static QueryParameters _queryParametersFetchServers(std::optional<bool> isFree, std::optional<bool> isPrivate);
    QCoro::Task<std::optional<QList<ServerModel>>> _fetchVPNServers(QueryParameters query);
    void setLoadingInitData(bool loading);
    void setErrorInitData(bool error);
    // An attempt that failed: no exit is shown.
    void failAttempt();
    bool isCurrent(quint64 attempt) const;

    std::shared_ptr<AppUseCases> m_useCases;
    Options m_options;
    std::unique_ptr<V2rayDesktopClient> m_client;

    bool m_isLoadingInitData = true;
    bool m_isErrorInitData = false;
    bool m_isRefreshVPN = false;
    ServerModel m_selectedVPNServer;
    ServerModel m_lastSelectedVPNServer;
    ServerModel m_lastConnectedVPNServer;
    QList<ServerModel> m_freeVPNServers;
    QList<ServerModel> m_premiumVPNServers;
    QList<ServerModel> m_privateVPNServers;
    QList<ServerModel> m_favouritesFreeVPNServers;
    QList<ServerModel> m_favouritesPremiumVPNServers;
    QList<ServerModel> m_favouritesPrivateVPNServers;
    std::optional<VpnConfigModel> m_vpnConfig;
    VPNStatus m_vpnStatus = VPNStatus::disconnected;
    TunnelCondition m_tunnelCondition = TunnelCondition::normal;
    int m_reconnectAttempt = 0;
    V2rayStatus m_v2rayStatus;
    QString m_currentConnectCountryCode;
    QString m_currentConnectCountryIp;
    QStringList m_logs;
    bool m_isKillSwitch = false;
    bool m_isAutoConnect = false;
    bool m_isLastSelected = false;
    bool m_isRecommended = false;
    bool m_autoConnectRequested = false;

    // Grows with every start-up load and sign-out: a load that is no longer current sets nothing.
    quint64 m_initRun = 0;
    TunnelMachine m_tunnel;
    TunnelHealth* m_health = nullptr; // watches the live tunnel's traffic
    QTimer m_retry;                   // the wait before the next reconnect
    bool m_noTraffic = false;
    // The country of the connection (a reconnect goes back to it) and the server it was started for, stored
    // as the last connected server once it is up.
    qint64 m_tunnelCountry = 0;
    ServerModel m_attemptServer;
    void storeAttemptServer();
};
