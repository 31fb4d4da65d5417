// The support tickets of the user service and store against the sandbox backend: the list and its search, the
// new-ticket form, the chat; and the texts the screens show of them.
#include "AccessTokenInterceptor.h"
#include "AppPlatformConfig.h"
#include "AuthRemoteDataSource.h"
#include "AuthRepositoryImpl.h"
#include "Launch.h"
#include "MainService.h"
#include "NavigationService.h"
#include "SupportTypes.h"
#include "TicketQueries.h"
#include "UserRepositoryImpl.h"
#include "UserService.h"
#include "UserStore.h"

#include "RecordingPresenter.h"
#include "SandboxProcess.h"
#include "TestPreferences.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <ctime>

namespace {

// Codes 1 to 4 have colours of their own, and any other code, zero and negatives included, gets
// the colour of 1. The table is in lower case because QColor::name() writes its hex digits that
// way.
TEST(TicketTextsTest, PriorityColoursFallBackToLowForAnyOtherCode) {
    const struct {
        qint64 code;
        const char* colour;
    } cases[] = {{1, "#434363"}, {2, "#60c37f"}, {3, "#d7aa35"}, {4, "#f44336"},
                 {0, "#434363"}, {5, "#434363"}, {7, "#434363"}, {-2, "#434363"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(UserStore::priorityColor(c.code).name(), c.colour);
    }
}

TEST(TicketTextsTest, ChatTimesAreTheLocalTimeOfTheInstant) {
    // An unset variable comes back as a null array and an empty one as an empty array, which lets
    // the end of the test restore either exactly.
    const QByteArray zone = qgetenv("TZ");
    // The sign in this notation is reversed: -3 means local time is UTC plus three.
    qputenv("TZ", "XYZ-3"); // three hours east of UTC, without summer time
    tzset();
    // 21:30 UTC plus three hours is 00:30 on the next day. 20:59:59 at -01:00 is 21:59:59 UTC, so
    // 00:59:59 on the first of January, shown as 00:59 because seconds are cut and not rounded.
    // Text that is no valid instant gives an empty string.
    const struct {
        const char* created;
        const char* shown;
    } cases[] = {
        {"2025-03-07T06:05:00Z", "09:05  07.03.2025"},
        {"2025-03-06T21:30:00.250Z", "00:30  07.03.2025"},
        {"2025-03-07T09:05:00+03:00", "09:05  07.03.2025"},
        {"2025-12-31T20:59:59-01:00", "00:59  01.01.2026"},
        {"Fri, 07 Mar 2025 06:05:00 GMT", "09:05  07.03.2025"},
        {"", ""},
        {"yesterday", ""},
        {"2025-13-40T99:00:00Z", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.created);
        EXPECT_EQ(UserStore::chatTime(QString::fromUtf8(c.created)), QString::fromUtf8(c.shown));
    }
    // Unset and empty differ for the C library: unset means the system's zone, empty means UTC.
    if (zone.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", zone);
    // The C library keeps the zone it last read, so without this call later tests could still run
    // three hours off.
    tzset();
}

// The support routes inside the main area, as the application has them; set once per process.
Router& router() {
    // A static local is built on the first call and reused afterwards, so the routes are added
    // once and the navigation service keeps pointing at the same router through all tests.
    static Router* router = [] {
        auto* made = new Router(&NavigationService::instance());
        // All the routes share one page address, since these tests compare only the router's
        // location.
        for (const char* path :
             {"/home", "/support", "/create_ticket", "/ticket_chat", "/selecte_option_create_ticket"})
            made->addRoute(QString::fromLatin1(path), QUrl(QStringLiteral("qrc:/nothing.qml")));
        NavigationService::instance().setRouter(made);
        return made;
    }();
    return *router;
}

// Runs the real service stack against a sandbox process of its own, so tickets and faults from one
// test do not reach the next. The members depend on those declared above them, and their order
// must be kept.
class TicketStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The presenter is set process-wide, so TearDown() takes it away again before the
        // fixture's members are destroyed.
        NetworkRequestHandler::setPresenter(presenter);
        router().go(QStringLiteral("/support"), QVariant());
        // The login and the token interceptor work on the same preferences, so signing in here has
        // to come before any request of the user service.
        const auto outcome =
            await(authSource->login(QStringLiteral("demo@vexil.test"), QStringLiteral("Demo-Password-1")));
        // A fatal failure in SetUp() skips the test body, so no test runs on without a signed-in
        // user.
        ASSERT_TRUE(outcome.isSuccess() && outcome.value());
    }
    void TearDown() override { NetworkRequestHandler::setPresenter(nullptr); }

    // Called from the member initialisers below, which works only because the sandbox is declared
    // before them and already has its address.
    HttpClient::Options options() const {
        return {QUrl(sandbox.base()), std::chrono::seconds(20), std::chrono::seconds(20)};
    }
    // Goes through a client of its own without interceptors, apart from the stack under test. Each
    // call replaces the faults set before, so an empty object lifts them.
    void setFaults(const Json& faults) {
        RestApiClient client({}, options());
        RequestOptions request;
        request.body = faults;
        await(client.request(RestMethod::post, QStringLiteral("/__sandbox/faults"), std::move(request)));
    }
    int requests(const char* line) { return sandbox.count(line); }
    // Keeps the order of the rows, so comparing with an expected list checks the sorting too.
    QStringList names(RecordListModel* list) {
        QStringList all;
        for (const QVariantMap& row : list->rows())
            all << row.value(QStringLiteral("name")).toString();
        return all;
    }
    QStringList texts(RecordListModel* list) {
        QStringList all;
        for (const QVariantMap& row : list->rows())
            all << row.value(QStringLiteral("text")).toString();
        return all;
    }
    // A new open ticket of the demo account, first in the list.
    qint64 newTicket(const QString& name) {
        // The text "About " plus the name becomes the first message of the chat, which the chat
        // tests look for. With the name "First" it is "About First".
        EXPECT_TRUE(await(service->setTicket(TicketQueries::ticketBody(name, QStringLiteral("About ") + name, 1, 1))));
        // Relies on setTicket() having reloaded the list by the time it completes, with the new
        // ticket at its head.
        return service->tickets().first().id;
    }

    SandboxProcess sandbox{{QStringLiteral("--http")}};
    TestPreferences local;
    std::shared_ptr<RecordingPresenter> presenter = std::make_shared<RecordingPresenter>();
    std::shared_ptr<AuthRemoteDataSource> authSource = std::make_shared<AuthRemoteDataSource>(
        std::make_shared<AuthApiService>(
            std::make_shared<AuthAppServerApiClient>(QList<std::shared_ptr<Interceptor>>{}, options())),
        local.preferences);
    std::shared_ptr<AuthRepositoryImpl> authRepository = std::make_shared<AuthRepositoryImpl>(authSource);
    // The interceptor serves the user requests only; the client used for the login above has none.
    std::shared_ptr<UserRepositoryImpl> repository = std::make_shared<UserRepositoryImpl>(
        local.preferences, std::make_shared<UserRemoteDataSource>(
                               std::make_shared<UserApiService>(std::make_shared<UserAppServerApiClient>(
                                   QList<std::shared_ptr<Interceptor>>{std::make_shared<AccessTokenInterceptor>(
                                       local.preferences, [] { return QStringLiteral("en"); })},
                                   options())),
                               local.preferences));
    // All the ticket and user use cases share one repository, so they see the same preferences and
    // the same client.
    std::shared_ptr<UserService> service = std::make_shared<UserService>(
        std::make_shared<AppUseCases>(AppUseCases{
            .fetchUserUseCase = std::make_shared<FetchUserUseCase>(repository),
            .fetchPersonalInfoUseCase = std::make_shared<FetchPersonalInfoUseCase>(repository),
            .fetchActiveUserPlan = std::make_shared<FetchActiveUserPlan>(repository),
            .fetchCouponsListUseCase = std::make_shared<FetchCouponsListUseCase>(repository),
            .fetchTicketsUseCase = std::make_shared<FetchTicketsUseCase>(repository),
            .fetchTicketDetailUseCase = std::make_shared<FetchTicketDetailUseCase>(repository),
            .createTicketUseCase = std::make_shared<CreateTicketUseCase>(repository),
            .fetchTicketMessagesUseCase = std::make_shared<FetchTicketMessagesUseCase>(repository),
            .sendMessageToTicketUseCase = std::make_shared<SendMessageToTicketUseCase>(repository),
        }),
        std::make_shared<FetchIsAuthUseCase>(authRepository), std::make_shared<RequestLogoutUseCase>(authRepository));
    std::shared_ptr<MainService> mainService =
        std::make_shared<MainService>(std::make_shared<FetchIsAuthUseCase>(authRepository));
    UserStore store{service, mainService, NavigationService::instance()};
    // Listens from the start of the fixture. Tests remove what they have checked with takeFirst(),
    // so the next size check counts new messages only.
    QSignalSpy snackBars{&NavigationService::instance(), &NavigationService::snackBarRequested};
};

TEST_F(TicketStoreTest, SendIsEnabledOnlyWithSubjectMessagePriorityAndDepartment) {
    // Text of nothing but white space counts as empty, and zero means nothing was chosen. Priority
    // 9 is no known code and disables the form as well, while 4 is still accepted for both
    // choices.
    const struct {
        const char* subject;
        const char* message;
        int priority;
        int department;
        bool enabled;
    } cases[] = {
        {"Slow", "Since yesterday", 2, 1, true},  {"", "Since yesterday", 2, 1, false},
        {"  ", "Since yesterday", 2, 1, false},   {"Slow", "\n\t ", 2, 1, false},
        {"Slow", "Since yesterday", 0, 1, false}, {"Slow", "Since yesterday", 2, 0, false},
        {"Slow", "Since yesterday", 9, 4, false}, {"Slow", "x", 4, 4, true},
    };
    // The form has to be a page of its own on the stack, since popping it at the end is what
    // clears the fields.
    store.openCreateTicket();
    EXPECT_EQ(router().location(), "/create_ticket");
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.subject) + "|" + c.message + "|" + std::to_string(c.priority) + "|" +
                     std::to_string(c.department));
        store.editTicketSubject(QString::fromUtf8(c.subject));
        store.editTicketMessage(QString::fromUtf8(c.message));
        store.changeSelectedPriority(c.priority);
        store.changeSelectedDepartment(c.department);
        EXPECT_EQ(store.canCreateTicket(), c.enabled);
    }
    // A disabled form sends nothing, even when asked to.
    store.changeSelectedDepartment(0);
    await(store.createTicketAsync({}));
    // The space at the end keeps lines for "/api/support_message" out of the count.
    EXPECT_EQ(requests("POST /api/support "), 0);
    // Neither the test nor the form clears the fields here; the store does so in answer to the
    // page being left.
    NavigationService::instance().pop();
    EXPECT_EQ(router().location(), "/support");
    EXPECT_TRUE(store.ticketSubjectText().isEmpty() && store.ticketMessageText().isEmpty());
    EXPECT_EQ(store.selectedPriority(), PriorityFeedback::empty) << "leaving the form clears it";
}

