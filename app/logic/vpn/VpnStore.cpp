/*
 * Stands between QML and a VpnService: the getters read the service directly, its change signals
 * are passed on, and presses become coroutines launched on the service. Six row models follow the
 * service's server lists, and filtered views of three of them make up the country sections. Search
 * runs on two paths, one filtering at once and one holding a busy flag until typing settles. An
 * automatic connection asked for in the service waits here until the account has loaded. Without a
 * service the getters give defaults.
 */
#include "VpnStore.h"

#include "Launch.h"
#include "LocaleService.h"
#include "NavigationService.h"
#include "ServiceLocator.h"
#include "UserService.h"
#include "VpnService.h"

#include <QCoroTimer>
#include <QPointer>

#include <array>

using namespace std::chrono_literals;

VpnStore::VpnStore(QObject* parent)
    : VpnStore(ServiceLocator::instance().find<VpnService>(), ServiceLocator::instance().find<UserService>(),
               ServiceLocator::instance().find<LocaleService>(), parent) {}

VpnStore::VpnStore(std::shared_ptr<VpnService> service, std::shared_ptr<UserService> userService,
                   std::shared_ptr<LocaleService> locale, QObject* parent)
    : ObservableObject(parent)
    , m_service(std::move(service))
    , m_userService(std::move(userService))
    , m_locale(std::move(locale)) {
    // The country sections show filtered views laid over the row models, so the full rows stay in
    // place while a search narrows what is shown. The favourites sections below take their row
    // models directly, with no filter between.
    m_free.setServers(&m_freeRows);
    m_premium.setServers(&m_premiumRows);
    m_private.setServers(&m_privateRows);
    m_countrySections.addSection(&m_free, Vpn::Free);
    m_countrySections.addSection(&m_premium, Vpn::Premium);
    m_countrySections.addSection(&m_private, Vpn::VipServers);
    m_favouriteSections.addSection(&m_favouritesFree, Vpn::Free);
    m_favouriteSections.addSection(&m_favouritesPremium, Vpn::Premium);
    m_favouriteSections.addSection(&m_favouritesPrivate, Vpn::VipServers);
    // Single shot, and started anew by each handleServersSearch(), so it fires only after one
    // second without another call.
    m_searchSettle.setSingleShot(true);
    m_searchSettle.setInterval(1s);
    connect(&m_searchSettle, &QTimer::timeout, this, [this] {
        // The busy flag drops only when the text announced to handleServersSearch() is also the
        // one setSearchText() has applied. With "ger" announced and "ge" applied the flag stays up
        // until a later run of the timer finds the two equal.
        if (m_searchPending == m_searchText) {
            Action action(*this);
            assign(m_isSearching, false, &VpnStore::isSearchingChanged);
        }
    });
    if (!m_service) {
        // Created by QML where no service is registered (a test, a preview): it shows the defaults.
        qWarning("VpnStore: no VpnService is registered; showing no servers");
        return;
    }
    // From here on m_service is set. The store is the receiver of each connection, so Qt drops
    // them when the store is destroyed, although the service lives on. The signals carry no value:
    // whoever hears one reads the getter again.
    VpnService* source = m_service.get();
    connect(source, &VpnService::isKillSwitchChanged, this, &VpnStore::isKillSwitchChanged);
    connect(source, &VpnService::isAutoConnectChanged, this, &VpnStore::isAutoconnectChanged);
    connect(source, &VpnService::isLastSelectedChanged, this, &VpnStore::isLastSelectedChanged);
    connect(source, &VpnService::isRecommendedChanged, this, &VpnStore::isRecommendedChanged);
    connect(source, &VpnService::isLoadingInitDataChanged, this, &VpnStore::isLoadingInitVPNChanged);
    connect(source, &VpnService::isErrorInitDataChanged, this, &VpnStore::isErrorInitVPNChanged);
    connect(source, &VpnService::isRefreshVPNChanged, this, &VpnStore::isRefreshVPNChanged);
    connect(source, &VpnService::selectedVPNServerChanged, this, &VpnStore::selectedVPNServerChanged);
    connect(source, &VpnService::vpnStatusChanged, this, &VpnStore::stateVpnChanged);
    connect(source, &VpnService::tunnelConditionChanged, this, &VpnStore::tunnelConditionChanged);
    connect(source, &VpnService::reconnectAttemptChanged, this, &VpnStore::reconnectAttemptChanged);
    connect(source, &VpnService::currentConnectCountryCodeChanged, this, &VpnStore::currentConnectCountryCodeChanged);
    connect(source, &VpnService::currentConnectCountryIpChanged, this, &VpnStore::currentConnectCountryIpChanged);
    connect(source, &VpnService::v2rayStatusChanged, this, &VpnStore::v2rayStatusChanged);
    followLists();
    // A request made before this store existed is taken up now, exactly once.
    connect(source, &VpnService::autoConnectRequestedChanged, this, &VpnStore::takeAutoConnectRequest);
    // A request waits for the account of this session; it is taken when that account has loaded.
    if (m_userService)
        connect(m_userService.get(), &UserService::userLoaded, this, &VpnStore::takeAutoConnectRequest);
    takeAutoConnectRequest();
}

