#include "WinNativeEventFilter.h"

#include <QGuiApplication>
#include <QTest>
#include <QWindow>

#include <windows.h>

// Runs on Windows (under Wine in CI): the filter sees the messages CreateWindowEx sends.
class WinNativeEventFilterTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void windowIsCreatedWhileTheFilterWatchesIt() {
        QWindow window;
        WinNativeEventFilter filter(&window);
        QGuiApplication::instance()->installNativeEventFilter(&filter);
        window.create();
        QGuiApplication::instance()->removeNativeEventFilter(&filter);
        QVERIFY2(window.handle(), "no platform window was created");
        QVERIFY(IsWindow(reinterpret_cast<HWND>(window.winId())));
    }
};

QTEST_MAIN(WinNativeEventFilterTest)
#include "WinNativeEventFilterTest.moc"
