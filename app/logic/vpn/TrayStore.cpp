/*
 * Draws the tray icon, tooltip and menu from the tunnel's status, its condition and the interface
 * language, and acts on clicks there. init() connects the tray's signals, draws once, then
 * connects the sources; from then on a change in one of them runs update(), which reads all three
 * values afresh and hands them to _updateTray(). That compares the result with what was last drawn
 * and touches the tray only when something differs. The tray returns the menu it was given, and
 * onMenuItemClicked() looks the clicked id up in that copy. dispose() cuts both groups of
 * connections, after which init() may run again.
 */
#include "TrayStore.h"

#include "LocaleService.h"
#include "Log.h"
#include "ServiceLocator.h"
#include "VpnService.h"
#include "VpnStatusSource.h"
#include "WindowService.h"

#include <algorithm>
#include <utility>

namespace {

const QString tag = QStringLiteral("Tray");
const QString connectedIcon = QStringLiteral(":/assets/icons/tray_icon_connected.ico");
const QString disconnectedIcon = QStringLiteral(":/assets/icons/tray_icon_disconnected.ico");
const QString toolTip = QStringLiteral("VexilVpn");
const QString showKey = QStringLiteral("show");
const QString quitKey = QStringLiteral("quit");

// The list is emptied before the first disconnect, so a second call finds nothing to do. That lets
// dispose() run both from its caller and again from the destructor, and lets init() see from the
// empty m_listener that it may start.
void disconnectAll(QList<QMetaObject::Connection>& connections) {
    for (const auto& connection : std::exchange(connections, {}))
        QObject::disconnect(connection);
}

} // namespace

// The tray's texts come in both languages and are picked by the interface language, not translated.
struct TrayStore::Texts {
    QString connected;
    QString connecting;
    QString disconnecting;
    QString disconnected;
    QString error;
    QString open;
    QString quit;
    QString noTraffic;
    QString reconnecting;
    QString blocked;

    const QString& stateWord(VPNStatus status) const {
        // There is no default case, so a compiler can warn when a new status has no word here. The
        // error status leaves the switch and takes the last return.
        switch (status) {
        case VPNStatus::connected:
            return connected;
        case VPNStatus::connecting:
            return connecting;
        case VPNStatus::disconnecting:
            return disconnecting;
        case VPNStatus::disconnected:
            return disconnected;
        case VPNStatus::error:
            break;
        }
        return error;
    }
    // A condition refines only the state it belongs to, so a late one never contradicts the state.
    const QString* conditionWord(VPNStatus status, TunnelCondition condition) const {
        if (status == VPNStatus::connected && condition == TunnelCondition::noTraffic)
            return &noTraffic;
        if (status == VPNStatus::connecting && condition == TunnelCondition::reconnecting)
            return &reconnecting;
        if (status == VPNStatus::connecting && condition == TunnelCondition::blocked)
            return &blocked;
        // Null means that the condition adds nothing to the state: word() then falls back to the
        // plain state word, and the tooltip stays the bare program name.
        return nullptr;
    }
    const QString& word(VPNStatus status, TunnelCondition condition) const {
        const QString* refined = conditionWord(status, condition);
        return refined ? *refined : stateWord(status);
    }
};

TrayStore::TrayStore(QObject* parent)
    : TrayStore(VpnStatusSource::of(ServiceLocator::instance().find<VpnService>()),
                ServiceLocator::instance().find<LocaleService>(), ServiceLocator::instance().find<TrayService>(),
                ServiceLocator::instance().find<WindowService>(), parent) {}

TrayStore::TrayStore(std::shared_ptr<VpnStatusSource> vpn, std::shared_ptr<LocaleService> locale,
                     std::shared_ptr<TrayService> tray, std::shared_ptr<WindowService> window, QObject* parent)
    : QObject(parent)
    , m_vpn(std::move(vpn))
    , m_locale(std::move(locale))
    , m_tray(std::move(tray))
    , m_window(std::move(window)) {
    if (!m_vpn || !m_locale || !m_tray || !m_window)
        qWarning("TrayStore: a service it needs is not registered; there is no tray");
}

TrayStore::~TrayStore() { dispose(); }

void TrayStore::init() {
    // Connections in m_listener mean that init() has already run; a second call would connect
    // everything twice and handle each click twice. The pointer test here is also what lets
    // update() and the click handlers use the services without testing them again.
    if (!m_vpn || !m_locale || !m_tray || !m_window || !m_listener.isEmpty())
        return;
    m_listener << connect(m_tray.get(), &TrayService::leftButtonPressed, this, &TrayStore::showWindow)
               << connect(m_tray.get(), &TrayService::rightButtonPressed, this, [this] { m_tray->popUpContextMenu(); })
               << connect(m_tray.get(), &TrayService::menuItemClicked, this, &TrayStore::onMenuItemClicked);
    // A released button means nothing here.
    update();
    m_reaction << connect(m_vpn.get(), &VpnStatusSource::vpnStatusChanged, this, &TrayStore::update)
               << connect(m_vpn.get(), &VpnStatusSource::tunnelConditionChanged, this, &TrayStore::update)
               << connect(m_locale.get(), &LocaleService::selectLocalizationChanged, this, &TrayStore::update);
}

