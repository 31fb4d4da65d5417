/*
 * Gives C++ and QML one place to navigate and to ask for dialogs and snack bars. Paths go on to
 * the router once it is set; dialogs and snack bars go out as signals that a view must be
 * connected to. The view answers with the id it was given, through dialogClosed() or
 * snackBarTapped(), and that id leads back to the caller's callback. The QJSValue overloads wrap
 * script functions and join the C++ ones.
 */
#include "NavigationService.h"

#include "JsCallback.h"
#include "Log.h"

#include <QJSEngine>
#include <QMetaMethod>
#include <QTimer>

namespace {
const QString tag = QStringLiteral("Navigation");
}

NavigationService& NavigationService::instance() {
    static NavigationService* service = new NavigationService; // for the life of the process
    return *service;
}

NavigationService* NavigationService::create(QQmlEngine*, QJSEngine*) {
    // The engine must not delete the instance, which C++ code goes on using.
    QJSEngine::setObjectOwnership(&instance(), QJSEngine::CppOwnership);
    return &instance();
}

void NavigationService::setRouter(Router* router) {
    if (m_router)
        throw std::logic_error("NavigationService: the router is already set");
    m_router = router;
    Q_EMIT routerChanged();
}

bool NavigationService::go(const QString& path, const QVariant& extra) {
    if (!m_router) {
        Log::w(QStringLiteral("no router to go to \"%1\"").arg(path), tag);
        return false;
    }
    return m_router->go(path, extra);
}

// Without a router `then` is dropped uncalled, and the false result is what tells the caller.
bool NavigationService::push(const QString& path, const QVariant& extra, Router::Then then) {
    if (!m_router) {
        Log::w(QStringLiteral("no router to push \"%1\"").arg(path), tag);
        return false;
    }
    return m_router->push(path, extra, std::move(then));
}

bool NavigationService::go(const QString& path, const QJSValue& extra) {
    // The explicit QVariant() selects the other overload, which logs the missing router and
    // returns false.
    return m_router ? m_router->go(path, extra) : go(path, QVariant());
}

bool NavigationService::push(const QString& path, const QJSValue& extra, const QJSValue& then) {
    return m_router ? m_router->push(path, extra, then) : push(path, QVariant());
}

void NavigationService::pop() {
    if (m_router)
        m_router->pop();
}

void NavigationService::showAlertDialog(const QUrl& source, const QVariantMap& properties, DialogClosed onClosed,
                                        bool barrierDismissible) {
    const int id = m_nextId++;
    // Stored before the signal goes out, because a directly connected view may call dialogClosed()
    // while the emit is still running.
    m_onClosed.insert(id, std::move(onClosed));
    if (!isSignalConnected(QMetaMethod::fromSignal(&NavigationService::alertDialogRequested))) {
        Log::d(QStringLiteral("no view to show the dialog %1").arg(source.fileName()), tag);
        dialogClosed(id); // not shown counts as closed, so nothing waits for it forever
        return;
    }
    Q_EMIT alertDialogRequested(id, source, properties, barrierDismissible);
}

void NavigationService::showAlertDialog(const QUrl& source, const QVariantMap& properties, const QJSValue& onClosed,
                                        bool barrierDismissible) {
    showAlertDialog(source, properties, jsCallback(this, onClosed), barrierDismissible);
}

bool NavigationService::showErrorDialog(const QString& message, std::function<void()> onClosed, const QString& title) {
    // One error dialog at a time: a second message is refused and its `onClosed` is not called.
    if (m_errorDialogOpen)
        return false;
    // Set before showing: with no view connected, the callback below runs inside showAlertDialog()
    // and resets the flag. Setting it afterwards would leave it true and refuse every later error.
    m_errorDialogOpen = true;
    Q_EMIT errorDialogOpenChanged();
    showAlertDialog(errorDialogSource(), {{QStringLiteral("title"), title}, {QStringLiteral("message"), message}},
                    [this, onClosed = std::move(onClosed)](const QVariant&) {
                        // Reset before `onClosed` runs, so that callback can itself open the next
                        // error dialog.
                        m_errorDialogOpen = false;
                        Q_EMIT errorDialogOpenChanged();
                        if (onClosed)
                            onClosed();
                    });
    return true;
}

void NavigationService::showErrorDialog(const QString& message, const QJSValue& onClosed, const QString& title) {
    std::function<void()> closed;
    if (auto callback = jsCallback(this, onClosed))
        closed = [callback] { callback(QVariant()); };
    showErrorDialog(message, std::move(closed), title);
}

void NavigationService::dialogClosed(int id, const QVariant& result) {
    // take() removes the callback before it is called, so closing the same id twice runs it once,
    // and an unknown id does nothing.
    if (const auto onClosed = m_onClosed.take(id))
        onClosed(result);
}

void NavigationService::showSnackBar(const QString& message, SnackBarType type, std::function<void()> onActionTap) {
    // Only the newest action is kept. When snack bar 2 follows snack bar 1, a late tap carrying id
    // 1 no longer matches and is ignored.
    const int actionId = ++m_snackBarActionId;
    m_snackBarAction = std::move(onActionTap);
    const auto canShow = [this] {
        return isSignalConnected(QMetaMethod::fromSignal(&NavigationService::snackBarRequested));
    };
    if (canShow()) {
        Q_EMIT snackBarRequested(message, static_cast<int>(type), actionId);
        return;
    }
    // One more try on the next turn of the event loop, by which time a view may have connected.
    // `this` as context cancels the call if the service is gone.
    QTimer::singleShot(0, this, [this, message, type, actionId, canShow] {
        if (canShow())
            Q_EMIT snackBarRequested(message, static_cast<int>(type), actionId);
        else
            Log::d(QStringLiteral("Ошибка: не удалось получить контекст для Snackbar."));
    });
}

void NavigationService::showSnackBar(const QString& message, int type) { showSnackBar(message, type, QJSValue()); }

void NavigationService::showSnackBar(const QString& message, int type, const QJSValue& onActionTap) {
    std::function<void()> action;
    if (auto callback = jsCallback(this, onActionTap))
        action = [callback] { callback(QVariant()); };
    // Any number other than `success` is shown as an error.
    showSnackBar(message, type == static_cast<int>(SnackBarType::success) ? SnackBarType::success : SnackBarType::error,
                 std::move(action));
}

void NavigationService::snackBarTapped(int actionId) {
    if (actionId != m_snackBarActionId)
        return;
    // The action is moved out before it runs, so a second tap finds nothing, and an action that
    // shows a new snack bar keeps the new one's action intact.
    if (auto action = std::exchange(m_snackBarAction, {}))
        action();
}