TEST_F(TicketStoreTest, TheListLoadsWithTheAccountAndASearchRunsOnceForTheLastText) {
    await(service->init());
    // The sandbox account starts with this one ticket.
    EXPECT_EQ(names(store.ticketsList()), QStringList{"Connection drops every evening"});
    newTicket(QStringLiteral("Refund \"now\" please"));
    newTicket(QStringLiteral("Other"));
    // Loading the list and creating two tickets have already made requests of this kind, so only
    // the difference belongs to the search.
    const int before = requests("GET /api/support -> 200");
    bool done = false;
    // What the search needs is passed in, so it lives in the coroutine itself: a closure made in the loop body
    // would be gone while the search still waits.
    const auto search = [](UserStore& searching, bool& finished, QString typed) -> QCoro::Task<> {
        co_await searching.handleTaskSearchAsync(std::move(typed));
        // Each search sets the flag when it ends. While the last text is still being searched for,
        // an overtaken one leaves it false.
        finished = searching.searchTicketText() == "\"no" && !searching.isSearchingTickets();
    };
    for (const char* text : {"n", "no", "\"no"}) {
        launch(search(store, done, QString::fromUtf8(text)));
        EXPECT_TRUE(store.isSearchingTickets());
        // The condition is never true, so this is a plain pause of 200 ms with the event loop
        // running. It has to stay shorter than the store's own wait before a request, or "n" and
        // "no" would be sent as well.
        waitUntil([] { return false; }, std::chrono::milliseconds(200));
    }
    ASSERT_TRUE(waitUntil([&] { return done; }));
    EXPECT_EQ(requests("GET /api/support -> 200") - before, 1) << "one request, for the full text";
    // The quote is part of the search text and must reach the backend intact to match this ticket
    // and no other.
    EXPECT_EQ(names(store.ticketsList()), QStringList{"Refund \"now\" please"});

    await(store.handleTaskSearchAsync(QString()));
    // The ticket from the start and the two made above.
    EXPECT_EQ(names(store.ticketsList()).size(), 3) << "an empty search lists everything again";
    setFaults({{"force_status", {{"/support", 503}}}});
    await(store.handleTaskSearchAsync(QStringLiteral("zzz")));
    // No ticket matches "zzz", so an answered search would have emptied the list; three rows prove
    // that the failure left it alone.
    EXPECT_EQ(names(store.ticketsList()).size(), 3) << "a failed search leaves the list";
    EXPECT_FALSE(store.isSearchingTickets());
}

