/*
 * Runs the VPN behind the window: it loads the account's server lists and settings, picks the
 * server to start with, and brings the tunnel up, down and back. User actions, the retry timer,
 * core exits and health results become commands to m_tunnel; command() publishes the resulting
 * snapshot as properties and turns the returned effects into core, timer and notification work. An
 * attempt runs through runAttempt, which gets a link, starts the cores with it and reports the end
 * as a further command. Since the object, the attempt or the account can go during an await,
 * coroutines check a QPointer, the attempt number, m_initRun or the session generation before they
 * touch state again.
 */
#include "VpnService.h"

#include "Launch.h"
#include "Log.h"
#include "NavigationService.h"
#include "NetworkRequestHandler.h"
#include "ParserBackendErrors.h"
#include "Session.h"
#include "V2rayDesktopClient.h"
#include "V2rayParser.h"

#include <QPointer>
#include <QTimer>

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <utility>

namespace {

const QString tag = QStringLiteral("VPN");
// _handleLogChanged drops the oldest line once this many are held, so the list shown to the window
// stays bounded.
constexpr int logLimit = 20;

// Shown in Russian whatever the interface language.
const QString healthFailedText = QStringLiteral("К сожалению, сервер данный момент не доступен!");
const QString countFailedText =
    QStringLiteral("Не удалось получить количество подключений к серверу. Повторите попытку позже!");
const QString shadowsocksText = QStringLiteral("Протокол Shadowsocks временно не работает");

// Keeps the order of the source list, so favourites appear in the order the backend sorted the
// servers. A list with no favourite gives an empty result.
QList<ServerModel> favouritesOf(const QList<ServerModel>& servers) {
    QList<ServerModel> favourites;
    for (const auto& server : servers)
        if (server.isFavourite)
            favourites << server;
    return favourites;
}

} // namespace

// The order matters: the health watcher, the retry timer and the kill switch handler are wired
// before init(), because init() may load a changed kill switch and take over a running tunnel.
// Both go through command() and need these objects in place.
VpnService::VpnService(std::shared_ptr<AppUseCases> useCases, Options options)
    : m_useCases(std::move(useCases))
    , m_options(std::move(options)) {
    // Another account (or none) from now on: none of the servers of the one before stays on screen.
    connect(&Session::instance(), &Session::changed, this, &VpnService::forgetAccount);
    m_health = new TunnelHealth(m_options.health.value_or(TunnelHealth::Options{}), this);
    connect(m_health, &TunnelHealth::noTrafficChanged, this, [this] { onHealth(m_health->noTraffic(), false); });
    connect(m_health, &TunnelHealth::failed, this, [this] { onHealth(true, true); });
    // One scheduleRetry effect gives one retryDue command. A further try needs a new effect from
    // the machine, which also picks its delay.
    m_retry.setSingleShot(true);
    connect(&m_retry, &QTimer::timeout, this, [this] { commandDetached({TunnelCommand::retryDue}); });
    // The kill switch decides how a lost tunnel is held; turned off while blocked, the traffic is let go.
    connect(this, &VpnService::isKillSwitchChanged, this, [this] {
        // Stops here when the machine already has this value, so an unchanged switch does not make
        // a live tunnel be built again through routingChanged.
        if (m_tunnel.isKillSwitch() == m_isKillSwitch)
            return;
        m_tunnel.setKillSwitch(m_isKillSwitch);
        client().setKillSwitch(m_isKillSwitch);
        // Sent before routingChanged, so a block is released first and the routing command then
        // meets the state that results from it.
        if (!m_isKillSwitch)
            commandDetached({TunnelCommand::killSwitchOff});
        // A live tunnel's TUN core routes as it was started: it is made again with the new routing.
        commandDetached({TunnelCommand::routingChanged});
    });
    init();
}

// Empties what belongs to the account and puts the loading flag back to true, so the window waits
// for the next initDataMainFlow instead of showing empty lists as a finished load. The settings
// switches are not reset here; initDataMainFlow reads them again.
void VpnService::forgetAccount() {
    ++m_initRun; // a start-up load under way sets nothing now
    Action action(*this);
    assign(m_isLoadingInitData, true, &VpnService::isLoadingInitDataChanged);
    assign(m_isErrorInitData, false, &VpnService::isErrorInitDataChanged);
    assign(m_autoConnectRequested, false, &VpnService::autoConnectRequestedChanged);
    assign(m_freeVPNServers, QList<ServerModel>(), &VpnService::freeVPNServersChanged);
    assign(m_premiumVPNServers, QList<ServerModel>(), &VpnService::premiumVPNServersChanged);
    assign(m_privateVPNServers, QList<ServerModel>(), &VpnService::privateVPNServersChanged);
    assign(m_favouritesFreeVPNServers, QList<ServerModel>(), &VpnService::favouritesFreeVPNServersChanged);
    assign(m_favouritesPremiumVPNServers, QList<ServerModel>(), &VpnService::favouritesPremiumVPNServersChanged);
    assign(m_favouritesPrivateVPNServers, QList<ServerModel>(), &VpnService::favouritesPrivateVPNServersChanged);
    assign(m_selectedVPNServer, ServerModel(), &VpnService::selectedVPNServerChanged);
    assign(m_lastSelectedVPNServer, ServerModel(), &VpnService::lastSelectedVPNServerChanged);
    // A tunnel still up (taken over at start) keeps what it connected to; an ended one leaves no link behind.
    if (m_vpnStatus == VPNStatus::disconnected) {
        assign(m_lastConnectedVPNServer, ServerModel(), &VpnService::lastConnectedVPNServerChanged);
        assign(m_vpnConfig, std::optional<VpnConfigModel>(), &VpnService::vpnConfigChanged);
    }
}

VpnService::~VpnService() {
    // The controller calls back into this object: it goes first, while everything it may touch still exists,
    // and nothing it says on the way out reaches the machine.
    m_retry.stop();
    if (m_client) {
        disconnect(m_client.get(), nullptr, this, nullptr);
        m_client.reset();
    }
    // Deleted by hand although its parent is this object: a child would otherwise live until the
    // QObject base destructor, when m_tunnel and the other members are already gone. It goes after
    // the client because _handleStatusChanged is a plain callback, not a signal, and can still
    // report to it while the client is being destroyed.
    delete m_health;
}

