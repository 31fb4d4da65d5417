#include "NavigationService.h"

#include "Log.h"

#include <QJSEngine>
#include <QMetaMethod>
#include <QTimer>

NavigationService& NavigationService::instance() {
    static NavigationService* service = new NavigationService; // for the life of the process
    return *service;
}

NavigationService* NavigationService::create(QQmlEngine*, QJSEngine*) {
    QJSEngine::setObjectOwnership(&instance(), QJSEngine::CppOwnership);
    return &instance();
}

void NavigationService::showErrorDialog(const QString& message, std::function<void()> onClosed, const QString& title) {
    if (m_errorDialogOpen)
        return;
    m_errorDialogOpen = true;
    emit errorDialogOpenChanged();
    const int id = m_nextId++;
    m_onClosed.insert(id, std::move(onClosed));
    if (!isSignalConnected(QMetaMethod::fromSignal(&NavigationService::errorDialogRequested))) {
        Log::d(QStringLiteral("no view to show the error dialog \"%1\"").arg(title.isEmpty() ? message : title),
               QStringLiteral("Navigation"));
        dialogClosed(id); // not shown counts as closed, so nothing waits for it forever
        return;
    }
    emit errorDialogRequested(id, title, message);
}

void NavigationService::showErrorDialog(const QString& message, const QJSValue& onClosed, const QString& title) {
    showErrorDialog(message, onClosed.isCallable() ? std::function<void()>([onClosed]() mutable { onClosed.call(); })
                                                   : std::function<void()>(),
                    title);
}

void NavigationService::dialogClosed(int id) {
    const auto onClosed = m_onClosed.take(id);
    if (m_errorDialogOpen) {
        m_errorDialogOpen = false;
        emit errorDialogOpenChanged();
    }
    if (onClosed)
        onClosed();
}

void NavigationService::showSnackBar(const QString& message, SnackBarType type) {
    const auto canShow = [this] { return isSignalConnected(QMetaMethod::fromSignal(&NavigationService::snackBarRequested)); };
    if (canShow()) {
        emit snackBarRequested(message, static_cast<int>(type));
        return;
    }
    QTimer::singleShot(0, this, [this, message, type, canShow] {
        if (canShow())
            emit snackBarRequested(message, static_cast<int>(type));
        else
            Log::d(QStringLiteral("Ошибка: не удалось получить контекст для Snackbar."));
    });
}

void NavigationService::showSnackBar(const QString& message, int type) {
    showSnackBar(message, type == static_cast<int>(SnackBarType::success) ? SnackBarType::success : SnackBarType::error);
}