void TrayStore::dispose() {
    disconnectAll(m_reaction);
    disconnectAll(m_listener);
}

// Reached only from init() and the connections made there, so m_vpn and m_locale are set.
void TrayStore::update() { _updateTray(m_vpn->vpnStatus(), m_vpn->tunnelCondition(), _l10n()); }

void TrayStore::_updateTray(VPNStatus status, TunnelCondition condition, const Texts& texts) {
    // Only the status picks the icon: a connected tunnel without traffic keeps the connected one,
    // and just its tooltip and state line change.
    const QString& icon = status == VPNStatus::connected ? connectedIcon : disconnectedIcon;
    // A tunnel in trouble says so on hover too, without opening the menu.
    const QString* trouble = texts.conditionWord(status, condition);
    // In English, connected with noTraffic gives "VexilVpn: Connected, no traffic"; connected with
    // nothing to add gives "VexilVpn".
    const QString tip = trouble ? toolTip + QStringLiteral(": ") + *trouble : toolTip;
    QList<TrayMenuItem> menu = _buildMenu(status, condition, texts);
    // An empty m_menu means that the tray has not been given a menu yet, so the first draw goes
    // through whatever the values are. Later, signals that leave icon, tooltip and menu as they
    // were end here, and the menu is not replaced for nothing.
    if (!m_menu.isEmpty() && icon == m_drawnIcon && tip == m_drawnToolTip && menu == m_drawnMenu)
        return;
    m_drawnIcon = icon;
    m_drawnToolTip = tip;
    // Kept as built, for the next comparison. It must be copied before the move below, and m_menu
    // cannot take its place, because that one carries the tray's ids.
    m_drawnMenu = menu;
    m_tray->setIcon(icon);
    m_tray->setToolTip(tip);
    m_menu = m_tray->setContextMenu(std::move(menu));
}

QList<TrayMenuItem> TrayStore::_buildMenu(VPNStatus status, TunnelCondition condition, const Texts& texts) {
    using Kind = TrayMenuItem::Kind;
    // The first line only shows the state: it is disabled and has no key. Clicks are told apart by
    // key and not by position or text, so lines may move or be reworded without touching
    // onMenuItemClicked().
    return {
        {Kind::normal, {}, QStringLiteral("VPN: ") + texts.word(status, condition), false},
        {Kind::separator, {}, {}, false},
        {Kind::normal, showKey, texts.open, true},
        {Kind::separator, {}, {}, false},
        {Kind::normal, quitKey, texts.quit, true},
    };
}

const TrayStore::Texts& TrayStore::_l10n() const {
    // The strings are matched to the fields of Texts by position alone. A field added or moved
    // there needs the same change in both lists, or the words shift to other states without a
    // compile error.
    static const Texts russian{QStringLiteral("Подключено"),
                               QStringLiteral("Идет подключение..."),
                               QStringLiteral("Отключение"),
                               QStringLiteral("Не подключено"),
                               QStringLiteral("Ошибка"),
                               QStringLiteral("Открыть приложение"),
                               QStringLiteral("Выйти"),
                               QStringLiteral("Подключено, нет трафика"),
                               QStringLiteral("Переподключение…"),
                               QStringLiteral("Заблокировано до переподключения")};
    static const Texts english{QStringLiteral("Connected"),     QStringLiteral("Connecting..."),
                               QStringLiteral("Disconnecting"), QStringLiteral("Not connected"),
                               QStringLiteral("Error"),         QStringLiteral("Open app"),
                               QStringLiteral("Quit"),          QStringLiteral("Connected, no traffic"),
                               QStringLiteral("Reconnecting…"), QStringLiteral("Blocked until reconnected")};
    // Upper and lower case are alike, but the whole value must match: "RU" gives Russian, while
    // "ru_RU" gives English, as does every other value.
    return m_locale->selectLocalization().toLower() == QLatin1String("ru") ? russian : english;
}

void TrayStore::showWindow() { m_window->bringToFront(); }

void TrayStore::onMenuItemClicked(int id) {
    // The id is looked up in the menu last set. One that is not in it, such as a click on a menu
    // replaced meanwhile, is ignored, and so are the disabled state line and the separators.
    const auto item = std::find_if(m_menu.cbegin(), m_menu.cend(), [id](const auto& item) { return item.id == id; });
    if (item == m_menu.cend() || !item->enabled)
        return;
    if (item->key == showKey) {
        showWindow();
    } else if (item->key == quitKey) {
        // The tunnel stays up: quitting from the tray does not disconnect.
        Log::d(QStringLiteral("quit from the tray menu"), tag);
        m_window->destroy();
    }
}
