/*
 * Sends fake requests through the process-wide NetworkRequestHandler and checks where each kind of
 * failure ends up: in a dialog, with the caller's callback, or nowhere. The fixture installs a
 * presenter that records dialogs and holds their close callbacks, so a test decides how long a
 * dialog stays open. The request factories count real sends in a shared counter, which tells a
 * request that failed from one that was held back. Since the presenter and the open-dialog state
 * outlive a single test, the teardown closes what is still open before it removes the presenter.
 */
#include "NetworkRequestHandler.h"
#include "Translations.h"

#include "AsyncTest.h"

#include <QQmlEngine>

#include <gtest/gtest.h>

namespace {

// Records dialogs and closes them when the test says so.
class FakePresenter : public ErrorPresenter {
public:
    // The callback is stored, not called, so for the handler the dialog stays open after this
    // returns and until closeAll() runs.
    bool showErrorDialog(const QString& title, const QString& message, std::function<void()> onClosed) override {
        shown << NetworkRequestHandler::Dialog{title, message};
        closers.push_back(std::move(onClosed));
        return true;
    }
    void closeAll() {
        // The list is emptied before the first callback runs, so a callback that opens another
        // dialog adds to the new list, not to the one being walked, and a second closeAll() cannot
        // run a callback twice.
        for (auto& close : std::exchange(closers, {}))
            if (close)
                close();
    }
    QList<NetworkRequestHandler::Dialog> shown;
    std::vector<std::function<void()>> closers;
};

class NetworkRequestHandlerTest : public ::testing::Test {
protected:
    void SetUp() override { NetworkRequestHandler::setPresenter(presenter); }
    // The order matters: the close callbacks end the handler's open-dialog state. If a test
    // stopped early with a connection dialog open, that state would otherwise hold back the
    // requests of the next test.
    void TearDown() override {
        presenter->closeAll();
        NetworkRequestHandler::setPresenter(nullptr);
    }

    // A request that fails with the kind after a short wait, counting how often it was really sent.
    std::function<QCoro::Task<Outcome<int>>()> failing(RemoteExceptionKind kind) {
        // The kind is read after the wait through the captures of this lambda, which live in the
        // function object and not in the coroutine, so the function object has to outlive the
        // coroutine.
        return [this, kind]() -> QCoro::Task<Outcome<int>> {
            ++sent;
            // The suspension lets two requests overlap. Without it the first would already have
            // failed and opened its dialog before the second began, and the second would not be
            // sent.
            co_await QCoro::sleepFor(std::chrono::milliseconds(20));
            co_return Outcome<int>::failure(RemoteException(kind));
        };
    }
    std::function<QCoro::Task<Outcome<int>>()> succeeding(int value) {
        return [this, value]() -> QCoro::Task<Outcome<int>> {
            ++sent;
            co_return Outcome<int>::success(value);
        };
    }
    // Takes one request through the handler to its end. An empty result means that it failed or
    // was never sent; the two are told apart by the counter.
    std::optional<int> run(std::function<QCoro::Task<Outcome<int>>()> request,
                           std::function<void(const RemoteException&)> onError = {}) {
        std::optional<int> result;
        runAsync([&]() -> QCoro::Task<> { result = co_await NetworkRequestHandler::handle<int>(request, onError); });
        return result;
    }