VpnStore::~VpnStore() = default;

// The country's name in the interface language titles the rows; the search matches it.
QString VpnStore::language() const { return m_locale ? m_locale->selectLocalization().toUpper() : QString(); }

// One table ties each list's change signal to its getter and its row model, so all six are filled
// and refreshed in the same way. A new list needs a row here and a section in the constructor.
// Must run only once a service is present.
void VpnStore::followLists() {
    struct List {
        void (VpnService::*changed)();
        const QList<ServerModel>& (VpnService::*servers)() const;
        ServerListModel* model;
    };
    const std::array lists{
        List{&VpnService::freeVPNServersChanged, &VpnService::freeVPNServers, &m_freeRows},
        List{&VpnService::premiumVPNServersChanged, &VpnService::premiumVPNServers, &m_premiumRows},
        List{&VpnService::privateVPNServersChanged, &VpnService::privateVPNServers, &m_privateRows},
        List{&VpnService::favouritesFreeVPNServersChanged, &VpnService::favouritesFreeVPNServers, &m_favouritesFree},
        List{&VpnService::favouritesPremiumVPNServersChanged, &VpnService::favouritesPremiumVPNServers,
             &m_favouritesPremium},
        List{&VpnService::favouritesPrivateVPNServersChanged, &VpnService::favouritesPrivateVPNServers,
             &m_favouritesPrivate},
    };
    VpnService* source = m_service.get();
    for (const List& list : lists) {
        // Filled at once, because the service may have loaded its lists before this store was
        // made, and no signal would then come for them.
        list.model->setServers((source->*list.servers)(), language());
        // The table entry is captured by value: the array is a local and is gone by the time the
        // signal arrives.
        connect(source, list.changed, this,
                [this, source, list] { list.model->setServers((source->*list.servers)(), language()); });
    }
    // A language change leaves the servers as they are, so only the language is handed on. Without
    // a locale service the rows keep the empty language given above.
    if (m_locale)
        connect(m_locale.get(), &LocaleService::selectLocalizationChanged, this, [this, lists] {
            for (const List& list : lists)
                list.model->setLanguage(language());
        });
}

