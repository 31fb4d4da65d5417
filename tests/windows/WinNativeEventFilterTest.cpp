#include "WinNativeEventFilter.h"
#include "SystemEvents.h"

#include <QGuiApplication>
#include <QSignalSpy>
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

    // The application's own filter hears the power broadcast every top-level window gets: one wake per sleep.
    void powerBroadcastIsAWakeForTheApplication() {
        QWindow window;
        window.create();
        const auto hwnd = reinterpret_cast<HWND>(window.winId());
        SystemEvents events({.watchSystem = true, .startDelay = std::chrono::milliseconds(0)});
        QSignalSpy resumes(&events, &SystemEvents::resumed);
        QTest::qWait(100); // the sources load on the event loop
        SendMessageW(hwnd, WM_POWERBROADCAST, PBT_APMSUSPEND, 0);
        SendMessageW(hwnd, WM_POWERBROADCAST, PBT_APMPOWERSTATUSCHANGE, 0);
        QCOMPARE(resumes.count(), 0);
        SendMessageW(hwnd, WM_POWERBROADCAST, PBT_APMRESUMEAUTOMATIC, 0);
        SendMessageW(hwnd, WM_POWERBROADCAST, PBT_APMRESUMESUSPEND, 0);
        QCOMPARE(resumes.count(), 1);
        SendMessageW(hwnd, WM_POWERBROADCAST, PBT_APMSUSPEND, 0);
        SendMessageW(hwnd, WM_POWERBROADCAST, PBT_APMRESUMEAUTOMATIC, 0);
        QCOMPARE(resumes.count(), 2);
    }
};

QTEST_MAIN(WinNativeEventFilterTest)
#include "WinNativeEventFilterTest.moc"