// Creates the controller on first use and returns the same one afterwards. The lambdas capture
// this, which is why the destructor has to end the controller before the members they use.
V2rayDesktopClient& VpnService::client() {
    if (!m_client) {
        m_client = std::make_unique<V2rayDesktopClient>(
            [this](const QString& line) { _handleLogChanged(line); },
            [this](const V2rayStatus& status) { _handleStatusChanged(status); }, m_options.coreFolder);
        // The switch may have been loaded before the controller existed, so it is handed over at
        // creation; later changes arrive through the handler in the constructor.
        m_client->setKillSwitch(m_isKillSwitch);
        // Nobody asked for this end: the machine decides how the tunnel comes back.
        connect(m_client.get(), &V2rayDesktopClient::coreExited, this, [this] {
            // The command goes first because it may move the tunnel to blocked, and checkBlockHeld
            // looks at the state after that move.
            commandDetached({TunnelCommand::coreExited});
            checkBlockHeld();
        });
    }
    return *m_client;
}

// The last server is read up front but used only when a tunnel is really taken over; otherwise the
// method returns with no country shown. The two use cases are tested for null here because this
// runs from the constructor, before a load has been asked for.
void VpnService::init() {
    const std::optional<ServerModel> last = m_useCases->fetchLastConnectedServerUseCase
                                                ? m_useCases->fetchLastConnectedServerUseCase->execute()
                                                : std::nullopt;
    // How a loss of a tunnel taken over is held must be known before anything can be lost.
    if (m_useCases->fetchKillSwitchUseCase)
        fetchSettingsParameters(SettingsPrefKey::isKillSwitch);
    // A tunnel of ours that outlived the previous run is taken over; an exit is shown only while one is up.
    if (!client().adoptLeftovers())
        return;
    Log::w(QStringLiteral("took over the tunnel of an earlier run"), tag);
    Action action(*this);
    if (last && !last->isEmpty()) {
        // These are set before the adopted command, which carries the country code as its detail.
        // The stored server has no link with it, so its domain stands in for the address that
        // _useConfig would take from a configuration.
        assign(m_currentConnectCountryCode, last->country.isoName, &VpnService::currentConnectCountryCodeChanged);
        assign(m_currentConnectCountryIp, last->domain, &VpnService::currentConnectCountryIpChanged);
        assign(m_lastConnectedVPNServer, *last, &VpnService::lastConnectedVPNServerChanged);
        m_tunnelCountry = last->countryId; // a reconnect goes back to the same country
    }
    // Both cores run (the take-over checked): the tunnel is up.
    commandDetached({TunnelCommand::adopted, 0, m_currentConnectCountryCode});
}

void VpnService::setLoadingInitData(bool loading) {
    Action action(*this);
    assign(m_isLoadingInitData, loading, &VpnService::isLoadingInitDataChanged);
}

void VpnService::setErrorInitData(bool error) {
    Action action(*this);
    assign(m_isErrorInitData, error, &VpnService::isErrorInitDataChanged);
}

void VpnService::setAutoConnectRequested(bool requested) {
    Action action(*this);
    assign(m_autoConnectRequested, requested, &VpnService::autoConnectRequestedChanged);
}

// Loads settings, then lists, then the values derived from both. m_initRun marks the newest run: a
// second call, a changed session or endForSignOut raises it, and an older run then ends without
// touching the flags. For example, run 3 that wakes up to find m_initRun at 4 leaves loading and
// error as the newer owner set them.
QCoro::Task<> VpnService::initDataMainFlow() {
    QPointer<VpnService> self(this);
    const quint64 run = ++m_initRun;
    // The test of self must stay first: the short circuit keeps m_initRun from being read in an
    // object that was destroyed during an await.
    const auto stale = [&self, this, run] { return !self || run != m_initRun; };
    setLoadingInitData(true);
    try {
        for (const auto key : {SettingsPrefKey::isKillSwitch, SettingsPrefKey::isAutoConnect,
                               SettingsPrefKey::isLastSelected, SettingsPrefKey::isRecommended})
            fetchSettingsParameters(key);
        // The three lists are independent: all are on their way at once, and the first failure fails the load.
        QCoro::Task<bool> lists[] = {fetchFreeServers(), fetchPremiumServers(), fetchPrivateServers()};
        // The loop goes on after a failure so that each of the three tasks is awaited to its end.
        // The failure kept is the first in list order, not in time: if private fails at once and
        // free fails later, the free error is the one reported.
        std::optional<std::runtime_error> failure;
        for (QCoro::Task<bool>& list : lists) {
            try {
                co_await std::move(list);
            } catch (const std::exception& error) {
                if (!failure)
                    failure = std::runtime_error(error.what());
            }
        }
        if (stale())
            co_return;
        if (failure)
            throw *failure;
        // From here the order is fixed: initSelectedServer chooses between the two stored servers,
        // and the favourites are filtered from the lists that have just arrived.
        fetchSettingsParameters(SettingsPrefKey::lastConnectedServer);
        fetchSettingsParameters(SettingsPrefKey::lastSelectedServer);
        fetchFreeFavouritesServers();
        fetchPremiumFavouritesServers();
        fetchPrivateFavouritesServers();
        initSelectedServer();
    } catch (const std::exception& error) {
        Log::w(QStringLiteral("the start-up load failed: %1").arg(QString::fromUtf8(error.what())), tag);
        // A service destroyed during the load also ends up here, because the fetch methods throw
        // when self is gone. Returning now avoids setting flags on it.
        if (stale())
            co_return;
        Action action(*this);
        setErrorInitData(true);
        setLoadingInitData(false);
        co_return;
    }
    Action action(*this);
    setErrorInitData(false);
    setLoadingInitData(false);
}

