#include "Clipboard.h"

#include "SystemClipboardService.h"

#include <QJSEngine>

namespace {
ClipboardService& systemClipboard() {
    static SystemClipboardService service;
    return service;
}
} // namespace

Clipboard::Clipboard()
    : m_service(&systemClipboard()) {}

Clipboard& Clipboard::instance() {
    static Clipboard* clipboard = new Clipboard; // for the life of the process
    return *clipboard;
}

Clipboard* Clipboard::create(QQmlEngine*, QJSEngine*) {
    QJSEngine::setObjectOwnership(&instance(), QJSEngine::CppOwnership);
    return &instance();
}

// Nothing empty is copied: an empty clipboard would look like a success to a read-back.
bool Clipboard::copy(const QString& text) { return !text.isEmpty() && m_service->setText(text); }

void Clipboard::setService(ClipboardService* service) { m_service = service ? service : &systemClipboard(); }