    std::shared_ptr<FakePresenter> presenter = std::make_shared<FakePresenter>();
    int sent = 0;
};

TEST_F(NetworkRequestHandlerTest, AConnectionFailureShowsOneDialogAndHoldsBackRequestsUntilItCloses) {
    // Both start with a value, so the checks for an empty result also prove that the handler's
    // answer was assigned.
    std::optional<int> first = 0, second = 0;
    runAsync([&]() -> QCoro::Task<> {
        // A QCoro task starts running when it is created, so both requests are under way before
        // either is awaited. That gives two sends but a single dialog, as the second failure finds
        // the first one's dialog open.
        auto a = NetworkRequestHandler::handle<int>(failing(RemoteExceptionKind::network));
        auto b = NetworkRequestHandler::handle<int>(failing(RemoteExceptionKind::network));
        first = co_await std::move(a);
        second = co_await std::move(b);
    });
    EXPECT_FALSE(first.has_value());
    EXPECT_FALSE(second.has_value());
    EXPECT_EQ(sent, 2);
    ASSERT_EQ(presenter->shown.size(), 1);
    EXPECT_EQ(presenter->shown.front().title, "Lost connection to the data server");
    EXPECT_TRUE(NetworkRequestHandler::isConnectionDialogShown());

    EXPECT_FALSE(run(succeeding(1)).has_value());
    EXPECT_EQ(sent, 2) << "a request while the dialog is open is not sent";

    presenter->closeAll();
    EXPECT_FALSE(NetworkRequestHandler::isConnectionDialogShown());
    // Closing the dialog lifts the hold: this request is sent and raises the count from 2 to 3.
    EXPECT_EQ(run(succeeding(7)), 7);
    EXPECT_EQ(sent, 3);
}

TEST_F(NetworkRequestHandlerTest, OtherFailuresGoToTheCallerOrToTheirDialog) {
    std::optional<RemoteException> handedOver;
    EXPECT_FALSE(run(failing(RemoteExceptionKind::serverDefined), [&](const RemoteException& e) {
                     handedOver = e;
                 }).has_value());
    ASSERT_TRUE(handedOver.has_value());
    EXPECT_EQ(handedOver->kind(), RemoteExceptionKind::serverDefined);
    EXPECT_TRUE(presenter->shown.isEmpty());

    // Connection failures never go to the caller.
    handedOver.reset();
    run(failing(RemoteExceptionKind::timeout), [&](const RemoteException& e) { handedOver = e; });
    EXPECT_FALSE(handedOver.has_value());
    // The server-defined failure above opened nothing, so the timeout's dialog is the only one
    // recorded.
    ASSERT_EQ(presenter->shown.size(), 1);
    EXPECT_EQ(presenter->shown.back().title, "Unstable internet connection");
    presenter->closeAll();

    // These kinds are checked on dialogFor() alone, without sending anything. A kind without a
    // dialog gives an empty optional, which the loop turns into an empty title.
    const struct {
        RemoteExceptionKind kind;
        const char* title; // empty: no dialog
    } cases[] = {{RemoteExceptionKind::noInternet, "Connection to the server lost"},
                 {RemoteExceptionKind::badCertificate, "Lost connection to the data server"},
                 {RemoteExceptionKind::serverUndefined, "Lost connection to the data server"},
                 {RemoteExceptionKind::invalidResponse, "Lost connection to the data server"},
                 {RemoteExceptionKind::cancellation, ""},
                 {RemoteExceptionKind::refreshTokenFailed, "Unknown error"},
                 {RemoteExceptionKind::unknown, "Unknown error"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(toString(c.kind).toStdString());
        const auto dialog = NetworkRequestHandler::dialogFor(c.kind);
        EXPECT_EQ(dialog ? dialog->title : QString(), QString::fromLatin1(c.title));
    }
}

TEST_F(NetworkRequestHandlerTest, DialogTextsFollowTheInterfaceLanguage) {
    QQmlEngine engine;
    Translations translations(&engine);
    translations.apply(LanguageFlags::russia);
    // The texts are looked up at each call, so a dialog has to be requested after the switch to
    // come in the new language.
    const auto dialog = NetworkRequestHandler::dialogFor(RemoteExceptionKind::noInternet);
    EXPECT_EQ(dialog->title, "Соединение с сервером прервано");
    EXPECT_EQ(dialog->message, "Проверьте подключение к интернету и повторите попытку позже");
    translations.apply(LanguageFlags::english);
    EXPECT_EQ(NetworkRequestHandler::dialogFor(RemoteExceptionKind::unknown)->title, "Unknown error");
}

} // namespace