TEST_F(TicketStoreTest, ACreatedTicketClosesTheFormCallsBackAndLeadsTheList) {
    await(service->init());
    store.openCreateTicket();
    store.editTicketSubject(QStringLiteral("VPN is slow"));
    store.editTicketMessage(QStringLiteral("Since yesterday"));
    store.changeSelectedPriority(3);
    store.changeSelectedDepartment(2);

    // The backend refuses the ticket, which must leave the form open, keep its contents and not
    // run the callback.
    setFaults({{"force_status", {{"/support", 422}}}});
    int called = 0;
    await(store.createTicketAsync([&] { ++called; }));
    EXPECT_EQ(called, 0);
    ASSERT_EQ(snackBars.size(), 1);
    EXPECT_EQ(snackBars.takeFirst().at(0).toString(),
              "There was an error creating the ticket! Please try again later.");
    EXPECT_EQ(router().location(), "/create_ticket") << "the form stays with its contents";
    EXPECT_EQ(store.ticketSubjectText(), "VPN is slow");

    // Lifts the forced status, so the same form, still filled in, can be sent again.
    setFaults(Json::object());
    await(store.createTicketAsync([&] { ++called; }));
    EXPECT_EQ(called, 1);
    EXPECT_EQ(router().location(), "/support");
    EXPECT_TRUE(store.ticketSubjectText().isEmpty());
    EXPECT_EQ(store.selectedDepartment(), SupportDepartmentType::empty);
    // The new ticket is already in the list when the form closes, so row 0 can be read without
    // another wait.
    const QVariantMap first = store.ticketsList()->get(0);
    EXPECT_EQ(first.value(QStringLiteral("name")), "VPN is slow");
    EXPECT_EQ(first.value(QStringLiteral("priority")).toInt(), 3);
    EXPECT_EQ(first.value(QStringLiteral("department")).toInt(), 2);
}

