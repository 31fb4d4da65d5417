#pragma once

#include "NetworkRequestHandler.h"
#include "Router.h"

#include <QHash>
#include <QJSValue>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <functional>

class QQmlEngine;
class QJSEngine;

// The one way services, stores and screens change the location and show dialogs and snack bars. It owns no
// screens: paths go to the router, and dialogs are drawn by the root view, which answers the requests
// below; without a view a dialog counts as not shown.
class NavigationService : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool errorDialogOpen READ isErrorDialogOpen NOTIFY errorDialogOpenChanged)
    Q_PROPERTY(Router* router READ router NOTIFY routerChanged)

public:
    // QML sees these as NavigationService.Success and NavigationService.Error.
    enum SnackBarTypeValue { Success, Error };
    Q_ENUM(SnackBarTypeValue)
    enum class SnackBarType { success = Success, error = Error };

    static NavigationService& instance();
    static NavigationService* create(QQmlEngine*, QJSEngine*);

    bool isErrorDialogOpen() const { return m_errorDialogOpen; }

    // Set once at start-up; a second router is a programming error.
    void setRouter(Router* router);
    Router* router() const { return m_router; }

    bool go(const QString& path, const QVariant& extra);
    bool push(const QString& path, const QVariant& extra, Router::Then then = {});
    Q_INVOKABLE void pop();

    // The same for QML, where the data is a JS value and `then` a JS function.
    Q_INVOKABLE bool go(const QString& path) { return go(path, QVariant()); }
    Q_INVOKABLE bool go(const QString& path, const QJSValue& extra);
    Q_INVOKABLE bool push(const QString& path) { return push(path, QVariant()); }
    Q_INVOKABLE bool push(const QString& path, const QJSValue& extra) { return push(path, extra, QJSValue()); }
    Q_INVOKABLE bool push(const QString& path, const QJSValue& extra, const QJSValue& then);

    // Shows the dialog component at `source` (a Popup) with the given properties. onClosed runs once it has
    // gone by any means, with the dialog's `result` (nothing when it could not be shown).
    using DialogClosed = std::function<void(const QVariant& result)>;
    void showAlertDialog(const QUrl& source, const QVariantMap& properties, DialogClosed onClosed = {},
                         bool barrierDismissible = true);
    Q_INVOKABLE void showAlertDialog(const QUrl& source, const QVariantMap& properties, const QJSValue& onClosed,
                                     bool barrierDismissible = true);

    // Never two error dialogs at once: while one is open a new request is dropped, its onClosed never runs,
    // and the answer is false. Otherwise onClosed runs once the dialog has gone or could not be shown.
    bool showErrorDialog(const QString& message, std::function<void()> onClosed = {}, const QString& title = {});
    Q_INVOKABLE void showErrorDialog(const QString& message, const QJSValue& onClosed, const QString& title);
    // When no view can show it yet (the root is still being built), it is tried once more after the
    // current frame; then it is dropped with a debug line.
    // A tap on the snack bar runs onActionTap, when given, and dismisses it.
    void showSnackBar(const QString& message, SnackBarType type = SnackBarType::error,
                      std::function<void()> onActionTap = {});
    Q_INVOKABLE void showSnackBar(const QString& message, int type);
    Q_INVOKABLE void showSnackBar(const QString& message, int type, const QJSValue& onActionTap);
    // Called by the root view when the snack bar it shows for `actionId` is tapped.
    Q_INVOKABLE void snackBarTapped(int actionId);

    // Called by the root view when a dialog it showed has gone, by any means.
    Q_INVOKABLE void dialogClosed(int id, const QVariant& result = {});

    static QUrl errorDialogSource() { return QUrl(QStringLiteral("qrc:/Vexil/App/qml/controls/ErrorAlertDialog.qml")); }

Q_SIGNALS:
    void alertDialogRequested(int id, const QUrl& source, const QVariantMap& properties, bool barrierDismissible);
    void routerChanged();
    void snackBarRequested(const QString& message, int type, int actionId);
    void errorDialogOpenChanged();

private:
    NavigationService() = default;

    bool m_errorDialogOpen = false;
    int m_nextId = 1;
    QHash<int, DialogClosed> m_onClosed;
    std::function<void()> m_snackBarAction; // only the bar on screen can be tapped
    int m_snackBarActionId = 0;
    QPointer<Router> m_router;
};

// Presents the request handler's failures as error dialogs.
class NavigationErrorPresenter : public ErrorPresenter {
public:
    bool showErrorDialog(const QString& title, const QString& message, std::function<void()> onClosed) override {
        return NavigationService::instance().showErrorDialog(message, std::move(onClosed), title);
    }
};
