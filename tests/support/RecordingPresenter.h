#pragma once

#include "NetworkRequestHandler.h"

#include <QStringList>

// Closes the request handler's dialogs at once, recording their titles.
class RecordingPresenter : public ErrorPresenter {
public:
    bool showErrorDialog(const QString& title, const QString&, std::function<void()> onClosed) override {
        titles << title;
        if (onClosed)
            onClosed();
        return true;
    }
    QStringList titles;
};