TEST_F(TicketStoreTest, AChatLoadsSendsAndShowsTheReplyButNeverABlankMessage) {
    await(service->init());
    const qint64 id = newTicket(QStringLiteral("Chat"));
    // Made after the account and the ticket are loaded, so it counts from the opening of the chat:
    // once on and once off.
    QSignalSpy loading(service.get(), &UserService::isLoadingMessagesTicketChanged);
    await(store.openDetailsTicketAsync(service->tickets().first()));
    EXPECT_EQ(router().location(), "/ticket_chat");
    EXPECT_EQ(store.selectedTicket().id, id);
    EXPECT_EQ(loading.size(), 2) << "the placeholders while the chat loads";
    ASSERT_FALSE(texts(store.messageTicketList()).isEmpty());
    // With the newest message first, the text the ticket was created with is the last row.
    EXPECT_EQ(texts(store.messageTicketList()).last(), "About Chat") << "newest first";

    for (const char* blank : {"", "  \n "}) {
        store.editTicketMessage(QString::fromUtf8(blank));
        EXPECT_FALSE(store.canSendMessage());
        // Called in spite of the disabled button, to show that the sending itself refuses a blank
        // text.
        await(store.sendMessageAsync());
    }
    EXPECT_EQ(requests("POST /api/support_message"), 0);

    QSignalSpy scrolled(&store, &UserStore::scrollChatToNewest);
    store.editTicketMessage(QStringLiteral("Any news?"));
    // The closure has a name because the coroutine goes on using its captures after launch()
    // returns; a temporary one would be gone by then.
    const auto send = [&]() -> QCoro::Task<> { co_await store.sendMessageAsync(); };
    // Launched and not awaited, so the sending state can be seen while it is on. The coroutine
    // runs up to its first wait before launch() returns.
    launch(send());
    EXPECT_TRUE(store.isSendingMessage());
    ASSERT_TRUE(waitUntil([&] { return !store.isSendingMessage(); }));
    EXPECT_TRUE(store.ticketMessageText().isEmpty());
    EXPECT_EQ(scrolled.size(), 1);
    // The count is still that of the opening, so the messages were replaced without the loading
    // flag changing.
    EXPECT_EQ(loading.size(), 2) << "a reload after sending shows no placeholders";
    EXPECT_EQ(store.selectedTicket().id, id) << "the chat stays open";
    const QVariantMap newest = store.messageTicketList()->get(0);
    // A user id of zero marks a message from support. It stands above "Any news?", which is why
    // that text is looked for in the whole list.
    EXPECT_EQ(newest.value(QStringLiteral("userId")).toLongLong(), 0) << "support's reply came within the pause";
    EXPECT_TRUE(texts(store.messageTicketList()).contains("Any news?"));

    NavigationService::instance().pop();
    EXPECT_EQ(store.selectedTicket().id, 0) << "leaving the chat clears it";
}