// Reads one stored value into its property. The use case for the key must exist, since it is
// called without a test; init() checks for that reason before calling. A server that was never
// stored becomes a default ServerModel, which the callers test with isEmpty().
void VpnService::fetchSettingsParameters(SettingsPrefKey key) {
    Action action(*this);
    const auto& cases = *m_useCases;
    switch (key) {
    case SettingsPrefKey::isKillSwitch:
        assign(m_isKillSwitch, cases.fetchKillSwitchUseCase->execute(), &VpnService::isKillSwitchChanged);
        break;
    case SettingsPrefKey::isAutoConnect:
        assign(m_isAutoConnect, cases.fetchAutoConnectUseCase->execute(), &VpnService::isAutoConnectChanged);
        break;
    case SettingsPrefKey::isLastSelected:
        assign(m_isLastSelected, cases.fetchLastSelectedUseCase->execute(), &VpnService::isLastSelectedChanged);
        break;
    case SettingsPrefKey::isRecommended:
        assign(m_isRecommended, cases.fetchRecommendedUseCase->execute(), &VpnService::isRecommendedChanged);
        break;
    case SettingsPrefKey::lastSelectedServer:
        assign(m_lastSelectedVPNServer, cases.fetchLastSelectedServerUseCase->execute().value_or(ServerModel{}),
               &VpnService::lastSelectedVPNServerChanged);
        break;
    case SettingsPrefKey::lastConnectedServer:
        assign(m_lastConnectedVPNServer, cases.fetchLastConnectedServerUseCase->execute().value_or(ServerModel{}),
               &VpnService::lastConnectedVPNServerChanged);
        break;
    }
}

// The four switches are toggled from their current value and ignore the server argument; the two
// server keys store that argument, or a default ServerModel when none is given. The property
// changes before the save is awaited, so the window does not wait for storage. Nothing in the
// object is touched after the await, and the local copy of the use cases keeps them alive, so no
// QPointer is needed.
QCoro::Task<> VpnService::setSettingsParameters(SettingsPrefKey key, std::optional<ServerModel> server) {
    const auto cases = m_useCases;
    switch (key) {
    case SettingsPrefKey::isKillSwitch: {
        const bool value = !m_isKillSwitch;
        {
            // The inner braces end the Action before the co_await, so it is not held open while
            // the coroutine is suspended.
            Action action(*this);
            assign(m_isKillSwitch, value, &VpnService::isKillSwitchChanged);
        }
        co_await cases->saveKillSwitchUseCase->execute(value);
        break;
    }
    case SettingsPrefKey::isAutoConnect: {
        const bool value = !m_isAutoConnect;
        {
            Action action(*this);
            assign(m_isAutoConnect, value, &VpnService::isAutoConnectChanged);
        }
        co_await cases->saveAutoConnectUseCase->execute(value);
        break;
    }
    case SettingsPrefKey::isLastSelected: {
        const bool value = !m_isLastSelected;
        {
            Action action(*this);
            assign(m_isLastSelected, value, &VpnService::isLastSelectedChanged);
        }
        co_await cases->saveLastSelectedUseCase->execute(value);
        break;
    }
    case SettingsPrefKey::isRecommended: {
        const bool value = !m_isRecommended;
        {
            Action action(*this);
            assign(m_isRecommended, value, &VpnService::isRecommendedChanged);
        }
        co_await cases->saveRecommendedUseCase->execute(value);
        break;
    }
    case SettingsPrefKey::lastSelectedServer: {
        const ServerModel chosen = server.value_or(ServerModel{});
        {
            Action action(*this);
            // The choice goes to m_selectedVPNServer, while storage gets it as the last selected
            // one. m_lastSelectedVPNServer keeps its old value until the stored server is read
            // again or initSelectedServer replaces it.
            assign(m_selectedVPNServer, chosen, &VpnService::selectedVPNServerChanged);
        }
        co_await cases->saveLastSelectedServerUseCase->execute(chosen);
        break;
    }
    case SettingsPrefKey::lastConnectedServer: {
        const ServerModel chosen = server.value_or(ServerModel{});
        {
            Action action(*this);
            assign(m_lastConnectedVPNServer, chosen, &VpnService::lastConnectedVPNServerChanged);
        }
        co_await cases->saveLastConnectedServerUseCase->execute(chosen);
        break;
    }
    }
}

// An absent argument leaves its key out, which is not the same as false: no filter is applied on
// it. With (true, nullopt) the where value is {"active":true,"for_free_use":true}; with (false,
// false) it is {"active":true,"for_free_use":false,"private":false}. The ordered JSON type keeps
// the keys in the order they were added.
QueryParameters VpnService::_queryParametersFetchServers(std::optional<bool> isFree, std::optional<bool> isPrivate) {
    nlohmann::ordered_json where{{"active", true}};
    if (isFree)
        where["for_free_use"] = *isFree;
    if (isPrivate)
        where["private"] = *isPrivate;
    const nlohmann::ordered_json embedded{{"_country", 1}};
    return {{QStringLiteral("where"), QString::fromStdString(where.dump())},
            {QStringLiteral("embedded"), QString::fromStdString(embedded.dump())},
            {QStringLiteral("sort"), QStringLiteral("country_id")}};
}

// Separates a failed request from an empty answer: nullopt means no page came back, while an empty
// list is a valid result that the callers store. Only the items of the page are passed on.
QCoro::Task<std::optional<QList<ServerModel>>> VpnService::_fetchVPNServers(QueryParameters query) {
    const auto useCase = m_useCases->fetchVpnServersUseCase;
    const std::function<QCoro::Task<Outcome<PaginationModel<ServerModel>>>()> request = [useCase, query] {
        return useCase->execute(query);
    };
    const auto page = co_await NetworkRequestHandler::handle<PaginationModel<ServerModel>>(request);
    if (!page)
        co_return std::nullopt;
    co_return page->items;
}

// Has three ends that callers must tell apart: true when the list was stored, false when the
// session changed during the request, and an exception when the request failed or the service is
// gone. The session is tested before the result, so a request that fails because of a sign-out
// does not count as a load error.
QCoro::Task<bool> VpnService::fetchFreeServers() {
    QPointer<VpnService> self(this);
    const Session::Generation session = Session::current();
    const QueryParameters query = _queryParametersFetchServers(true, std::nullopt);
    const auto servers = co_await _fetchVPNServers(query);
    if (self && !Session::isCurrent(session))
        co_return false; // the account's servers, and it has signed out since
    if (!servers || !self)
        throw std::runtime_error("Error fetchFreeServers");
    Action action(*this);
    assign(m_freeVPNServers, *servers, &VpnService::freeVPNServersChanged);
    co_return true;
}

