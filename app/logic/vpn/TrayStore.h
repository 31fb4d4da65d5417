#pragma once

#include "TrayService.h"
#include "VpnTypes.h"

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <memory>

class LocaleService;
class VpnStatusSource;
class WindowService;

// Keeps the tray icon and its menu in step with the connection and the interface language, and brings the
// hidden window back or ends the program from the tray. The root creates it, calls init() when it starts
// and dispose() when it ends.
class TrayStore : public QObject {
    Q_OBJECT
    QML_ELEMENT

public:
    // Over the registry's VpnService, LocaleService, TrayService and WindowService; where one of them is not
    // registered (a test, a preview) it warns once and does nothing.
    explicit TrayStore(QObject* parent = nullptr);
    TrayStore(std::shared_ptr<VpnStatusSource> vpn, std::shared_ptr<LocaleService> locale,
              std::shared_ptr<TrayService> tray, std::shared_ptr<WindowService> window, QObject* parent = nullptr);
    ~TrayStore() override;

    // Listens to the tray, draws it once, then redraws it whenever the state, the tunnel's condition or the
    // language changes.
    Q_INVOKABLE void init();
    // Stops both; the icon stays as last drawn.
    Q_INVOKABLE void dispose();

private:
    struct Texts;

    void _updateTray(VPNStatus status, TunnelCondition condition, const Texts& texts);
    static QList<TrayMenuItem> _buildMenu(VPNStatus status, TunnelCondition condition, const Texts& texts);
    const Texts& _l10n() const;
    void update();
    void showWindow();
    void onMenuItemClicked(int id);

    std::shared_ptr<VpnStatusSource> m_vpn;
    std::shared_ptr<LocaleService> m_locale;
    std::shared_ptr<TrayService> m_tray;
    std::shared_ptr<WindowService> m_window;
    // The menu as last set, with the ids the tray gave it.
    QList<TrayMenuItem> m_menu;
    // What was last drawn: a state and a condition that change together redraw once.
    QString m_drawnIcon;
    QString m_drawnToolTip;
    QList<TrayMenuItem> m_drawnMenu;
    QList<QMetaObject::Connection> m_listener;
    QList<QMetaObject::Connection> m_reaction;
};
