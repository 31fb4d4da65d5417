#pragma once

#include "NetworkRequestHandler.h"

#include <QHash>
#include <QJSValue>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <functional>

class QQmlEngine;
class QJSEngine;

// The one way services and stores show dialogs and snack bars. The dialogs themselves are drawn by the
// root view, which answers the requests below; without it a request counts as not shown.
class NavigationService : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool errorDialogOpen READ isErrorDialogOpen NOTIFY errorDialogOpenChanged)

public:
    // QML sees these as NavigationService.Success and NavigationService.Error.
    enum SnackBarTypeValue { Success, Error };
    Q_ENUM(SnackBarTypeValue)
    enum class SnackBarType { success = Success, error = Error };

    static NavigationService& instance();
    static NavigationService* create(QQmlEngine*, QJSEngine*);

    bool isErrorDialogOpen() const { return m_errorDialogOpen; }

    // Never two error dialogs at once: while one is open a new request is dropped and its onClosed never runs.
    void showErrorDialog(const QString& message, std::function<void()> onClosed = {}, const QString& title = {});
    Q_INVOKABLE void showErrorDialog(const QString& message, const QJSValue& onClosed, const QString& title);
    // When no view can show it yet (the root is still being built), it is tried once more after the
    // current frame; then it is dropped with a debug line.
    void showSnackBar(const QString& message, SnackBarType type = SnackBarType::error);
    Q_INVOKABLE void showSnackBar(const QString& message, int type);

    // Called by the root view when a dialog it showed has gone, by any means.
    Q_INVOKABLE void dialogClosed(int id);

signals:
    void errorDialogRequested(int id, const QString& title, const QString& message);
    void snackBarRequested(const QString& message, int type);
    void errorDialogOpenChanged();

private:
    NavigationService() = default;

    bool m_errorDialogOpen = false;
    int m_nextId = 1;
    QHash<int, std::function<void()>> m_onClosed;
};

// Presents the request handler's failures as error dialogs.
class NavigationErrorPresenter : public ErrorPresenter {
public:
    void showErrorDialog(const QString& title, const QString& message, std::function<void()> onClosed) override {
        NavigationService::instance().showErrorDialog(message, std::move(onClosed), title);
    }
};