// Runs from the constructor, on a change of the request and when the account has loaded, so it
// must bear being called with nothing to do. A request that comes too early is left standing in
// the service for the later call. With no user service both account checks are skipped.
void VpnStore::takeAutoConnectRequest() {
    if (!m_service->autoConnectRequested())
        return;
    // Not before the account is known: one that is not activated gets its dialog and never a tunnel.
    if (m_userService && !m_userService->isAccountLoaded())
        return;
    // Cleared before the remaining checks, so the request is spent even if the account is inactive
    // or a tunnel is already up, and cannot fire at some later moment. If clearing it signals a
    // change, the nested call ends at the first test.
    m_service->setAutoConnectRequested(false);
    if (m_userService && !m_userService->isUserActive())
        return;
    // An automatic connection never ends one that is up or being made.
    if (status() == VPNStatus::disconnected)
        actionConnectVpn();
}

// Without a service each of these flags is false, so such a store shows neither loading nor an
// error.
bool VpnStore::isKillSwitch() const { return m_service && m_service->isKillSwitch(); }
bool VpnStore::isAutoconnect() const { return m_service && m_service->isAutoConnect(); }
bool VpnStore::isLastSelected() const { return m_service && m_service->isLastSelected(); }
bool VpnStore::isRecommended() const { return m_service && m_service->isRecommended(); }
bool VpnStore::isLoadingInitVPN() const { return m_service && m_service->isLoadingInitData(); }
bool VpnStore::isErrorInitVPN() const { return m_service && m_service->isErrorInitData(); }
bool VpnStore::isRefreshVPN() const { return m_service && m_service->isRefreshVPN(); }
QVariantMap VpnStore::selectedVPNServer() const {
    return record::toVariantMap(m_service ? m_service->selectedVPNServer() : ServerModel());
}
qint64 VpnStore::selectedServerId() const { return m_service ? m_service->selectedVPNServer().id : 0; }
VPNStatus VpnStore::status() const { return m_service ? m_service->vpnStatus() : VPNStatus::disconnected; }
// The number handed out is the enumerator's own value, here and in tunnelCondition(), so
// reordering either enum changes what the interface receives.
int VpnStore::stateVpn() const { return static_cast<int>(status()); }
int VpnStore::tunnelCondition() const {
    return static_cast<int>(m_service ? m_service->tunnelCondition() : TunnelCondition::normal);
}
int VpnStore::reconnectAttempt() const { return m_service ? m_service->reconnectAttempt() : 0; }
QString VpnStore::currentConnectCountryCode() const {
    return m_service ? m_service->currentConnectCountryCode() : QString();
}
QString VpnStore::currentConnectCountryIp() const {
    return m_service ? m_service->currentConnectCountryIp() : QString();
}
QVariantMap VpnStore::v2rayStatus() const {
    // Taken once, so that the six values below belong to the same status.
    const V2rayStatus status = m_service ? m_service->v2rayStatus() : V2rayStatus::disconnected();
    // The duration is a bare count in the unit of V2rayStatus::duration. The casts give QVariant a
    // type it has a constructor for; it has none for long, which a 64-bit integer is on some
    // platforms.
    return {{QStringLiteral("duration"), static_cast<qlonglong>(status.duration.count())},
            {QStringLiteral("connected"), status.state == ConnectionState::connected},
            {QStringLiteral("download"), static_cast<qlonglong>(status.download)},
            {QStringLiteral("upload"), static_cast<qlonglong>(status.upload)},
            {QStringLiteral("totalDownload"), static_cast<qlonglong>(status.totalDownload)},
            {QStringLiteral("totalUpload"), static_cast<qlonglong>(status.totalUpload)}};
}

// Works as a toggle: when disconnected or disconnecting it asks for a connection, in any other
// state it ends the connection or the attempt. Code that only means to connect must check status()
// first, as takeAutoConnectRequest() and autoConnected() do.
void VpnStore::actionConnectVpn() {
    if (!m_service)
        return;
    // A press while the cores are being stopped asks for the next connection: it starts once they are down.
    if (status() == VPNStatus::disconnected || status() == VPNStatus::disconnecting) {
        // Without a free server nothing is selected at start-up; the user picks one.
        if (m_service->selectedVPNServer().isEmpty()) {
            NavigationService::instance().showSnackBar(tr("Choose a server in the list first"));
            return;
        }
        // Only the country is passed on, not the server. Nothing here waits for the attempt; its
        // progress shows through the service's status signals.
        launch(m_service->actionConnectVpn(m_service->selectedVPNServer().countryId));
    } else
        launch(m_service->disconnectRequest());
}