// Asks for servers that are neither free nor private; the two false values are sent as filters, so
// this list does not overlap the other two. It ends in the same three ways as fetchFreeServers.
QCoro::Task<bool> VpnService::fetchPremiumServers() {
    QPointer<VpnService> self(this);
    const Session::Generation session = Session::current();
    const QueryParameters query = _queryParametersFetchServers(false, false);
    const auto servers = co_await _fetchVPNServers(query);
    if (self && !Session::isCurrent(session))
        co_return false; // the account's servers, and it has signed out since
    if (!servers || !self)
        throw std::runtime_error("Error fetchPremiumServers");
    Action action(*this);
    assign(m_premiumVPNServers, *servers, &VpnService::premiumVPNServersChanged);
    co_return true;
}

// The free filter is left out, so a private server is listed here whatever its for_free_use value
// is.
QCoro::Task<bool> VpnService::fetchPrivateServers() {
    QPointer<VpnService> self(this);
    const Session::Generation session = Session::current();
    const QueryParameters query = _queryParametersFetchServers(std::nullopt, true);
    const auto servers = co_await _fetchVPNServers(query);
    if (self && !Session::isCurrent(session))
        co_return false; // the account's servers, and it has signed out since
    if (!servers || !self)
        throw std::runtime_error("Error fetchPrivateServers");
    Action action(*this);
    assign(m_privateVPNServers, *servers, &VpnService::privateVPNServersChanged);
    co_return true;
}

// Works on the list already in memory and sends no request, so it has to follow a successful
// fetchFreeServers. With an empty list it returns early and the current favourites stay as they
// are.
void VpnService::fetchFreeFavouritesServers() {
    if (m_freeVPNServers.isEmpty())
        return;
    Action action(*this);
    assign(m_favouritesFreeVPNServers, favouritesOf(m_freeVPNServers), &VpnService::favouritesFreeVPNServersChanged);
}

void VpnService::fetchPremiumFavouritesServers() {
    if (m_premiumVPNServers.isEmpty())
        return;
    Action action(*this);
    assign(m_favouritesPremiumVPNServers, favouritesOf(m_premiumVPNServers),
           &VpnService::favouritesPremiumVPNServersChanged);
}

void VpnService::fetchPrivateFavouritesServers() {
    if (m_privateVPNServers.isEmpty())
        return;
    Action action(*this);
    assign(m_favouritesPrivateVPNServers, favouritesOf(m_privateVPNServers),
           &VpnService::favouritesPrivateVPNServersChanged);
}

// Takes the first free server; the request sorts by country_id, so this follows that order and not
// load or distance. Without free servers the result is a default ServerModel.
ServerModel VpnService::fetchRecommendationServer() const {
    return m_freeVPNServers.isEmpty() ? ServerModel{} : m_freeVPNServers.first();
}

// Needs the settings, the free list and both stored servers to be loaded. Without automatic
// connection, the recommended switch wins over the last selected server. With it on, the last
// connected server wins over both; if there is none, the last selected server is used when that
// switch is on, otherwise the first free one, and the user is asked before connecting. With no
// free servers nothing is selected at all.
void VpnService::initSelectedServer() {
    if (m_freeVPNServers.isEmpty())
        return;
    const ServerModel first = fetchRecommendationServer();
    const bool hasLastSelected = !m_lastSelectedVPNServer.isEmpty();
    const bool hasLastConnected = !m_lastConnectedVPNServer.isEmpty();
    const auto storeLastSelected = [this](const ServerModel& server) {
        assign(m_lastSelectedVPNServer, server, &VpnService::lastSelectedVPNServerChanged);
        // Saved in the background because this method is not a coroutine; the selection does not
        // depend on the save having finished.
        launch(m_useCases->saveLastSelectedServerUseCase->execute(server));
    };
    Action action(*this);
    if (!m_isAutoConnect) {
        if (m_isRecommended) {
            assign(m_selectedVPNServer, first, &VpnService::selectedVPNServerChanged);
            if (m_isLastSelected)
                storeLastSelected(first);
        } else if (!m_isLastSelected) {
            assign(m_selectedVPNServer, first, &VpnService::selectedVPNServerChanged);
        } else if (hasLastSelected) {
            assign(m_selectedVPNServer, m_lastSelectedVPNServer, &VpnService::selectedVPNServerChanged);
        } else {
            assign(m_selectedVPNServer, first, &VpnService::selectedVPNServerChanged);
            // Last selected is wanted but nothing is stored yet, so the first server becomes the
            // stored one and the next start finds it.
            storeLastSelected(first);
        }
        return;
    }
    if (hasLastConnected) {
        assign(m_selectedVPNServer, m_lastConnectedVPNServer, &VpnService::selectedVPNServerChanged);
        if (m_vpnStatus == VPNStatus::disconnected) // a tunnel taken over at start-up is already up
            assign(m_autoConnectRequested, true, &VpnService::autoConnectRequestedChanged);
        return;
    }
    const ServerModel server = m_isLastSelected && hasLastSelected ? m_lastSelectedVPNServer : first;
    assign(m_selectedVPNServer, server, &VpnService::selectedVPNServerChanged);
    if (m_vpnStatus == VPNStatus::disconnected)
        _showFirstConnectDialog(server);
}

// Asks once, through the injected askFirstConnect when there is one, otherwise through the dialog;
// both report to the same answered callback. Only a yes has an effect, and only while m_initRun is
// unchanged: a yes to a question asked in run 5 is dropped when a sign-out has made it 6.
void VpnService::_showFirstConnectDialog(const ServerModel& server) {
    QPointer<VpnService> self(this);
    const quint64 run = m_initRun;
    // An answer after a sign-out belongs to an account that has gone.
    const auto answered = [self, run](bool yes) {
        if (self && yes && run == self->m_initRun)
            self->setAutoConnectRequested(true);
    };
    if (m_options.askFirstConnect) {
        m_options.askFirstConnect(server, answered);
        return;
    }
    // The dialog words the question in the interface language, with the country's name in it.
    QVariantMap properties;
    properties.insert(QStringLiteral("countryNames"),
                      record::toVariantMap(server.country).value(QStringLiteral("names")));
    properties.insert(QStringLiteral("countryName"), server.country.name);
    NavigationService::instance().showAlertDialog(
        QUrl(QStringLiteral("qrc:/Vexil/App/qml/main/FirstConnectDialog.qml")), properties,
        [answered](const QVariant& result) { answered(result.toString() == QLatin1String("yes")); }, false);
}