TEST_F(TicketStoreTest, AClosedTicketOpensWithoutInputAndAMissingOneDoesNotOpen) {
    await(service->init());
    // The account's ticket from the start is closed and has four messages, which the checks below
    // rely on.
    const TicketModel closed = service->tickets().first();
    ASSERT_TRUE(closed.isClosed());
    await(store.openDetailsTicketAsync(closed));
    EXPECT_EQ(router().location(), "/ticket_chat");
    EXPECT_EQ(store.messageTicketList()->count(), 4);
    store.editTicketMessage(QStringLiteral("Hello?"));
    EXPECT_FALSE(store.canSendMessage());
    NavigationService::instance().pop();

    // A copy with an id the backend does not have: the model looks valid, so the failure shows
    // only once the ticket is requested.
    TicketModel gone = closed;
    gone.id = 999999;
    await(store.openDetailsTicketAsync(gone));
    EXPECT_EQ(router().location(), "/support");
    ASSERT_EQ(snackBars.size(), 1);
    EXPECT_EQ(snackBars.takeFirst().at(0).toString(), "There was an error!");
    EXPECT_EQ(store.ticketsList()->count(), 1) << "the list stays as it was";

    // Gone to another page while the ticket is read: the chat does not open over it.
    router().go(QStringLiteral("/home"), QVariant());
    // The ticket exists and is read, but the router is on "/home" by then, so the store must not
    // push the chat over it.
    await(store.openDetailsTicketAsync(closed));
    EXPECT_EQ(router().location(), "/home");
}

