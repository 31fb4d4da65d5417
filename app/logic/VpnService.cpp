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

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace {

const QString tag = QStringLiteral("VPN");
constexpr int logLimit = 20;

// Shown in Russian whatever the interface language.
const QString healthFailedText = QStringLiteral("К сожалению, сервер данный момент не доступен!");
const QString countFailedText =
    QStringLiteral("Не удалось получить количество подключений к серверу. Повторите попытку позже!");
const QString shadowsocksText = QStringLiteral("Протокол Shadowsocks временно не работает");

QList<ServerModel> favouritesOf(const QList<ServerModel>& servers) {
    QList<ServerModel> favourites;
    for (const auto& server : servers)
        if (server.isFavourite)
            favourites << server;
    return favourites;
}

} // namespace

VpnService::VpnService(std::shared_ptr<AppUseCases> useCases, Options options)
    : m_useCases(std::move(useCases))
    , m_options(std::move(options)) {
    // Another account (or none) from now on: none of the servers of the one before stays on screen.
    connect(&Session::instance(), &Session::changed, this, &VpnService::forgetAccount);
    init();
}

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

VpnService::~VpnService() = default;

V2rayDesktopClient& VpnService::client() {
    if (!m_client)
        m_client = std::make_unique<V2rayDesktopClient>(
            [this](const QString& line) { _handleLogChanged(line); },
            [this](const V2rayStatus& status) { _handleStatusChanged(status); }, m_options.coreFolder);
    return *m_client;
}

