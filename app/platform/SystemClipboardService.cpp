#include "SystemClipboardService.h"

#include <QClipboard>
#include <QGuiApplication>

bool SystemClipboardService::setText(const QString& text) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard || text.isEmpty())
        return false;
    clipboard->setText(text);
    // Qt does not report failure (another program may hold the Windows clipboard, or the X server may refuse
    // the ownership): what the clipboard gives back is what it took.
    return clipboard->text() == text;
}
