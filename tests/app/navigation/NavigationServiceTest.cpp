// A process of its own: no view of another test may be listening to the navigation service.
#include "NavigationService.h"
#include "AppPlatformConfig.h"
#include "LogBuffer.h"
#include "RestApiClient.h"

#include "AsyncTest.h"

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTcpServer>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Runs while the service has no view. Each call must then come to an end by itself: the dialog by
// calling back at once, the request without a dialog counted as shown, the snack bar with a line
// in the log.
TEST(NavigationServiceTest, WithoutAViewNothingWaitsForever) {
    auto& navigation = NavigationService::instance();
    int closed = 0;
    navigation.showErrorDialog(
        QStringLiteral("lost"), [&] { ++closed; }, QStringLiteral("Title"));
    EXPECT_EQ(closed, 1) << "a dialog that cannot be shown counts as closed";
    EXPECT_FALSE(navigation.isErrorDialogOpen());

    // So a connection failure that cannot be shown does not hold back every later request.
    NetworkRequestHandler::setPresenter(std::make_shared<NavigationErrorPresenter>());
    // The failure is made on the spot, without a network. What counts is the flag afterwards: if
    // the presenter did not report the unseen dialog as closed, it would stay set and later
    // requests would be held back.
    runAsync([]() -> QCoro::Task<> {
        co_await NetworkRequestHandler::handle<int>([]() -> QCoro::Task<Outcome<int>> {
            co_return Outcome<int>::failure(RemoteException(RemoteExceptionKind::network));
        });
    });
    EXPECT_FALSE(NetworkRequestHandler::isConnectionDialogShown());
    // The presenter is static state of the handler, so it is taken out again before other tests
    // run.
    NetworkRequestHandler::setPresenter(nullptr);

    // Taken before the call, so that an equal message logged earlier is not mistaken for the new
    // one.
    const qint64 before = LogBuffer::instance().changeCounter();
    navigation.showSnackBar(QStringLiteral("nowhere"));
    ASSERT_TRUE(waitUntil(
        [&] {
            const auto& entries = LogBuffer::instance().entries();
            const auto added = static_cast<std::size_t>(LogBuffer::instance().changeCounter() - before);
            // Looks only at the newest entries: with 200 entries and a counter that moved by 3, i
            // starts at 197. std::min keeps the unsigned subtraction from wrapping when the
            // counter moved by more than there are entries; the scan then starts at 0.
            for (std::size_t i = entries.size() - std::min(added, entries.size()); i < entries.size(); ++i)
                if (entries[i].message == QStringLiteral("Ошибка: не удалось получить контекст для Snackbar."))
                    return true;
            return false;
        },
        std::chrono::seconds(2)));
}

} // namespace