void VpnService::_setStatus(VPNStatus status) {
    Action action(*this);
    assign(m_vpnStatus, status, &VpnService::vpnStatusChanged);
}

// Takes the country and address off the window after a failed first connect. The reconnect count
// is what tells the two cases apart: 0 means the user's own connect, anything else a tunnel being
// restored.
void VpnService::failAttempt() {
    if (m_tunnel.snapshot().reconnects != 0)
        return; // a reconnect that failed still goes back to the same country
    Action action(*this);
    assign(m_currentConnectCountryCode, QString(), &VpnService::currentConnectCountryCodeChanged);
    assign(m_currentConnectCountryIp, QString(), &VpnService::currentConnectCountryIpChanged);
}

// Reconnecting and blocked both show as connecting; updateCondition publishes the difference
// separately. The switch has no default, so a compiler can warn about a state added later, and the
// final return covers a value outside the enum.
VPNStatus VpnService::statusOf(TunnelState state) {
    switch (state) {
    case TunnelState::disconnected:
        return VPNStatus::disconnected;
    case TunnelState::connecting:
    case TunnelState::reconnecting:
    case TunnelState::blocked:
        return VPNStatus::connecting;
    case TunnelState::connected:
        return VPNStatus::connected;
    case TunnelState::disconnecting:
        return VPNStatus::disconnecting;
    case TunnelState::error:
        return VPNStatus::error;
    }
    return VPNStatus::disconnected;
}

// The single way into the machine. The snapshot is published before the effects are performed, so
// notifications and attempts already see the new state. Timer and message effects are finished on
// return; core work comes back as tasks for the caller to await or launch. QCoro tasks start when
// they are created, so one that ends at once may call command() again inside the loop; effects is
// a local copy and is not disturbed by that.
std::vector<QCoro::Task<>> VpnService::command(TunnelCommand command) {
    // Must be a copy, not a reference: handle() changes the machine's snapshot, and publish()
    // needs the old values to see which state was left.
    const TunnelMachine::Snapshot before = m_tunnel.snapshot();
    const std::vector<TunnelEffect> effects = m_tunnel.handle(command);
    if (m_tunnel.snapshot() != before)
        publish(before);
    std::vector<QCoro::Task<>> work;
    for (const TunnelEffect& effect : effects)
        if (auto task = perform(effect))
            work.push_back(std::move(*task));
    return work;
}

// For callers that cannot await, such as signal handlers. The parameter hides the method of the
// same name, hence this->command.
void VpnService::commandDetached(TunnelCommand command) {
    for (auto& task : this->command(std::move(command)))
        launch(std::move(task));
}

void VpnService::publish(const TunnelMachine::Snapshot& before) {
    const TunnelMachine::Snapshot& now = m_tunnel.snapshot();
    if (now.state != before.state)
        Log::d(QStringLiteral("tunnel: %1 -> %2").arg(toString(before.state), toString(now.state)), tag);
    Action action(*this);
    _setStatus(statusOf(now.state));
    // Shows the try number only while the tunnel is being restored: with reconnects at 3,
    // reconnecting or blocked publishes 3, and the move to connected publishes 0.
    assign(m_reconnectAttempt,
           now.state == TunnelState::reconnecting || now.state == TunnelState::blocked ? now.reconnects : 0,
           &VpnService::reconnectAttemptChanged);
    if (now.state == TunnelState::disconnected || now.state == TunnelState::error) {
        assign(m_currentConnectCountryCode, QString(), &VpnService::currentConnectCountryCodeChanged);
        assign(m_currentConnectCountryIp, QString(), &VpnService::currentConnectCountryIpChanged);
    }
    // Reacts to entering connected, not to being in it, so a snapshot that changes while the
    // tunnel stays up does not restart the health watch or announce the adapter again.
    if (now.state == TunnelState::connected && before.state != TunnelState::connected) {
        Q_EMIT coresChanging(); // the TUN adapter has just come up
        m_noTraffic = false;
        // Only a tunnel the user started comes from connecting. One that was taken over or
        // restored comes from another state and leaves the stored server alone.
        if (before.state == TunnelState::connecting)
            storeAttemptServer();
        m_health->start();
    } else if (now.state != TunnelState::connected && before.state == TunnelState::connected) {
        m_noTraffic = false;
        m_health->stop();
    }
    // Comes last because it reads m_noTraffic, which the branches above may just have cleared.
    updateCondition();
}

void VpnService::updateCondition() {
    TunnelCondition condition = TunnelCondition::normal;
    switch (m_tunnel.state()) {
    case TunnelState::reconnecting:
        condition = TunnelCondition::reconnecting;
        break;
    case TunnelState::blocked:
        condition = TunnelCondition::blocked;
        break;
    case TunnelState::connected:
        condition = m_noTraffic ? TunnelCondition::noTraffic : TunnelCondition::normal;
        break;
    default:
        break;
    }
    Action action(*this);
    assign(m_tunnelCondition, condition, &VpnService::tunnelConditionChanged);
}

