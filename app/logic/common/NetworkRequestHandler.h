#pragma once

#include "Outcome.h"

#include <QCoreApplication>
#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>

// Shows a failure to the user. The UI kit implements it with the error alert. Returns false when the dialog
// was dropped (another error dialog is open), in which case onClosed never runs; otherwise onClosed runs
// once the dialog has gone by any means, also when it could not be shown.
class ErrorPresenter {
public:
    virtual ~ErrorPresenter() = default;
    virtual bool showErrorDialog(const QString& title, const QString& message, std::function<void()> onClosed) = 0;
};

// Runs backend calls for screens: the value on success; on failure a standard dialog, or the caller's own
// handling. While a connection failure is on screen, further calls are skipped, so a dropped connection
// gives one dialog rather than a cascade.
class NetworkRequestHandler {
    Q_DECLARE_TR_FUNCTIONS(NetworkRequestHandler)

public:
    struct Dialog {
        QString title;
        QString message;
    };

    static void setPresenter(std::shared_ptr<ErrorPresenter> presenter);
    static bool isConnectionDialogShown() { return s_connectionDialogShown; }

    // The dialog for a kind: connection failures always get one; others only without an onError.
    static std::optional<Dialog> dialogFor(RemoteExceptionKind kind);

    template <class T>
    static QCoro::Task<std::optional<T>> handle(std::function<QCoro::Task<Outcome<T>>()> request,
                                                std::function<void(const RemoteException&)> onError = {}) {
        if (s_connectionDialogShown)
            co_return std::nullopt;
        const Outcome<T> outcome = co_await request();
        if (outcome.isSuccess())
            co_return outcome.value();
        present(outcome.error(), onError);
        co_return std::nullopt;
    }

private:
    static void present(const RemoteException& error, const std::function<void(const RemoteException&)>& onError);
    // Whether the dialog was taken; see ErrorPresenter.
    static bool show(const Dialog& dialog, std::function<void()> onClosed);

    static inline bool s_connectionDialogShown = false;
    static inline std::shared_ptr<ErrorPresenter> s_presenter;
};
