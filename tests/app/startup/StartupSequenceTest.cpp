/*
 * Runs the whole application start against a real window and compares the log it leaves with the
 * expected list of steps. The configuration objects and the service locator are process-wide, so
 * they are reset first, and the log is read only from the point where this start began. The same
 * state then serves to show that a second init() adds no steps and that the window's close event
 * is held back and reported through the window service.
 */
#include "AppConfig.h"
#include "AppMain.h"
#include "AppPlatformConfig.h"
#include "LogBuffer.h"
#include "ServiceLocator.h"
#include "WindowService.h"

#include "AsyncTest.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QQuickItem>
#include <QQuickView>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// Keeps the entries logged at or after the given index under three tags, in log order, so other
// messages do not disturb the comparison. Tag "DI" with message "data layer configured" becomes
// "DI: data layer configured".
QStringList startupTrace(std::size_t from) {
    static const QStringList tags{QStringLiteral("Startup"), QStringLiteral("FLAVOR"), QStringLiteral("DI")};
    QStringList trace;
    const auto& entries = LogBuffer::instance().entries();
    for (std::size_t i = from; i < entries.size(); ++i)
        if (tags.contains(entries[i].tag))
            trace << entries[i].tag + QStringLiteral(": ") + entries[i].message;
    return trace;
}

// The configuration objects are process-wide and run once, so the whole sequence is checked in one test.
TEST(StartupSequenceTest, RunsEveryStepInOrderAndHandsTheRootToTheWindow) {
    AppPlatformConfig::resetForTesting();
    ServiceLocator::instance().reset();
    QQuickView window;
    // Taken before the start, because the buffer may already hold entries from other tests in this
    // process.
    const std::size_t from = LogBuffer::instance().entries().size();

    runAsync([&]() -> QCoro::Task<> { co_await runMyApp(&window); });

    const QStringList expected{
        "Startup: platform constants",
        "Startup: ui binding",
        "Startup: window service",
        "Startup: app initializer",
        "FLAVOR: EnvConstants initialized",
        "DI: shared layer configured",
        "DI: data layer configured",
        "DI: domain layer configured",
        "DI: application layer configured",
        "Startup: billing feature",
        "DI: billing feature layer configured",
        "Startup: root",
    };
    EXPECT_EQ(startupTrace(from), expected);
    EXPECT_EQ(AppPlatformConfig::formFactor(), AppFormFactor::desktop);
    ASSERT_NE(window.rootObject(), nullptr);
    EXPECT_EQ(window.status(), QQuickView::Ready);

    // The application configuration already ran inside the initializer: nothing registers twice.
    runAsync([]() -> QCoro::Task<> { co_await AppConfig::instance().init(); });
    EXPECT_EQ(startupTrace(from), expected);

    // With prevent-close on, the close box reaches the application, which keeps the window.
    auto windowService = ServiceLocator::instance().get<WindowService>();
    EXPECT_TRUE(windowService->isPreventClose());
    QSignalSpy closes(windowService.get(), &WindowService::windowClose);
    window.show();
    QCloseEvent close;
    // Delivered synchronously, so the signal count and the accepted flag can be read on the next
    // lines. A close event starts out accepted; it is the handler that turns it down.
    QCoreApplication::sendEvent(&window, &close);
    EXPECT_EQ(closes.count(), 1);
    EXPECT_FALSE(close.isAccepted());

    ServiceLocator::instance().reset();
}

} // namespace
