#include "WinNativeEventFilter.h"

#include "WinHost.h"

#include <windows.h>

bool WinNativeEventFilter::nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) {
    Q_UNUSED(result);
    // CreateWindowEx sends messages before the window has its platform window; winId() would then start
    // creating the window again inside its own creation, and no window would come of it.
    if (eventType != "windows_generic_MSG" || !m_window || !m_window->handle())
        return false;
    const auto* msg = static_cast<const MSG*>(message);
    if (msg->hwnd != reinterpret_cast<HWND>(m_window->winId()))
        return false;
    if (winhost::isColourisationChange(msg->message))
        winhost::applyTitleBarColours(msg->hwnd);
    else
        winhost::applySuggestedDpiRect(msg->hwnd, msg->message, msg->lParam);
    // Qt still sees both messages: it keeps its own DPI bookkeeping in step.
    return false;
}