namespace {

// Needs a process in which the service has no router yet. The one set here stays for good, as a
// second setRouter throws.
TEST(NavigationServiceTest, PathsGoThroughTheRouterSetOnce) {
    auto& navigation = NavigationService::instance();
    EXPECT_FALSE(navigation.go(QStringLiteral("/home"), QVariant())) << "no router yet";

    // Parented to the service, which therefore owns it. No view is attached, so the QML addresses
    // serve as table data only.
    auto* router = new Router(&navigation);
    router->addRoute(QStringLiteral("/home"), QUrl(QStringLiteral("qrc:/Home.qml")));
    router->addRoute(QStringLiteral("/faq"), QUrl(QStringLiteral("qrc:/Faq.qml")));
    navigation.setRouter(router);
    EXPECT_THROW(navigation.setRouter(new Router(&navigation)), std::logic_error);

    EXPECT_TRUE(navigation.go(QStringLiteral("/home"), QVariantMap{{"isNotBackground", true}}));
    QVariant result;
    // A pop without a value hands over an invalid variant. The callback turns it into 0, so the
    // check below can tell a call without a result from no call, which would leave result invalid.
    EXPECT_TRUE(navigation.push(QStringLiteral("/faq"), {},
                                [&](const QVariant& r) { result = r.isValid() ? r : QVariant(0); }));
    EXPECT_EQ(router->location(), "/faq");
    navigation.pop();
    EXPECT_EQ(result, QVariant(0)) << "the callback ran when the pushed page was left";
    navigation.pop();
    EXPECT_EQ(router->location(), "/home") << "pop at the root does nothing";
}

TEST(NavigationServiceTest, ADialogThatCannotBeShownCompletesAtOnceWithoutAResult) {
    // Starts as a valid value, so an invalid one afterwards proves that the callback wrote it.
    QVariant result = QStringLiteral("unset");
    int calls = 0;
    NavigationService::instance().showAlertDialog(
        QUrl(QStringLiteral("qrc:/Vexil/App/qml/controls/NoInternetDialog.qml")), {},
        [&](const QVariant& r) { result = r, ++calls; });
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(result.isValid());
}

// The request handler presenting through the real dialog host, with requests that really fail on the wire.
TEST(NavigationServiceTest, AConnectionFailureShowsOneRealDialogAndHoldsBackRequestsUntilItCloses) {
    // Listening without a port number lets the system pick a free one. Once the probe is closed,
    // connections to that port are refused, so the failures come without waiting for the 5 second
    // timeouts.
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
    const auto port = probe.serverPort();
    probe.close(); // nothing listens there now: every request is refused
    RestApiClient client({}, {QUrl(QStringLiteral("http://127.0.0.1:%1/api").arg(port)), std::chrono::seconds(5),
                              std::chrono::seconds(5)});
    // Counts the requests that reach the client. The steps below bring it to 2, 3, 4 and 5, and it
    // stands still when the handler holds a request back.
    int sent = 0;
    const std::function<QCoro::Task<Outcome<int>>()> request = [&]() -> QCoro::Task<Outcome<int>> {
        ++sent;
        std::optional<RemoteException> error;
        try {
            co_await client.request(RestMethod::get, QStringLiteral("/ping"));
        } catch (const RemoteException& e) {
            error = e;
        }
        co_return error ? Outcome<int>::failure(*error) : Outcome<int>::success(1);
    };
    const auto handled = [&] {
        // Starts as 0 and not empty, so an empty result shows that handle really came back without
        // a value.
        std::optional<int> result = 0;
        runAsync([&]() -> QCoro::Task<> { result = co_await NetworkRequestHandler::handle<int>(request); });
        return result;
    };

    AppPlatformConfig::init(); // the palette the dialogs are drawn with
    QQuickView view;
    view.engine()->addImportPath(QStringLiteral("qrc:/"));
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.resize(600, 400);
    view.setSource(QUrl(QStringLiteral("qrc:/Vexil/App/qml/DialogHost.qml")));
    ASSERT_EQ(view.status(), QQuickView::Ready);
    view.show();
    NetworkRequestHandler::setPresenter(std::make_shared<NavigationErrorPresenter>());
    // Reads the host's property anew on each call, as it is null between dialogs and may hold
    // another object later. It needs the root object, hence the check for Ready above.
    const auto openDialog = [&] { return view.rootObject()->property("openDialog").value<QObject*>(); };

    std::optional<int> first = 0, second = 0;
    runAsync([&]() -> QCoro::Task<> {
        // Both tasks start before either is awaited, so the second request is already under way
        // when the first failure is handled: 2 are sent, yet one dialog appears.
        auto a = NetworkRequestHandler::handle<int>(request);
        auto b = NetworkRequestHandler::handle<int>(request);
        first = co_await std::move(a);
        second = co_await std::move(b);
    });
    EXPECT_FALSE(first.has_value());
    EXPECT_FALSE(second.has_value());
    EXPECT_EQ(sent, 2);
    ASSERT_NE(openDialog(), nullptr);
    EXPECT_EQ(openDialog()->property("title").toString(), "Lost connection to the data server");
    // Kept to compare the object itself: a second dialog with the same title would not pass for
    // the first.
    QObject* shown = openDialog();

    EXPECT_FALSE(handled().has_value());
    EXPECT_EQ(sent, 2) << "a request while the dialog is open is not sent";
    EXPECT_EQ(openDialog(), shown) << "still the one dialog";

    // opened turns true once the dialog has fully appeared; a click made earlier might not be
    // taken as one outside it.
    ASSERT_TRUE(waitUntil([&] { return openDialog()->property("opened").toBool(); }, std::chrono::seconds(2)));
    QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(4, 4)); // outside the dialog
    ASSERT_TRUE(waitUntil([&] { return openDialog() == nullptr; }, std::chrono::seconds(2)));
    EXPECT_FALSE(NetworkRequestHandler::isConnectionDialogShown());

    EXPECT_FALSE(handled().has_value());
    EXPECT_EQ(sent, 3) << "after the dialog closed the next request is sent";
    ASSERT_NE(openDialog(), nullptr);
    // This time the dialog closes through its own method and not through a click; the handler must
    // learn of it either way.
    QMetaObject::invokeMethod(openDialog(), "close");
    ASSERT_TRUE(waitUntil([&] { return !NetworkRequestHandler::isConnectionDialogShown(); }, std::chrono::seconds(2)));

    // A connection failure while an error dialog of another kind is open: its own dialog is dropped, and
    // nothing holds back the requests after the open one closes.
    ASSERT_TRUE(waitUntil([&] { return openDialog() == nullptr; }, std::chrono::seconds(2)));
    ASSERT_TRUE(NavigationService::instance().showErrorDialog(
        QStringLiteral("Restart the app"), std::function<void()>(), QStringLiteral("Unknown error")));
    ASSERT_NE(openDialog(), nullptr);
    // This request does go out, since the open dialog is not the connection one. It fails, and its
    // own dialog gives way to the one on screen.
    EXPECT_FALSE(handled().has_value());
    EXPECT_EQ(sent, 4);
    EXPECT_EQ(openDialog()->property("title").toString(), "Unknown error");
    EXPECT_FALSE(NetworkRequestHandler::isConnectionDialogShown()) << "the dropped dialog is not on screen";
    QMetaObject::invokeMethod(openDialog(), "close");
    ASSERT_TRUE(waitUntil([&] { return openDialog() == nullptr; }, std::chrono::seconds(2)));
    EXPECT_FALSE(handled().has_value());
    EXPECT_EQ(sent, 5) << "the next request is sent";
    ASSERT_NE(openDialog(), nullptr);
    QMetaObject::invokeMethod(openDialog(), "close");
    ASSERT_TRUE(waitUntil([&] { return !NetworkRequestHandler::isConnectionDialogShown(); }, std::chrono::seconds(2)));
    // Taken out before view goes out of scope, so the handler no longer presents through this
    // host.
    NetworkRequestHandler::setPresenter(nullptr);
}

} // namespace