std::optional<QCoro::Task<>> VpnService::perform(const TunnelEffect& effect) {
    // Sent before the work starts, because these effects add or remove network interfaces and
    // listeners should hear of it ahead of the change.
    if (effect.kind == TunnelEffect::startAttempt || effect.kind == TunnelEffect::stopCores ||
        effect.kind == TunnelEffect::dropProxy)
        Q_EMIT coresChanging();
    switch (effect.kind) {
    case TunnelEffect::startAttempt:
        return runAttempt(effect.attempt, effect.reconnect);
    case TunnelEffect::stopCores:
        return stopCores();
    case TunnelEffect::dropProxy:
        return client().dropProxy();
    case TunnelEffect::scheduleRetry:
        Log::d(QStringLiteral("tunnel: reconnect %1 in %2 s")
                   .arg(m_tunnel.snapshot().reconnects)
                   .arg(effect.delay.count()),
               tag);
        // Starting a QTimer that is already running restarts it, so at most one retry is pending.
        // The conversion keeps the duration: a delay of 5 s starts the timer with 5000 ms.
        m_retry.start(std::chrono::milliseconds(effect.delay));
        return std::nullopt;
    case TunnelEffect::cancelRetry:
        m_retry.stop();
        return std::nullopt;
    case TunnelEffect::notifyLost:
        tellLost();
        return std::nullopt;
    case TunnelEffect::notifyBack:
        tellBack();
        return std::nullopt;
    }
    return std::nullopt;
}

void VpnService::tellLost() {
    // Effects are performed after the machine has moved, so this is the state the loss led to, not
    // the one that was lost.
    const bool blocked = m_tunnel.state() == TunnelState::blocked;
    // Without the kill switch the tunnel is down and traffic goes outside it until it is back: the window says so
    // too. It comes back on its own, so nobody is asked to connect again.
    if (!blocked)
        NavigationService::instance().showSnackBar(tr("The VPN connection was lost. Reconnecting…"));
    notify(blocked ? tr("The VPN connection was lost. Traffic is blocked until it is back.")
                   : tr("The VPN connection was lost. Reconnecting…"));
}

void VpnService::tellBack() { notify(tr("The VPN connection is back.")); }

// The hook is optional; without it the text goes to the log alone.
void VpnService::notify(const QString& text) {
    Log::d(QStringLiteral("tunnel: told \"%1\"").arg(text), tag);
    if (m_options.notify)
        m_options.notify(text);
}

void VpnService::onResumed() { commandDetached({TunnelCommand::resumed}); }

void VpnService::onNetworkChanged() { commandDetached({TunnelCommand::networkChanged}); }

// Results that arrive after the tunnel has left connected are dropped, so a late one cannot
// disturb a reconnect. On a failure the condition first becomes noTraffic and then healthFailed is
// sent; if that takes the tunnel out of connected, publish() clears the flag and sets the new
// condition, so the order lets the machine have the last word.
void VpnService::onHealth(bool noTraffic, bool failed) {
    if (m_tunnel.state() != TunnelState::connected)
        return;
    if (failed)
        Log::w(QStringLiteral("the tunnel carries no traffic: it is made again"), tag);
    m_noTraffic = noTraffic;
    updateCondition();
    if (failed)
        commandDetached({TunnelCommand::healthFailed});
}

// The machine is told only after the await, so it does not start new cores while the old ones are
// still going down.
QCoro::Task<> VpnService::stopCores() {
    QPointer<VpnService> self(this);
    co_await client().stopV2Ray();
    if (!self)
        co_return;
    // A connect that came during the stop starts now, on its own: the stop has ended.
    commandDetached({TunnelCommand::stopped});
}

// Tells a coroutine after an await whether its result still counts: attempt 4 is dropped once the
// snapshot carries another number. Zero stands for no attempt and does not match, even when the
// snapshot also holds 0.
bool VpnService::isCurrent(quint64 attempt) const { return attempt != 0 && attempt == m_tunnel.snapshot().attempt; }

// Runs one attempt and reports its end to the machine once. A superseded attempt reports nothing,
// so its late failure cannot bring down the newer one.
QCoro::Task<> VpnService::runAttempt(quint64 attempt, bool reconnect) {
    QPointer<VpnService> self(this);
    // Named before they are awaited: g++ 12 destroys temporaries inside a co_await expression twice.
    auto run = reconnect ? _reconnect(attempt) : _attempt(attempt);
    const AttemptEnd end = co_await std::move(run);
    if (!self || !isCurrent(attempt))
        co_return;
    if (end.hopeless) {
        // Nothing to go back to (a tunnel taken over whose country is not known): say so and end it.
        Log::w(QStringLiteral("the lost tunnel cannot be made again: %1").arg(end.cause), tag);
        NavigationService::instance().showSnackBar(tr("The VPN connection was lost. Connect again."));
        // Sent instead of attemptFailed, so the machine ends the tunnel rather than planning
        // another try that would lack a country in the same way.
        commandDetached({TunnelCommand::disconnect});
        co_return;
    }
    // The text field has two uses: the country code when the tunnel is up, the cause when it is
    // not. The code was set by _useConfig earlier in the same attempt.
    TunnelCommand result(end.up ? TunnelCommand::cameUp : TunnelCommand::attemptFailed, attempt,
                         end.up ? m_currentConnectCountryCode : end.cause);
    result.refused = end.refused;
    if (!end.up && !end.cause.isEmpty())
        Log::w(QStringLiteral("the attempt failed: %1").arg(end.cause), tag);
    // Awaited here, so the block is checked only after the follow-up work of this result has ended
    // and the TUN core is in its final state.
    auto work = command(std::move(result));
    for (auto& task : work)
        co_await std::move(task);
    if (self)
        checkBlockHeld();
}

void VpnService::checkBlockHeld() {
    // A block is held by the TUN core alone: without it traffic leaves outside the tunnel, and the window must
    // not say blocked.
    if (m_tunnel.state() == TunnelState::blocked && !client().isSingBoxHeld())
        commandDetached({TunnelCommand::blockLost});
}

QCoro::Task<> VpnService::actionConnectVpn(qint64 countryId) {
    // Only a state that takes a connect decides the country: a connect while one is up changes nothing.
    const TunnelState state = m_tunnel.state();
    if (state == TunnelState::disconnected || state == TunnelState::error || state == TunnelState::disconnecting) {
        m_tunnelCountry = countryId;
        // The selected server is remembered only if it belongs to the requested country. With a
        // selection in country 7 and a connect to 9 this stays empty, and storeAttemptServer then
        // stores nothing instead of a wrong server.
        m_attemptServer = m_selectedVPNServer.countryId == countryId ? m_selectedVPNServer : ServerModel{};
    }
    QPointer<VpnService> self(this);
    auto work = command({TunnelCommand::connect});
    for (auto& task : work)
        co_await std::move(task);
}