// Looks through the free, premium and private lists in that order and returns the first match: an
// id present in both free and premium gives the free entry. The result is a copy, so it stays
// valid when the service replaces its lists. The callers have checked that there is a service.
std::optional<ServerModel> VpnStore::findServer(qint64 serverId) const {
    for (const auto* list :
         {&m_service->freeVPNServers(), &m_service->premiumVPNServers(), &m_service->privateVPNServers()})
        for (const auto& server : *list)
            if (server.id == serverId)
                return server;
    return std::nullopt;
}

void VpnStore::selectVpnServer(qint64 serverId) {
    if (!m_service)
        return;
    // An id that is in none of the three lists, such as one from a row that has since been
    // replaced, changes nothing.
    if (const auto server = findServer(serverId))
        selectVpnServer(*server);
}

// The choice is handed to the service as a setting and not kept here, so selectedVPNServer() shows
// it only once the service has changed. Needs a service; the overload above has checked for one.
void VpnStore::selectVpnServer(const ServerModel& server) {
    launch(m_service->setSettingsParameters(SettingsPrefKey::lastSelectedServer, server));
}

// Passes on only which setting is meant, not a new value. The bounds rest on the order of
// SettingsPrefKey: a key outside isKillSwitch to isRecommended is ignored, and one added between
// them is accepted without a change here.
void VpnStore::setSettingsParameters(int key) {
    if (!m_service || key < static_cast<int>(SettingsPrefKey::isKillSwitch) ||
        key > static_cast<int>(SettingsPrefKey::isRecommended))
        return;
    launch(m_service->setSettingsParameters(static_cast<SettingsPrefKey>(key)));
}

void VpnStore::setFavourites(bool isFavourite, qint64 serverId, int serverType) {
    // Checked before the cast below, since QML can pass any integer. The upper bound relies on vip
    // being the last ServerType.
    if (!m_service || serverType < 0 || serverType > static_cast<int>(ServerType::vip))
        return;
    const auto server = findServer(serverId);
    if (!server)
        return;
    QPointer<VpnStore> self(this);
    // The values go in as parameters because a coroutine copies those into its frame, while
    // captures would vanish with the temporary lambda at the first suspension. The copied
    // shared_ptr also keeps the service alive until the call ends. The wrapper drops the bool
    // result, leaving a plain task to launch.
    launch(
        [](std::shared_ptr<VpnService> service, bool favourite, ServerModel chosen, ServerType type) -> QCoro::Task<> {
            co_await service->setFavouriteServer(favourite, chosen, type);
        }(m_service, isFavourite, *server, static_cast<ServerType>(serverType)));
}

void VpnStore::setCurrentTabVariant(int tab) {
    // An unknown number leaves the current tab as it is.
    if (tab != static_cast<int>(TabVariantServers::country) && tab != static_cast<int>(TabVariantServers::favourites))
        return;
    Action action(*this);
    assign(m_currentTabVariant, static_cast<TabVariantServers>(tab), &VpnStore::currentTabVariantChanged);
}

void VpnStore::setSearchText(const QString& text) {
    Action action(*this);
    assign(m_searchText, text, &VpnStore::searchTextChanged);
    // The same text goes to all three country views; the favourites keep showing all their rows.
    m_free.setFilterText(text);
    m_premium.setFilterText(text);
    m_private.setFilterText(text);
}

// Only announces that a search is in progress; the filtering is done by setSearchText(). Calls at
// 0 s and 0.6 s raise the flag at once and let the timer fire a single time, at 1.6 s.
void VpnStore::handleServersSearch(const QString& text) {
    Action action(*this);
    assign(m_isSearching, true, &VpnStore::isSearchingChanged);
    m_searchPending = text;
    m_searchSettle.start();
}

