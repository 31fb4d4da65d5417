#pragma once

#include <QAbstractNativeEventFilter>
#include <QPointer>
#include <QWindow>

// Keeps the title bar's colours through colourisation changes and follows DPI changes of the main window.
class WinNativeEventFilter : public QAbstractNativeEventFilter {
public:
    explicit WinNativeEventFilter(QWindow* window)
        : m_window(window) {}

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    QPointer<QWindow> m_window;
};