void VpnService::init() {
    const std::optional<ServerModel> last = m_useCases->fetchLastConnectedServerUseCase
                                                ? m_useCases->fetchLastConnectedServerUseCase->execute()
                                                : std::nullopt;
    // A tunnel of ours that outlived the previous run is taken over; an exit is shown only while one is up.
    if (!client().adoptLeftovers())
        return;
    Log::w(QStringLiteral("took over the tunnel of an earlier run"), tag);
    Action action(*this);
    ++m_attempt;
    if (last && !last->isEmpty()) {
        assign(m_currentConnectCountryCode, last->country.isoName, &VpnService::currentConnectCountryCodeChanged);
        assign(m_currentConnectCountryIp, last->domain, &VpnService::currentConnectCountryIpChanged);
        assign(m_lastConnectedVPNServer, *last, &VpnService::lastConnectedVPNServerChanged);
    }
    _setStatus(VPNStatus::connecting); // the first statistics report says connected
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

QCoro::Task<> VpnService::initDataMainFlow() {
    QPointer<VpnService> self(this);
    const quint64 run = ++m_initRun;
    const auto stale = [&self, this, run] { return !self || run != m_initRun; };
    setLoadingInitData(true);
    try {
        for (const auto key : {SettingsPrefKey::isKillSwitch, SettingsPrefKey::isAutoConnect,
                               SettingsPrefKey::isLastSelected, SettingsPrefKey::isRecommended})
            fetchSettingsParameters(key);
        // The three lists are independent: all are on their way at once, and the first failure fails the load.
        QCoro::Task<bool> lists[] = {fetchFreeServers(), fetchPremiumServers(), fetchPrivateServers()};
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
        fetchSettingsParameters(SettingsPrefKey::lastConnectedServer);
        fetchSettingsParameters(SettingsPrefKey::lastSelectedServer);
        fetchFreeFavouritesServers();
        fetchPremiumFavouritesServers();
        fetchPrivateFavouritesServers();
        initSelectedServer();
    } catch (const std::exception& error) {
        Log::w(QStringLiteral("the start-up load failed: %1").arg(QString::fromUtf8(error.what())), tag);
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

QCoro::Task<> VpnService::setSettingsParameters(SettingsPrefKey key, std::optional<ServerModel> server) {
    const auto cases = m_useCases;
    switch (key) {
    case SettingsPrefKey::isKillSwitch: {
        const bool value = !m_isKillSwitch;
        {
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

ServerModel VpnService::fetchRecommendationServer() const {
    return m_freeVPNServers.isEmpty() ? ServerModel{} : m_freeVPNServers.first();
}

void VpnService::initSelectedServer() {
    if (m_freeVPNServers.isEmpty())
        return;
    const ServerModel first = fetchRecommendationServer();
    const bool hasLastSelected = !m_lastSelectedVPNServer.isEmpty();
    const bool hasLastConnected = !m_lastConnectedVPNServer.isEmpty();
    const auto storeLastSelected = [this](const ServerModel& server) {
        assign(m_lastSelectedVPNServer, server, &VpnService::lastSelectedVPNServerChanged);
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

void VpnService::failAttempt() {
    Action action(*this);
    _setStatus(VPNStatus::error);
    assign(m_currentConnectCountryCode, QString(), &VpnService::currentConnectCountryCodeChanged);
    assign(m_currentConnectCountryIp, QString(), &VpnService::currentConnectCountryIpChanged);
}

QCoro::Task<> VpnService::actionConnectVpn(qint64 countryId) {
    QPointer<VpnService> self(this);
    const quint64 attempt = ++m_attempt;
    m_attemptServer = m_selectedVPNServer.countryId == countryId ? m_selectedVPNServer : ServerModel{};
    m_attemptServerStored = false;
    m_attemptStarted = false;
    _setStatus(VPNStatus::connecting);

    const auto health = m_useCases->fetchHealthcheckUseCase;
    const std::function<QCoro::Task<Outcome<bool>>()> checkHealth = [health] {
        return health->execute(QueryParameters());
    };
    const std::function<void(const RemoteException&)> ignore = [](const RemoteException&) {};
    const auto healthy = co_await NetworkRequestHandler::handle<bool>(checkHealth, ignore);
    if (!self || !isCurrent(attempt))
        co_return;
    if (!healthy) {
        NavigationService::instance().showSnackBar(healthFailedText);
        _setStatus(VPNStatus::disconnected);
        co_return;
    }

    const auto count = m_useCases->fetchConnectionCountUseCase;
    const std::function<QCoro::Task<Outcome<qint64>>()> fetchCount = [count] { return count->execute(); };
    const std::function<void(const RemoteException&)> countFailed = [self, attempt](const RemoteException&) {
        if (self && self->isCurrent(attempt))
            NavigationService::instance().showSnackBar(countFailedText);
    };
    const auto devices = co_await NetworkRequestHandler::handle<qint64>(fetchCount, countFailed);
    if (!self || !isCurrent(attempt))
        co_return;
    if (!devices) {
        _setStatus(VPNStatus::disconnected);
        co_return;
    }
    co_await _connectVpn(countryId, attempt);
}

QCoro::Task<> VpnService::_connectVpn(qint64 countryId, quint64 attempt) {
    QPointer<VpnService> self(this);
    const auto start = m_useCases->setVpnConfigUseCase;
    const std::function<QCoro::Task<Outcome<VpnConfigModel>>()> request = [start, countryId] {
        return start->execute(countryId);
    };
    // A refusal (a paid-plan server on a free plan, another account's server, an empty country) is told, not
    // just shown as the error state; a stale attempt tells nothing.
    const std::function<void(const RemoteException&)> refused = [self, attempt](const RemoteException& error) {
        if (self && self->isCurrent(attempt) && error.serverError())
            NavigationService::instance().showSnackBar(ParserBackendErrors::parserError(error.generalMessages()));
    };
    const std::optional<VpnConfigModel> config =
        co_await NetworkRequestHandler::handle<VpnConfigModel>(request, refused);
    if (!self || !isCurrent(attempt))
        co_return;
    // Only this attempt's configuration counts: an earlier one is never reused.
    if (!config) {
        failAttempt();
        co_return;
    }
    {
        Action action(*this);
        assign(m_vpnConfig, config, &VpnService::vpnConfigChanged);
        assign(m_currentConnectCountryCode, config->countryCode, &VpnService::currentConnectCountryCodeChanged);
        assign(m_currentConnectCountryIp, config->ip, &VpnService::currentConnectCountryIpChanged);
    }
    if (config->protocol == VpnProtocol::shadowsocks) {
        NavigationService::instance().showSnackBar(shadowsocksText);
        failAttempt();
        co_return;
    }
    co_await _connectVless(*config, attempt);
}

QCoro::Task<> VpnService::_connectVless(VpnConfigModel config, quint64 attempt) {
    QPointer<VpnService> self(this);
    if (config.connectionString.isEmpty()) {
        failAttempt();
        co_return;
    }
    QString configuration;
    try {
        V2rayParser parser;
        parser.parse(config.connectionString.toStdString());
        configuration = QString::fromStdString(parser.json());
    } catch (const std::exception& error) {
        Log::w(QStringLiteral("the connection link cannot be used: %1").arg(QString::fromUtf8(error.what())), tag);
        failAttempt();
        co_return;
    }
    std::optional<QString> failure;
    m_coresStarting = true;
    try {
        co_await client().startV2Ray(configuration);
    } catch (const std::exception& error) {
        failure = QString::fromUtf8(error.what());
    }
    if (self)
        m_coresStarting = false;
    if (!self || !isCurrent(attempt))
        co_return;
    if (!failure) {
        m_attemptStarted = true;
        storeAttemptServerIfUp();
        co_return;
    }
    // Never an error state with a core still running: everything is stopped before the error is shown.
    Log::w(QStringLiteral("the cores did not start: %1").arg(*failure), tag);
    co_await client().stopV2Ray();
    if (self && isCurrent(attempt))
        failAttempt();
}

QCoro::Task<> VpnService::disconnectRequest() {
    QPointer<VpnService> self(this);
    ++m_attempt; // an attempt still waiting for the backend ends here
    _setStatus(VPNStatus::disconnecting);
    co_await client().stopV2Ray();
    if (!self)
        co_return;
    Action action(*this);
    _setStatus(VPNStatus::disconnected);
    assign(m_currentConnectCountryCode, QString(), &VpnService::currentConnectCountryCodeChanged);
    assign(m_currentConnectCountryIp, QString(), &VpnService::currentConnectCountryIpChanged);
}

void VpnService::_handleStatusChanged(const V2rayStatus& status) {
    Action action(*this);
    assign(m_v2rayStatus, status, &VpnService::v2rayStatusChanged);
    if (status.state != ConnectionState::connected) {
        // Nobody asked for this end: a core died and took the tunnel down. Say so rather than just going quiet.
        // (A start that fails says so itself.)
        if (m_vpnStatus == VPNStatus::connected && !m_coresStarting)
            NavigationService::instance().showSnackBar(tr("The VPN connection was lost. Connect again."));
        _setStatus(VPNStatus::disconnected);
        assign(m_currentConnectCountryCode, QString(), &VpnService::currentConnectCountryCodeChanged);
        assign(m_currentConnectCountryIp, QString(), &VpnService::currentConnectCountryIpChanged);
        return;
    }
    // A report still on its way while the cores are being stopped does not bring the connection back.
    if (m_vpnStatus == VPNStatus::disconnecting || m_vpnStatus == VPNStatus::disconnected)
        return;
    _setStatus(VPNStatus::connected);
    storeAttemptServerIfUp();
}

void VpnService::storeAttemptServerIfUp() {
    // Once per connection, and only for a tunnel whose cores have all started.
    // Remembered for the automatic connection only, so it is kept only while that is on.
    if (m_attemptServerStored || !m_attemptStarted || m_attemptServer.isEmpty() ||
        m_vpnStatus != VPNStatus::connected || !m_isAutoConnect)
        return;
    m_attemptServerStored = true;
    Action action(*this);
    assign(m_lastConnectedVPNServer, m_attemptServer, &VpnService::lastConnectedVPNServerChanged);
    launch(m_useCases->saveLastConnectedServerUseCase->execute(m_attemptServer));
}

QCoro::Task<> VpnService::endForSignOut() {
    ++m_initRun;
    setAutoConnectRequested(false);
    if (m_vpnStatus == VPNStatus::disconnected) {
        ++m_attempt;
        co_return;
    }
    co_await disconnectRequest();
}

void VpnService::_handleLogChanged(const QString& line) {
    Action action(*this);
    QStringList logs = m_logs;
    if (logs.size() >= logLimit)
        logs.removeFirst();
    logs << line;
    assign(m_logs, logs, &VpnService::logsChanged);
}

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