void VpnStore::autoConnected(bool) {
    if (!m_service)
        return;
    QPointer<VpnStore> self(this);
    // The store may be destroyed at either suspension, so a QPointer travels as a parameter in the
    // coroutine's frame and is tested again after each wait.
    launch([](QPointer<VpnStore> store) -> QCoro::Task<> {
        co_await QCoro::sleepFor(2s);
        if (!store)
            co_return;
        // Asked for after the pause, so that it uses the free list as it stands then.
        const ServerModel server = store->m_service->fetchRecommendationServer();
        if (server.isEmpty())
            co_return; // never the empty server
        // Awaited before connecting, because actionConnectVpn() takes the country from the
        // selected server; without the wait it could still find the former selection.
        co_await store->m_service->setSettingsParameters(SettingsPrefKey::lastSelectedServer, server);
        // The state is read again because a connection may have been started meanwhile, and the
        // toggle would then end it.
        if (store && store->status() == VPNStatus::disconnected)
            store->actionConnectVpn();
    }(self));
}

// Any number other than that of the favourites tab gives the title of the countries tab.
QString VpnStore::fetchName(int tab) {
    return tab == static_cast<int>(TabVariantServers::favourites) ? tr("Favorites") : tr("Countries");
}

// Gives one "name: value" pair per line, separated by commas, or an empty string without a
// service.
QString VpnStore::toString() const {
    const auto flag = [](bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); };
    // Two servers give "[a, b]" and an empty list gives "[]".
    const auto list = [](const QList<ServerModel>& servers) {
        QStringList items;
        for (const auto& server : servers)
            items << record::toString(server);
        return QStringLiteral("[") + items.join(QStringLiteral(", ")) + QStringLiteral("]");
    };
    if (!m_service)
        return {};
    // Read from the service and not from the views, so an active search does not shorten the lists
    // printed.
    const VpnService& s = *m_service;
    // The status needs the leading :: in its toString call, since inside this class the member of
    // that name hides the free function.
    return QStringList{QStringLiteral("isKillSwitch: ") + flag(s.isKillSwitch()),
                       QStringLiteral("isAutoconnect: ") + flag(s.isAutoConnect()),
                       QStringLiteral("isLastSelected: ") + flag(s.isLastSelected()),
                       QStringLiteral("isRecommended: ") + flag(s.isRecommended()),
                       QStringLiteral("isLoadingInitVPN: ") + flag(s.isLoadingInitData()),
                       QStringLiteral("isErrorInitVPN: ") + flag(s.isErrorInitData()),
                       QStringLiteral("isRefreshVPN: ") + flag(s.isRefreshVPN()),
                       QStringLiteral("freeVPNServers: ") + list(s.freeVPNServers()),
                       QStringLiteral("premiumVPNServers: ") + list(s.premiumVPNServers()),
                       QStringLiteral("privateVPNServers: ") + list(s.privateVPNServers()),
                       QStringLiteral("favouritesFreeVPNServers: ") + list(s.favouritesFreeVPNServers()),
                       QStringLiteral("favouritesPremiumVPNServers: ") + list(s.favouritesPremiumVPNServers()),
                       QStringLiteral("favouritesPrivateVPNServers: ") + list(s.favouritesPrivateVPNServers()),
                       QStringLiteral("selectedVPNServer: ") + record::toString(s.selectedVPNServer()),
                       QStringLiteral("stateVpn: ") + ::toString(s.vpnStatus()),
                       QStringLiteral("currentConnectCountryCode: ") + s.currentConnectCountryCode(),
                       QStringLiteral("currentConnectCountryIp: ") + s.currentConnectCountryIp()}
        .join(QStringLiteral(",\n"));
}
