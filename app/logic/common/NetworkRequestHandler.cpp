#include "NetworkRequestHandler.h"

#include "Log.h"

void NetworkRequestHandler::setPresenter(std::shared_ptr<ErrorPresenter> presenter) {
    s_presenter = std::move(presenter);
}

std::optional<NetworkRequestHandler::Dialog> NetworkRequestHandler::dialogFor(RemoteExceptionKind kind) {
    const Dialog unstable{tr("Unstable internet connection"),
                          tr("After connecting to the VPN, the data server does not respond. Unable to fetch current "
                             "information. Choose another VPN server or try again later")};
    const int position = static_cast<int>(kind);
    if (isConnectionKind(kind)) {
        if (position == 0)
            return Dialog{tr("Connection to the server lost"),
                          tr("Check your internet connection and try again later")};
        if (position == 6)
            return unstable;
        return Dialog{tr("Lost connection to the data server"), unstable.message};
    }
    if (position == 2 || position == 3 || position == 5)
        return Dialog{tr("Lost connection to the data server"),
                      tr("Failed to connect to the server. Check your network connection and try again later")};
    if (position == 7)
        return std::nullopt; // a cancelled request is nobody's failure
    return Dialog{tr("Unknown error"), tr("Restart the app or contact technical support")};
}

void NetworkRequestHandler::present(const RemoteException& error,
                                    const std::function<void(const RemoteException&)>& onError) {
    const RemoteExceptionKind kind = error.kind();
    // A request cancelled (one of an account that has signed out since) is nobody's failure to be told.
    if (kind == RemoteExceptionKind::cancellation)
        return;
    if (isConnectionKind(kind)) {
        if (s_connectionDialogShown)
            return; // a failure that started before the dialog opened: that dialog already says it
        s_connectionDialogShown = true;
        // Dropped behind another error dialog, it is not on screen, and nothing would ever clear the flag.
        if (!show(*dialogFor(kind), [] { s_connectionDialogShown = false; }))
            s_connectionDialogShown = false;
        return;
    }
    if (onError) {
        onError(error);
        return;
    }
    if (const auto dialog = dialogFor(kind))
        show(*dialog, {});
}

bool NetworkRequestHandler::show(const Dialog& dialog, std::function<void()> onClosed) {
    if (!s_presenter) {
        Log::w(QStringLiteral("no one to show \"%1\" to").arg(dialog.title), QStringLiteral("NetworkRequestHandler"));
        return false;
    }
    return s_presenter->showErrorDialog(dialog.title, dialog.message, std::move(onClosed));
}
