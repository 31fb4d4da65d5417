/*
 * Drives WindowService against real QWindow objects to check close handling, showing and
 * restoring, deletion, and the exception thrown when there is no window.
 */
#include "WindowService.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QPointer>
#include <QSignalSpy>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

TEST(WindowServiceTest, CloseBoxIsAnEventOnlyWhilePreventCloseIsOn) {
    QWindow window;
    WindowService service(&window);
    service.ensureInitialized();
    QSignalSpy closes(&service, &WindowService::windowClose);

    QCloseEvent first;
    QCoreApplication::sendEvent(&window, &first);
    EXPECT_EQ(closes.count(), 0); // switched off: the window handles its own close box

    service.setPreventClose(true);
    // A new event starts out accepted, so finding it unaccepted afterwards shows that the close
    // was held back.
    QCloseEvent second;
    QCoreApplication::sendEvent(&window, &second);
    EXPECT_EQ(closes.count(), 1);
    EXPECT_FALSE(second.isAccepted());
}

TEST(WindowServiceTest, ShowRestoreAndDestroyReachTheWindow) {
    QPointer<QWindow> window = new QWindow;
    WindowService service(window);
    service.ensureInitialized();
    service.show();
    EXPECT_TRUE(window->isVisible());
    service.restore();
    EXPECT_EQ(window->windowState(), Qt::WindowNoState);

    service.destroy();
    // No event loop runs here, so the deferred deletion has to be delivered by hand before the
    // QPointer can turn null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
    service.show(); // a gone window is not an error
}

TEST(WindowServiceTest, InitialisingWithoutAWindowFails) {
    WindowService service(nullptr);
    EXPECT_THROW(service.ensureInitialized(), std::runtime_error);
}

} // namespace