// A connect by the user passes two checks before a link is requested: the backend must answer, and
// the connection count must be readable. A failure at either one is shown at once and stops the
// attempt before any core is touched.
QCoro::Task<VpnService::AttemptEnd> VpnService::_attempt(quint64 attempt) {
    QPointer<VpnService> self(this);
    const auto health = m_useCases->fetchHealthcheckUseCase;
    const std::function<QCoro::Task<Outcome<bool>>()> checkHealth = [health] {
        return health->execute(QueryParameters());
    };
    const std::function<void(const RemoteException&)> ignore = [](const RemoteException&) {};
    const auto healthy = co_await NetworkRequestHandler::handle<bool>(checkHealth, ignore);
    if (!self || !isCurrent(attempt))
        co_return AttemptEnd{};
    if (!healthy) {
        NavigationService::instance().showSnackBar(healthFailedText);
        // The second field is refused, which runAttempt hands to the machine together with the
        // failure. Only the two checks in this method set it; later failures leave it false.
        co_return AttemptEnd{false, true, QStringLiteral("the backend is not available")};
    }

    const auto count = m_useCases->fetchConnectionCountUseCase;
    const std::function<QCoro::Task<Outcome<qint64>>()> fetchCount = [count] { return count->execute(); };
    const std::function<void(const RemoteException&)> countFailed = [self, attempt](const RemoteException&) {
        if (self && self->isCurrent(attempt))
            NavigationService::instance().showSnackBar(countFailedText);
    };
    const auto devices = co_await NetworkRequestHandler::handle<qint64>(fetchCount, countFailed);
    if (!self || !isCurrent(attempt))
        co_return AttemptEnd{};
    // Tests whether a count came back, not its value: a count of 0 passes, and no limit is applied
    // here.
    if (!devices)
        co_return AttemptEnd{false, true, QStringLiteral("no connection count")};
    {
        auto next = _connectVpn(m_tunnelCountry, attempt);
        co_return co_await std::move(next);
    }
}

// Skips the health and count checks of _attempt and goes straight for a link. A country of 0 means
// it is not known; the attempt is hopeless only when there is no earlier link either, since
// nothing could then be started.
QCoro::Task<VpnService::AttemptEnd> VpnService::_reconnect(quint64 attempt) {
    QPointer<VpnService> self(this);
    const qint64 country = m_tunnelCountry;
    if (country == 0 && !m_vpnConfig)
        co_return AttemptEnd{false, false, QStringLiteral("no country and no link to go back to"), true};
    // A fresh link for the same country (the exit may have moved), asked quietly: a reconnect that fails tries
    // again later instead of showing a dialog each time. The program's own requests pass a blocked tunnel.
    std::optional<VpnConfigModel> fresh;
    if (country != 0) {
        const auto start = m_useCases->setVpnConfigUseCase;
        const Outcome<VpnConfigModel> outcome = co_await start->execute(country);
        if (!self || !isCurrent(attempt))
            co_return AttemptEnd{};
        if (outcome.isSuccess())
            fresh = outcome.value();
    }
    // Without the backend, a blocked tunnel goes back to the link it had.
    if (!fresh && m_tunnel.state() == TunnelState::blocked && m_vpnConfig)
        fresh = m_vpnConfig;
    // Example: the backend is down and the kill switch is off. No fresh link came and the state is
    // reconnecting, so the old link is not used; cores still held are stopped and the attempt
    // fails with a cause, leaving the next try to the machine.
    if (!fresh) {
        // What a block left (the TUN core) goes once the tunnel is no longer blocked.
        if (m_tunnel.state() != TunnelState::blocked && (client().isXrayHeld() || client().isSingBoxHeld()))
            co_await client().stopV2Ray();
        co_return AttemptEnd{false, false, QStringLiteral("no link for the country")};
    }
    {
        auto next = _useConfig(*fresh, attempt);
        co_return co_await std::move(next);
    }
}

// Asks the backend for a link to the country. Without one, m_vpnConfig still holds the previous
// link, so the local config, not the member, decides whether the attempt goes on.
QCoro::Task<VpnService::AttemptEnd> VpnService::_connectVpn(qint64 countryId, quint64 attempt) {
    QPointer<VpnService> self(this);
    const auto start = m_useCases->setVpnConfigUseCase;
    const std::function<QCoro::Task<Outcome<VpnConfigModel>>()> request = [start, countryId] {
        return start->execute(countryId);
    };
    // A refusal (a paid-plan server on a free plan, another account's server, an empty country) is told, not
    // just shown as the error state; a stale attempt tells nothing.
    const std::function<void(const RemoteException&)> refused = [self, attempt](const RemoteException& error) {
        // Only an answer from the server carries messages worth showing; other errors end in the
        // plain failure below.
        if (self && self->isCurrent(attempt) && error.serverError())
            NavigationService::instance().showSnackBar(ParserBackendErrors::parserError(error.generalMessages()));
    };
    const std::optional<VpnConfigModel> config =
        co_await NetworkRequestHandler::handle<VpnConfigModel>(request, refused);
    if (!self || !isCurrent(attempt))
        co_return AttemptEnd{};
    // Only this attempt's configuration counts: an earlier one is never reused.
    if (!config) {
        failAttempt();
        co_return AttemptEnd{false, false, QStringLiteral("no configuration")};
    }
    {
        auto next = _useConfig(*config, attempt);
        co_return co_await std::move(next);
    }
}

QCoro::Task<VpnService::AttemptEnd> VpnService::_useConfig(VpnConfigModel config, quint64 attempt) {
    {
        // Published before the cores start, since runAttempt reads the country code from here when
        // it reports cameUp and a later block may need m_vpnConfig to go back to.
        Action action(*this);
        assign(m_vpnConfig, std::optional<VpnConfigModel>(config), &VpnService::vpnConfigChanged);
        assign(m_currentConnectCountryCode, config.countryCode, &VpnService::currentConnectCountryCodeChanged);
        assign(m_currentConnectCountryIp, config.ip, &VpnService::currentConnectCountryIpChanged);
    }
    if (config.protocol == VpnProtocol::shadowsocks) {
        // The message appears for the user's own connect only; repeated reconnects would otherwise
        // show it on each try.
        if (!m_tunnel.snapshot().reconnects)
            NavigationService::instance().showSnackBar(shadowsocksText);
        failAttempt();
        co_return AttemptEnd{false, false, QStringLiteral("a Shadowsocks link")};
    }
    {
        auto next = _connectVless(std::move(config), attempt);
        co_return co_await std::move(next);
    }
}