TEST_F(TicketStoreTest, AnotherTicketsMessagesNeverShowWhileAChatLoads) {
    await(service->init());
    const qint64 first = newTicket(QStringLiteral("First"));
    const qint64 second = newTicket(QStringLiteral("Second"));
    // Fills the list with the first chat, so that the later check for zero rows proves it was
    // cleared and not merely never filled.
    await(service->fetchMessagesSelectedTicket(first));
    ASSERT_TRUE(texts(service->messageTicketList()).contains("About First"));

    // The first chat's answer comes while the second loads; it must not be shown under the second's name.
    setFaults({{"delay_ms", 800}});
    bool firstDone = false, secondDone = false;
    // Both flags and this closure live to the end of the test, and both loads are waited for, so
    // no coroutine is left with a dangling reference.
    const auto load = [&](qint64 id, bool& done) -> QCoro::Task<> {
        co_await service->fetchMessagesSelectedTicket(id);
        done = true;
    };
    launch(load(first, firstDone));
    waitUntil([] { return false; }, std::chrono::milliseconds(1200)); // its request is on the way
    launch(load(second, secondDone));
    // Checked without a pause: the clearing happens before the load first waits, so no frame can
    // show old messages under the new ticket.
    EXPECT_EQ(service->messageTicketList()->count(), 0) << "the previous chat is gone at once";
    ASSERT_TRUE(waitUntil([&] { return firstDone; }));
    EXPECT_EQ(service->messageTicketList()->count(), 0);
    // The end of the overtaken load must not switch off the flag that now belongs to the second
    // one.
    EXPECT_TRUE(service->isLoadingMessagesTicket());
    ASSERT_TRUE(waitUntil([&] { return secondDone; }));
    EXPECT_FALSE(service->isLoadingMessagesTicket());
    const QVariantMap last = service->messageTicketList()->get(service->messageTicketList()->count() - 1);
    EXPECT_EQ(last.value(QStringLiteral("text")), "About Second");
    // One for the first load of the test and one for each of the two launched ones: the overtaken
    // load is neither cancelled before its request nor repeated.
    EXPECT_EQ(requests("GET /api/support_message"), 3);
}

TEST_F(TicketStoreTest, AMessageSentInALeftChatNeverFillsTheOpenOne) {
    await(service->init());
    const qint64 first = newTicket(QStringLiteral("First"));
    const qint64 second = newTicket(QStringLiteral("Second"));
    await(service->fetchMessagesSelectedTicket(first));

    // The send in the first chat is slow; the second chat opens meanwhile.
    setFaults({{"delay_ms", 800}});
    bool sent = false, opened = false;
    const auto send = [&]() -> QCoro::Task<> {
        // The ticket id goes into the body and is also passed on its own, so the service can tell
        // which chat the message belongs to when the answer comes.
        RecordJson body = TicketQueries::messageBody(QStringLiteral("Late"), first);
        sent = co_await service->setMessage(std::move(body), first);
    };
    const auto open = [&]() -> QCoro::Task<> {
        co_await service->fetchMessagesSelectedTicket(second);
        opened = true;
    };
    launch(send());
    // Lets the send get under way, yet is far shorter than the delay of 800 ms, so the second chat
    // opens while the first is still waiting.
    waitUntil([] { return false; }, std::chrono::milliseconds(200));
    launch(open());
    // Waits for both, since each coroutine writes to a local flag. The longer limit leaves room
    // for several delayed requests in a row.
    ASSERT_TRUE(waitUntil([&] { return sent && opened; }, std::chrono::seconds(10)));
    // A wrong reload would come only after the send has finished; checking at once could miss it.
    waitUntil([] { return false; }, std::chrono::milliseconds(1500)); // any reload of the first chat is over
    const QStringList shown = texts(service->messageTicketList());
    EXPECT_TRUE(shown.contains("About Second")) << shown.join(u'|').toStdString();
    EXPECT_FALSE(shown.contains("Late")) << "the first chat's reload filled the second";
    EXPECT_FALSE(service->isLoadingMessagesTicket());
}

// The screens over the store: each loads, and what it shows follows the store.
TEST_F(TicketStoreTest, TheScreensShowTheStoresState) {
    await(service->init());
    AppPlatformConfig::init(); // the themes the pages are drawn with
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    QQmlEngine::setObjectOwnership(&store, QQmlEngine::CppOwnership); // the area owns it, not the pages
    // Builds a page the way the main area does, with the store under "provided" and the route's
    // values under "extra".
    const auto load = [&](const char* file, const QVariant& extra = {}) {
        // Kept with the engine: a page must not outlive the component it was made by.
        auto* component = new QQmlComponent(
            &engine, QUrl(QStringLiteral("qrc:/Vexil/App/qml/support/") + QLatin1String(file)), &engine);
        const QVariantMap initial{
            {QStringLiteral("provided"), QVariantMap{{QStringLiteral("userStore"), QVariant::fromValue(&store)}}},
            {QStringLiteral("extra"), extra}};
        // The pages are locals declared after the engine, so they are destroyed before it and
        // before the components it owns.
        std::unique_ptr<QObject> page(component->createWithInitialProperties(initial));
        // Not fatal, so a page that fails to load is reported here and returned as null, which
        // shown() then takes as not visible.
        EXPECT_TRUE(page) << file << ": " << component->errorString().toStdString();
        return page;
    };
    const auto shown = [](QObject* page, const char* name) {
        auto* item = page ? page->findChild<QQuickItem*>(QString::fromLatin1(name)) : nullptr;
        // An item counts as visible only if its parents are too, so a hidden panel hides what is
        // inside it for this check.
        return item && item->isVisible();
    };
    {
        const auto list = load("TicketsView.qml");
        EXPECT_TRUE(shown(list.get(), "ticketsList"));
        EXPECT_FALSE(shown(list.get(), "ticketsEmpty"));
        EXPECT_TRUE(shown(list.get(), "openTicket"));
    }
    EXPECT_TRUE(load("CreateTicketView.qml"));
    const auto picker = load("SelectOptionScreen.qml", QVariantMap{{QStringLiteral("typeOption"), "PriorityFeedback"}});
    ASSERT_TRUE(picker);
    // One option for each of the priority codes 1 to 4; the empty choice is not offered.
    EXPECT_EQ(picker->findChild<QQuickItem*>(QStringLiteral("options"))->property("count").toInt(), 4);

    // The ticket is the closed one, so the chat shows the note in place of the input field, over
    // its four messages.
    await(store.openDetailsTicketAsync(service->tickets().first()));
    const auto chat = load("ChatScreen.qml");
    EXPECT_TRUE(shown(chat.get(), "ticketClosed"));
    EXPECT_FALSE(shown(chat.get(), "chatMessage"));
    EXPECT_EQ(chat->findChild<QQuickItem*>(QStringLiteral("messages"))->property("count").toInt(), 4);
    // The page object is kept while its route goes, so the next check sees it react to the cleared
    // ticket.
    NavigationService::instance().pop();
    EXPECT_FALSE(shown(chat.get(), "ticketClosed")) << "no ticket, no closed note";
}

} // namespace