QCoro::Task<VpnService::AttemptEnd> VpnService::_connectVless(VpnConfigModel config, quint64 attempt) {
    QPointer<VpnService> self(this);
    if (config.connectionString.isEmpty()) {
        failAttempt();
        co_return AttemptEnd{false, false, QStringLiteral("an empty link")};
    }
    QString configuration;
    // The link is parsed before the controller is touched, so an unusable one fails without
    // starting or stopping a core.
    try {
        V2rayParser parser;
        parser.parse(config.connectionString.toStdString());
        configuration = QString::fromStdString(parser.json());
    } catch (const std::exception& error) {
        failAttempt();
        co_return AttemptEnd{
            false, false,
            QStringLiteral("the connection link cannot be used: %1").arg(QString::fromUtf8(error.what()))};
    }
    // C++ does not allow co_await inside a catch block, so the message is kept here and the
    // clean-up runs after the handler.
    std::optional<QString> failure;
    try {
        co_await client().startV2Ray(configuration);
    } catch (const std::exception& error) {
        failure = QString::fromUtf8(error.what());
    }
    // A superseded attempt leaves without stopping anything, because the cores may already serve
    // whatever replaced it.
    if (!self || !isCurrent(attempt))
        co_return AttemptEnd{};
    if (!failure)
        co_return AttemptEnd{true, false, {}};
    // Never an error state with a core still running: everything is stopped before the failure counts. A
    // blocked tunnel keeps its TUN core: the traffic stays held while the next try waits.
    if (m_tunnel.state() == TunnelState::blocked)
        co_await client().dropProxy();
    else
        co_await client().stopV2Ray();
    // Checked again because the stop above was awaited as well: by now a newer attempt may have
    // set the country that failAttempt would clear.
    if (self && isCurrent(attempt))
        failAttempt();
    co_return AttemptEnd{false, false, QStringLiteral("the cores did not start: %1").arg(*failure)};
}

// Awaits the work the command gave rise to, so a caller that awaits this resumes after a stop
// started by it has ended.
QCoro::Task<> VpnService::disconnectRequest() {
    QPointer<VpnService> self(this);
    auto work = command({TunnelCommand::disconnect});
    for (auto& task : work)
        co_await std::move(task);
}

// The window gets each status, but the health watch gets it only while connected, which matches
// the start and stop in publish(). Readings from a tunnel still coming up cannot count as missing
// traffic.
void VpnService::_handleStatusChanged(const V2rayStatus& status) {
    Action action(*this);
    assign(m_v2rayStatus, status, &VpnService::v2rayStatusChanged);
    if (m_tunnel.state() == TunnelState::connected)
        m_health->report(status);
}

// Called by publish() when a user's connect succeeds, so a server that failed to connect does not
// become the automatic choice. An empty m_attemptServer means the connect named a country other
// than the selected server's.
void VpnService::storeAttemptServer() {
    // Remembered for the automatic connection only, so it is kept only while that is on.
    if (m_attemptServer.isEmpty() || !m_isAutoConnect)
        return;
    Action action(*this);
    assign(m_lastConnectedVPNServer, m_attemptServer, &VpnService::lastConnectedVPNServerChanged);
    launch(m_useCases->saveLastConnectedServerUseCase->execute(m_attemptServer));
}

// Raising m_initRun first makes a running load and an open first-connect question stale, so
// neither can ask for a connection while the tunnel is being ended. The caller resumes once the
// work of the signOut command is done.
QCoro::Task<> VpnService::endForSignOut() {
    ++m_initRun;
    setAutoConnectRequested(false);
    QPointer<VpnService> self(this);
    auto work = command({TunnelCommand::signOut});
    for (auto& task : work)
        co_await std::move(task);
}

// Edits a copy and hands it to assign, so the property changes in one step. With 20 lines held,
// the 21st pushes out the first and the size stays 20.
void VpnService::_handleLogChanged(const QString& line) {
    Action action(*this);
    QStringList logs = m_logs;
    if (logs.size() >= logLimit)
        logs.removeFirst();
    logs << line;
    assign(m_logs, logs, &VpnService::logsChanged);
}

// True means the backend accepted the change, even if the list could not be loaded again
// afterwards. False means the request failed, the service is gone or the session changed during
// it. The list is fetched again rather than edited in place, so the favourites follow what the
// backend now holds.
QCoro::Task<bool> VpnService::setFavouriteServer(bool isFavourite, ServerModel server, ServerType type) {
    QPointer<VpnService> self(this);
    const auto useCase = m_useCases->setFavouritesServerUseCase;
    const qint64 id = server.id;
    const std::function<QCoro::Task<Outcome<bool>>()> request = [useCase, id, isFavourite] {
        return useCase->execute(id, isFavourite);
    };
    const Session::Generation session = Session::current();
    const auto changed = co_await NetworkRequestHandler::handle<bool>(request);
    if (!self || !changed || !Session::isCurrent(session))
        co_return false;
    try {
        // A list that was not fetched (its account signed out meanwhile) leaves the favourites alone.
        switch (type) {
        case ServerType::free:
            if (const bool fetched = co_await fetchFreeServers(); fetched && self)
                fetchFreeFavouritesServers();
            break;
        case ServerType::premium:
            if (const bool fetched = co_await fetchPremiumServers(); fetched && self)
                fetchPremiumFavouritesServers();
            break;
        // The vip type belongs to the private list; the other two types match their lists by name.
        case ServerType::vip:
            if (const bool fetched = co_await fetchPrivateServers(); fetched && self)
                fetchPrivateFavouritesServers();
            break;
        }
    } catch (const std::exception&) {
        // The change is stored; the list shows it after its next load.
    }
    co_return true;
}
