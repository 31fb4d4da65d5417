// One account never sees another's data: a sign-out while the signed-in area's loads are on their way, then the
// next account, over the real HTTP stack with the token interceptors against the sandbox with answer delays.
#include "AccessTokenInterceptor.h"
#include "AuthRemoteDataSource.h"
#include "AuthRepositoryImpl.h"
#include "BillingService.h"
#include "BillingStore.h"
#include "CheckCouponUseCase.h"
#include "FetchBillingInfoUseCase.h"
#include "FetchPaymentOptionsUseCase.h"
#include "FetchPaymentStatusUseCase.h"
#include "FetchPaymentUrlUseCase.h"
#include "FetchPlansUseCase.h"
#include "FetchUserBalanceUseCase.h"
#include "Launch.h"
#include "NavigationService.h"
#include "PreferenceStore.h"
#include "RefreshTokenRepositoryImpl.h"
#include "Router.h"
#include "SetNewPlanUseCase.h"
#include "TicketQueries.h"
#include "UniversalBillingRepositoryImpl.h"
#include "UpdateTokenInterceptor.h"
#include "UserRepositoryImpl.h"
#include "UserService.h"
#include "UserStore.h"
#include "VPNRepositoryImpl.h"
#include "VpnService.h"
#include "VpnStore.h"

#include "RecordingPresenter.h"
#include "RemoteFailure.h"
#include "SandboxProcess.h"
#include "TestPreferences.h"

#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// googletest finds PrintTo through the namespace of its argument, which for QString is the global
// one, so it has to stay outside the unnamed namespace below. Failed comparisons of strings and
// string lists then show readable text.
static void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace {

const QString first = QStringLiteral("pro@vexil.test"); // a plan, a balance, invoices, a private node
const QString firstPassword = QStringLiteral("Pro-Password-1");
const QString next = QStringLiteral("next@vexil.test"); // a new account: nothing of its own yet
const QString nextPassword = QStringLiteral("Next-Password-1");

// Built at the first call and deliberately not deleted, because the navigation service, itself one
// per process, is handed the raw pointer. The tests of this process therefore share the router and
// its location. Both routes may name the same page, since only the location is looked at.
Router& router() {
    static Router* router = [] {
        auto* made = new Router(&NavigationService::instance());
        for (const char* path : {"/home", "/auth"})
            made->addRoute(QString::fromLatin1(path), QUrl(QStringLiteral("qrc:/nothing.qml")));
        NavigationService::instance().setRouter(made);
        return made;
    }();
    return *router;
}

// Every request as it leaves the client, after the token has been put on it.
struct RequestRecorder : Interceptor {
    struct Sent {
        QByteArray authorization;
        QByteArray method;
        QString path;
        Json body;
    };
    QCoro::Task<HttpRequest> onRequest(HttpRequest request) override {
        // Parsing runs without exceptions: a malformed body becomes a discarded value and a
        // request without a body is recorded as null. Neither is an object, so checks on members
        // of the body have to ask is_object() first. The request itself goes on unchanged.
        sent << Sent{request.header("Authorization"), request.method, request.path,
                     request.body ? Json::parse(request.body->toStdString(), nullptr, false) : Json()};
        co_return request;
    }
    QList<Sent> sent;
};

// Builds the client from its HTTP layer up to the stores, with a sandbox process, preferences and
// folders of its own for each test. The tests drive the services and stores, steer the backend
// through sandboxCall() and setFaults(), and judge the result by the values shown, the requests
// recorded and the dialogs presented.
class AccountBoundaryTest : public ::testing::Test {
protected:
    // Starting at /home makes the move to /auth at a sign-out visible. Both backend calls block
    // until they are answered, so the account is there and approved before the test body runs.
    void SetUp() override {
        NetworkRequestHandler::setPresenter(presenter);
        router().go(QStringLiteral("/home"), QVariant());
        // The next account exists and may sign in.
        sandboxCall(RestMethod::post, QStringLiteral("/account"),
                    {{"username", next.toStdString()}, {"password", nextPassword.toStdString()}});
        sandboxCall(RestMethod::post, QStringLiteral("/__sandbox/account"),
                    {{"username", next.toStdString()}, {"approved", true}});
    }
    // The presenter is set on the handler's class, not on an object of the fixture, so it has to
    // be taken out again or it would still be in place for the next test.
    void TearDown() override { NetworkRequestHandler::setPresenter(nullptr); }

    // Both durations are far above the longest answer delay used in these tests, 1500 ms, so a
    // delayed answer arrives late and does not turn into a timeout.
    HttpClient::Options options() const {
        return {QUrl(sandbox.base()), std::chrono::seconds(20), std::chrono::seconds(20)};
    }
    // The interceptors every client of the application has, and the recorder behind them.
    QList<std::shared_ptr<Interceptor>> chain() {
        // Each call makes new token interceptors, while refresh and recorder are shared: the user,
        // VPN and billing clients renew through one repository, and their requests land in one
        // list in the order they were sent. The recorder has to stay last, or it would miss the
        // authorization header.
        return {std::make_shared<AccessTokenInterceptor>(local.preferences, [] { return QStringLiteral("en"); }),
                std::make_shared<UpdateTokenInterceptor>(local.preferences, refresh), recorder};
    }
    // Uses a client without interceptors, so these calls carry no account's token and do not show
    // up in the recorder. It returns only when the sandbox has answered, which means a changed
    // account or fault is in force for the next statement. A null body sends none.
    Json sandboxCall(RestMethod method, const QString& path, const Json& body = Json()) {
        RestApiClient plain({}, options());
        RequestOptions request;
        if (!body.is_null())
            request.body = body;
        return await(plain.request(method, path, std::move(request)));
    }
    // Paths in the faults are written without the /api prefix, as in "/balance/own", whereas
    // sandbox.count() takes the method and the full path, as in "GET /api/balance/own".
    void setFaults(const Json& faults) { sandboxCall(RestMethod::post, QStringLiteral("/__sandbox/faults"), faults); }
    // Goes straight to the data source, so no service or store loads anything because of it; tests
    // start the loads themselves. The value may be read only after isSuccess(), as value() throws
    // on a failure.
    bool signIn(const QString& username, const QString& password) {
        const auto outcome = await(authSource->login(username, password));
        return outcome.isSuccess() && outcome.value();
    }
    // What the signed-in area starts when it opens.
    void startAreaLoads() {
        // The loads are launched and not awaited, so they overlap and this returns while they are
        // under way. Wait for areaLoaded() before reading what they bring.
        launch(userService->init());
        launch(vpnService->initDataMainFlow());
        launch(billingService->init());
    }
    // The flags point in different directions: the user and VPN services report that loading is
    // over with false, billing with true.
    bool areaLoaded() const {
        return !userService->isLoadingInitUser() && !vpnService->isLoadingInitData() && billingService->isInitBilling();
    }
    // Reads what is stored, not what a request last carried; an empty text means that no account
    // is signed in.
    QString accessToken() { return await(local.preferences->accessToken()); }

    // What of the first account the services and the stores show now; empty when nothing.
    QStringList firstAccountShown() const {
        // The entries come in the fixed order of the checks below, and one test compares the whole
        // list, so moving a check changes that test's expectation. Services and stores are both
        // asked, because a store could still show a value that its service has already dropped.
        QStringList shown;
        if (userService->currentUser().username == first || userStore->currentUser().value("username") == first)
            shown << QStringLiteral("e-mail");
        // Type 2 is the first account's plan. A start date of any kind counts as well, which works
        // because the next account has no plan at all.
        if (userService->activeUserPlan().type == 2 || !userService->activeUserPlan().startDate.isEmpty())
            shown << QStringLiteral("plan");
        if (billingService->userBalance().amount == 50 || billingStore->balanceAmount() == 50)
            shown << QStringLiteral("balance");
        // One entry is added per matching invoice: the first account's two, at 30 and 29.99, give
        // "invoice" twice.
        for (const BillingInfoModel& invoice : billingService->billingHistoryList())
            if (invoice.price == 30 || invoice.price == 29.99)
                shown << QStringLiteral("invoice");
        for (const TicketModel& ticket : userService->tickets())
            if (ticket.name == ticketName)
                shown << QStringLiteral("ticket");
        // Here a single row of any content is enough, as the next account has no tickets. This
        // catches a list model that kept its rows after the service's own list was emptied.
        if (userService->ticketsList()->count() > 0)
            shown << QStringLiteral("ticket row");
        for (const ServerModel& server : vpnService->privateVPNServers())
            if (server.domain == QLatin1String("127.0.0.6"))
                shown << QStringLiteral("private node");
        // Each list that is not empty adds an entry of its own, so one favourite private node
        // gives "favourite" once and favourites of all three kinds would give it three times.
        for (const auto* favourites :
             {&vpnService->favouritesFreeVPNServers(), &vpnService->favouritesPremiumVPNServers(),
              &vpnService->favouritesPrivateVPNServers()})
            if (!favourites->isEmpty())
                shown << QStringLiteral("favourite");
        // An id of 0 means that nothing is selected. After the second sign-in the check is off,
        // since the next account's own load may select a server.
        if (vpnService->selectedVPNServer().id != 0 && !signedInAgain)
            shown << QStringLiteral("selected server");
        if (!billingStore->historySearchText().isEmpty() || !billingStore->paymentOptionSearchText().isEmpty())
            shown << QStringLiteral("search text");
        if (billingStore->isSearchingPaymentOptions())
            shown << QStringLiteral("option search");
        // Once the next account has signed in, its own payment systems give the options and the default choice.
        if (!signedInAgain &&
            (!billingStore->paymentOptions().isEmpty() || billingStore->paymentOptionsList()->rowCount() > 0 ||
             billingStore->selectedPaymentOption() != PaymentOptionModel()))
            shown << QStringLiteral("payment option");
        return shown;
    }
    // Watches every change of what the screens show, from now on.
    void watchFirstAccount() {
        // Runs at each change and notes a value once. This catches a value that comes back for a
        // moment and is overwritten again, which a look at the end state would miss.
        const auto check = [this] {
            for (const QString& value : firstAccountShown())
                if (!seen.contains(value))
                    seen << value;
        };
        // The service that sends the signal is also the context object, so the connection ends
        // with it. The loop works only for signals of one pointer type, which is why each service
        // has its own.
        for (auto signal : {&UserService::currentUserChanged, &UserService::activeUserPlanChanged})
            QObject::connect(userService.get(), signal, userService.get(), check);
        // Rows can reach a view by a reset of the model or by insertion, so both signals are
        // watched.
        QObject::connect(userService->ticketsList(), &QAbstractItemModel::modelReset, userService.get(), check);
        QObject::connect(userService->ticketsList(), &QAbstractItemModel::rowsInserted, userService.get(), check);
        for (auto signal : {&BillingService::userBalanceChanged, &BillingService::billingHistoryListChanged})
            QObject::connect(billingService.get(), signal, billingService.get(), check);
        for (auto signal :
             {&VpnService::privateVPNServersChanged, &VpnService::favouritesFreeVPNServersChanged,
              &VpnService::favouritesPremiumVPNServersChanged, &VpnService::favouritesPrivateVPNServersChanged})
            QObject::connect(vpnService.get(), signal, vpnService.get(), check);
    }

    // The order of these members matters, as each is initialized from the ones above it: options()
    // reads the address of the running sandbox, chain() needs the preferences, refresh and
    // recorder, and the services need the use cases. Moving one up would use members that do not
    // exist yet.
    SandboxProcess sandbox{{QStringLiteral("--http")}};
    TestPreferences local;
    QTemporaryDir cores;
    std::shared_ptr<RecordingPresenter> presenter = std::make_shared<RecordingPresenter>();
    std::shared_ptr<RequestRecorder> recorder = std::make_shared<RequestRecorder>();
    // One instance for the whole fixture; chain() hands it to each client's token interceptor. It
    // takes no interceptors itself, only the preferences and the options.
    std::shared_ptr<RefreshTokenRepositoryImpl> refresh =
        std::make_shared<RefreshTokenRepositoryImpl>(local.preferences, options());
    std::shared_ptr<AuthRemoteDataSource> authSource = std::make_shared<AuthRemoteDataSource>(
        std::make_shared<AuthApiService>(
            std::make_shared<AuthAppServerApiClient>(QList<std::shared_ptr<Interceptor>>{}, options())),
        local.preferences);
    std::shared_ptr<AuthRepositoryImpl> authRepository = std::make_shared<AuthRepositoryImpl>(authSource);
    std::shared_ptr<UserRepositoryImpl> userRepository = std::make_shared<UserRepositoryImpl>(
        local.preferences,
        std::make_shared<UserRemoteDataSource>(
            std::make_shared<UserApiService>(std::make_shared<UserAppServerApiClient>(chain(), options())),
            local.preferences));
    std::shared_ptr<VPNRepositoryImpl> vpnRepository =
        std::make_shared<VPNRepositoryImpl>(std::make_shared<VPNRemoteDataSource>(
            std::make_shared<VPNApiService>(std::make_shared<VPNAppServerApiClient>(chain(), options()))));
    std::shared_ptr<UniversalBillingRepository> billingRepository = std::make_shared<UniversalBillingRepositoryImpl>(
        std::make_shared<UniversalBillingRemoteDataSource>(std::make_shared<UniversalBillingRemoteService>(
            std::make_shared<UniversalBillingApiClient>(chain(), options()))));
    // Designated initializers have to follow the declaration order of AppUseCases. A use case left
    // out here would still compile and leave a null pointer, which shows only when a service calls
    // it.
    std::shared_ptr<AppUseCases> useCases = std::make_shared<AppUseCases>(AppUseCases{
        .fetchAutoConnectUseCase = std::make_shared<FetchAutoConnectUseCase>(userRepository),
        .fetchKillSwitchUseCase = std::make_shared<FetchKillSwitchUseCase>(userRepository),
        .fetchLastConnectedServerUseCase = std::make_shared<FetchLastConnectedServerUseCase>(userRepository),
        .fetchLastSelectedServerUseCase = std::make_shared<FetchLastSelectedServerUseCase>(userRepository),
        .fetchLastSelectedUseCase = std::make_shared<FetchLastSelectedUseCase>(userRepository),
        .fetchRecommendedUseCase = std::make_shared<FetchRecommendedUseCase>(userRepository),
        .saveAutoConnectUseCase = std::make_shared<SaveAutoConnectUseCase>(userRepository),
        .saveKillSwitchUseCase = std::make_shared<SaveKillSwitchUseCase>(userRepository),
        .saveLastConnectedServerUseCase = std::make_shared<SaveLastConnectedServerUseCase>(userRepository),
        .saveLastSelectedServerUseCase = std::make_shared<SaveLastSelectedServerUseCase>(userRepository),
        .saveLastSelectedUseCase = std::make_shared<SaveLastSelectedUseCase>(userRepository),
        .saveRecommendedUseCase = std::make_shared<SaveRecommendedUseCase>(userRepository),
        .fetchUserUseCase = std::make_shared<FetchUserUseCase>(userRepository),
        .fetchPersonalInfoUseCase = std::make_shared<FetchPersonalInfoUseCase>(userRepository),
        .fetchActiveUserPlan = std::make_shared<FetchActiveUserPlan>(userRepository),
        .fetchCouponsListUseCase = std::make_shared<FetchCouponsListUseCase>(userRepository),
        .setCouponUseCase = std::make_shared<SetCouponUseCase>(userRepository),
        .deleteAccountUseCase = std::make_shared<DeleteAccountUseCase>(userRepository),
        .recoveryPasswordUseCase = std::make_shared<RecoveryPasswordUseCase>(userRepository),
        .setVpnConfigUseCase = std::make_shared<SetVpnConfigUseCase>(vpnRepository),
        .fetchHealthcheckUseCase = std::make_shared<FetchHealthcheckUseCase>(vpnRepository),
        .fetchConnectionCountUseCase = std::make_shared<FetchConnectionCountUseCase>(vpnRepository),
        .fetchVpnServersUseCase = std::make_shared<FetchVpnServersUseCase>(vpnRepository),
        .setFavouritesServerUseCase = std::make_shared<SetFavouritesServerUseCase>(vpnRepository),
        .fetchTicketsUseCase = std::make_shared<FetchTicketsUseCase>(userRepository),
        .fetchTicketDetailUseCase = std::make_shared<FetchTicketDetailUseCase>(userRepository),
        .createTicketUseCase = std::make_shared<CreateTicketUseCase>(userRepository),
        .fetchTicketMessagesUseCase = std::make_shared<FetchTicketMessagesUseCase>(userRepository),
        .sendMessageToTicketUseCase = std::make_shared<SendMessageToTicketUseCase>(userRepository),
    });
    std::shared_ptr<UserService> userService =
        std::make_shared<UserService>(useCases, std::make_shared<FetchIsAuthUseCase>(authRepository),
                                      std::make_shared<RequestLogoutUseCase>(authRepository));
    // The core folder is a temporary directory, removed with the fixture, and the hooks are left
    // at their empty values.
    std::shared_ptr<VpnService> vpnService = std::make_shared<VpnService>(useCases, VpnService::Options{
                                                                                        .coreFolder = cores.path(),
                                                                                        .askFirstConnect = {},
                                                                                        .notify = {},
                                                                                        .health = {},
                                                                                    });
    std::shared_ptr<BillingService> billingService = std::make_shared<BillingService>(BillingService::UseCases{
        .fetchUserBalance = std::make_shared<FetchUserBalanceUseCase>(billingRepository),
        .fetchPaymentUrl = std::make_shared<FetchPaymentUrlUseCase>(billingRepository),
        .fetchPaymentStatus = std::make_shared<FetchPaymentStatusUseCase>(billingRepository),
        .fetchPaymentOptions = std::make_shared<FetchPaymentOptionsUseCase>(billingRepository),
        .fetchBillingInfo = std::make_shared<FetchBillingInfoUseCase>(billingRepository),
        .checkCoupon = std::make_shared<CheckCouponUseCase>(billingRepository),
        .fetchPlans = std::make_shared<FetchPlansUseCase>(billingRepository),
        .setNewPlan = std::make_shared<SetNewPlanUseCase>(billingRepository),
    });
    std::unique_ptr<UserStore> userStore = std::make_unique<UserStore>(userService, std::shared_ptr<MainService>(),
                                                                       NavigationService::instance(), vpnService);
    // Held by a unique_ptr so that a test can end the store before the billing service it was
    // handed.
    std::unique_ptr<BillingStore> billingStore = std::make_unique<BillingStore>(
        billingService, std::shared_ptr<MainService>(), userService, NavigationService::instance());
    VpnStore vpnStore{vpnService, userService, {}};
    const QString ticketName = QStringLiteral("Only the first account's ticket");
    QStringList seen;
    // Set by a test once the next account has signed in. From then on firstAccountShown() skips
    // the server selection and the payment options, which the next account may fill with values of
    // its own.
    bool signedInAgain = false;
};

// First fills each value that firstAccountShown() looks for, then signs out in the middle of a
// second, slowed load and lets the next account sign in while those answers are still due. Filling
// comes first because an empty result afterwards proves something only if the same checks found
// the values before.
TEST_F(AccountBoundaryTest, ASignOutWithLoadsUnderWayLeavesNothingOfTheAccountToTheNext) {
    ASSERT_TRUE(signIn(first, firstPassword));
    // Kept with its "Bearer " prefix, so that it can be compared with the whole authorization
    // header of the recorded requests.
    const QByteArray firstToken = "Bearer " + accessToken().toUtf8();
    startAreaLoads();
    ASSERT_TRUE(waitUntil([&] { return areaLoaded(); }, std::chrono::seconds(20)));
    // Noted now because the sign-out resets the current user; the bodies sent later are checked
    // against it.
    const qint64 firstId = userService->currentUser().id;
    // Has to stop the test when it fails, as the next statement takes first() of this list.
    ASSERT_NE(vpnService->privateVPNServers().size(), 0);
    ASSERT_TRUE(await(vpnService->setFavouriteServer(true, vpnService->privateVPNServers().first(), ServerType::vip)));
    // The sandbox's own data has no part in this check: the ticket is created here, under a name
    // that firstAccountShown() can recognize.
    ASSERT_TRUE(await(userService->setTicket(TicketQueries::ticketBody(ticketName, QStringLiteral("Hello"), 1, 1))));
    // A top-up on its way: an invoice search typed, an amount, a payment option chosen and its search running.
    billingStore->setHistorySearchText(QStringLiteral("30"));
    billingStore->setRefillAmountText(QStringLiteral("10"));
    billingStore->openSelectPaymentOptional();
    billingStore->setPaymentOptionSearchText(QStringLiteral("u"));
    // Starts the search as typing in the view would, and is not waited for: "option search" in the
    // list below needs it to be still running.
    billingStore->handlePaymentsOptionSearch(QStringLiteral("u"));
    // Everything the checks look for is on screen for the first account.
    ASSERT_EQ(firstAccountShown(),
              (QStringList{"e-mail", "plan", "balance", "invoice", "invoice", "ticket", "ticket row", "private node",
                           "favourite", "selected server", "search text", "option search", "payment option"}));

    // The area loads again on a slow backend; the user signs out while every answer is still on its way.
    const int slow = 1200;
    // The sign-in path is left out on purpose. The next account can therefore sign in at once,
    // while the first account's answers are held back for 1200 ms.
    Json delays = Json::object();
    for (const char* path : {"/account/own", "/support", "/user/info", "/promo", "/subscription/active",
                             "/network_node", "/balance/own", "/billing", "/billing/options", "/subscriptions/all"})
        delays[path] = slow;
    setFaults({{"delays", delays}});
    startAreaLoads();
    await(userStore->logoutAsync());
    EXPECT_EQ(router().location(), "/auth");
    // Checked before the next sign-in, while signedInAgain is still false, so the server selection
    // and the payment options are covered too.
    EXPECT_EQ(firstAccountShown(), QStringList()) << "the sign-out resets every value at once";
    // Watching starts only after the sign-out. The services reset one after another, so a signal
    // sent during it could still find values of a service whose turn had not come, and they would
    // be noted as having returned.
    watchFirstAccount();
    // A map without an id passes as well, because an invalid QVariant converts to 0.
    EXPECT_TRUE(billingStore->vipPlanMap().value("id").toLongLong() == 0);

    // The next account signs in before the first one's answers arrive, and presses "+" for a partner code before
    // its own account has loaded.
    ASSERT_TRUE(signIn(next, nextPassword));
    signedInAgain = true;
    // Requests before this index belonged to the first account and rightly carried its token; only
    // those from here on are checked.
    const qsizetype sentFromHere = recorder->sent.size();
    startAreaLoads();
    // The spy has to exist before the call. The user's load has just been launched and its answer
    // is delayed, so the coupon request meets an account that is not known yet and has to answer
    // with the message alone.
    QSignalSpy snackBars{&NavigationService::instance(), &NavigationService::snackBarRequested};
    await(userStore->setCouponAsync());
    ASSERT_EQ(snackBars.size(), 1);
    EXPECT_EQ(snackBars.takeFirst().at(0).toString(), "Your account is still loading. Please try again in a moment.");
    ASSERT_TRUE(waitUntil([&] { return areaLoaded(); }, std::chrono::seconds(20)));
    // A condition that stays false makes the wait handle events for the full 300 ms; its result is
    // of no interest.
    waitUntil([] { return false; }, std::chrono::milliseconds(300)); // any answer still due has come

    qWarning() << "DEBUG" << billingStore->paymentOptions().size() << billingStore->paymentOptionsList()->rowCount()
               << billingStore->selectedPaymentOption().name;
    // This covers the whole time since the sign-out, the next check only the final state. Both are
    // needed: a value that does not announce its change is found only by the second.
    EXPECT_EQ(seen, QStringList()) << "the first account's values came back after its sign-out";
    EXPECT_EQ(firstAccountShown(), QStringList());
    EXPECT_EQ(userService->currentUser().username, next);
    EXPECT_EQ(userStore->currentUser().value("username"), next);
    EXPECT_EQ(userService->activeUserPlan(), UserPlanModel()) << "an account without a plan shows none";
    EXPECT_FALSE(userService->isErrorInitUser()) << "no plan is an answer, not a failure";
    EXPECT_TRUE(billingService->billingHistoryList().isEmpty());
    EXPECT_EQ(billingService->userBalance().amount, 0);
    EXPECT_TRUE(vpnService->privateVPNServers().isEmpty());
    EXPECT_FALSE(vpnService->freeVPNServers().isEmpty()) << "the next account's own load arrived";
    for (qsizetype i = sentFromHere; i < recorder->sent.size(); ++i) {
        const auto& sent = recorder->sent[i];
        // Names the request in the failure message, since the loop would otherwise not tell which
        // one was wrong.
        SCOPED_TRACE((sent.method + ' ' + sent.path.toUtf8()).toStdString());
        EXPECT_NE(sent.authorization, firstToken) << "a request went out with the signed-out account's token";
        if (sent.body.is_object() && sent.body.contains("user_id")) {
            EXPECT_NE(sent.body["user_id"], firstId) << "the signed-out account's id was sent";
        }
    }
    // Loads dropped by the sign-out have to end silently; a dialog about them would appear to the
    // next account.
    EXPECT_TRUE(presenter->titles.isEmpty()) << presenter->titles.join(", ").toStdString();
}

// Follows a request whose token is refused: the client renews the token by signing in with the
// stored credentials and would then send the request again. The sign-out falls between the
// renewal's request and its answer.
TEST_F(AccountBoundaryTest, ARenewalAnsweredAfterTheSignOutStoresNoTokenAndResendsNothing) {
    ASSERT_TRUE(signIn(first, firstPassword));
    await(local.preferences->saveAccessToken(QStringLiteral("stale"))); // the backend answers 401
    // Set after signIn(), so that only the renewal's sign-in is held back, for 1500 ms, which
    // leaves time to sign out.
    setFaults({{"delays", {{"/auth/login", 1500}}}});
    std::optional<Outcome<UserDetailModel>> answer;
    // The lambda needs a name: its captures live in the closure and not in the coroutine's frame,
    // so a temporary would be gone when the coroutine resumes. The optional stays empty until the
    // answer has come, which the wait below relies on.
    const auto load = [&]() -> QCoro::Task<> { answer = co_await useCases->fetchUserUseCase->execute(); };
    launch(load());
    // The renewal's sign-in is on its way when the user signs out.
    ASSERT_TRUE(waitUntil([&] { return sandbox.count("POST /api/auth/login") == 2; }));
    await(userService->logout());
    EXPECT_FALSE(userService->isAuth());
    ASSERT_TRUE(waitUntil([&] { return answer.has_value(); }));
    EXPECT_FALSE(answer->isSuccess());
    EXPECT_EQ(answer->error().kind(), RemoteExceptionKind::cancellation) << "nobody's failure to show";
    EXPECT_EQ(accessToken(), QString()) << "the renewal signed the account in again";
    // The one request counted is the one answered with 401; a resend would make it two.
    EXPECT_EQ(sandbox.count("GET /api/account/own"), 1) << "the request was sent again after the sign-out";
    EXPECT_FALSE(await(std::make_shared<FetchIsAuthUseCase>(authRepository)->execute()))
        << "the next start would sign the old account in";
    EXPECT_EQ(local.preferences->username().value_or(QString()), first) << "the e-mail stays for the next sign-in";
}

TEST_F(AccountBoundaryTest, AnAccountWhosePlanEndsShowsNoPlan) {
    ASSERT_TRUE(signIn(first, firstPassword));
    await(userService->fetchActivePlan());
    // Makes sure there is a plan to lose, as the checks below would also pass if none had ever
    // been loaded.
    ASSERT_EQ(userService->activeUserPlan().type, 2);
    ASSERT_FALSE(userService->isUserPlanFree());
    setFaults(
        {{"respond",
          {{"/subscription/active",
            {{"status", 404},
             {"body", {{"_status", "ERR"}, {"_error", {{"code", 404}, {"message", "error.no_active_plan"}}}}}}}}}});
    // This answer must not raise: an exception would leave await() and fail the test. The service
    // has to tell a 404 that says there is no active plan from a real failure such as the 503
    // below.
    await(userService->fetchActivePlan());
    EXPECT_EQ(userService->activeUserPlan(), UserPlanModel()) << "the plan that ended is still shown";
    EXPECT_TRUE(userService->isUserPlanFree());
    // Any other failure keeps what was shown and is raised.
    setFaults({{"force_status", {{"/subscription/active", 503}}}});
    bool raised = false;
    // A coroutine is used so that the exception arrives at the co_await and can be caught there.
    // Only std::runtime_error is expected; a RemoteException derives directly from std::exception
    // and would not be caught here.
    runAsync([&]() -> QCoro::Task<> {
        try {
            co_await userService->fetchActivePlan();
        } catch (const std::runtime_error&) {
            raised = true;
        }
    });
    EXPECT_TRUE(raised);
}

// Goes through three cases in turn: an account that is not activated, a sign-out while a request
// to connect is pending, and an activated account. One spy counts the status changes through all
// of them, so its count has to stay at 0 up to the last step.
TEST_F(AccountBoundaryTest, AnAutomaticConnectionWaitsForTheAccountAndNeverStartsForOneNotActivated) {
    ASSERT_TRUE(signIn(next, nextPassword));
    // Its e-mail is not confirmed (any more): the backend says so in the account record.
    sandboxCall(RestMethod::post, QStringLiteral("/__sandbox/account"),
                {{"username", next.toStdString()}, {"approved", false}});
    // This first load only serves to obtain a server, whose stored text then becomes the last
    // connection.
    await(vpnService->initDataMainFlow());
    ASSERT_FALSE(vpnService->freeVPNServers().isEmpty());
    // Automatic connection on, to the server of the last connection: the VPN load asks to connect at once.
    const QString lastConnected = vpnService->freeVPNServers().first().toStoredText();
    await(local.preferences->saveBool(SettingsPrefKey::isAutoConnect, true));
    await(local.preferences->saveSettingsString(SettingsPrefKey::lastConnectedServer, lastConnected));
    QSignalSpy attempts{vpnService.get(), &VpnService::vpnStatusChanged};
    await(vpnService->initDataMainFlow()); // the VPN load ends before the account's
    EXPECT_TRUE(vpnService->autoConnectRequested()) << "the request waits for the account";
    EXPECT_EQ(attempts.size(), 0) << "connected before the account was known";
    QSignalSpy alerts{&NavigationService::instance(), &NavigationService::alertDialogRequested};
    // Brings the account record, with approved set to false. Only now can the pending request be
    // decided, and it has to be dropped with an alert instead of a connection.
    await(userService->init());
    EXPECT_FALSE(vpnService->autoConnectRequested()) << "the request is settled once the account has loaded";
    EXPECT_EQ(attempts.size(), 0) << "an account that is not activated started a tunnel";
    EXPECT_EQ(alerts.size(), 1) << "the account-not-activated alert";

    // A request of an account that signs out before its record comes is never taken for the next one.
    sandboxCall(RestMethod::post, QStringLiteral("/__sandbox/account"),
                {{"username", next.toStdString()}, {"approved", true}});
    // The request is set by hand here; what matters is that the sign-out clears it, however it
    // came about.
    vpnService->setAutoConnectRequested(true);
    await(userService->logout());
    EXPECT_FALSE(vpnService->autoConnectRequested());

    // An activated account connects once its record has come.
    ASSERT_TRUE(signIn(next, nextPassword));
    // Both settings are written again, so this part does not depend on which of them a sign-out
    // leaves in place.
    await(local.preferences->saveBool(SettingsPrefKey::isAutoConnect, true));
    await(local.preferences->saveSettingsString(SettingsPrefKey::lastConnectedServer, lastConnected));
    await(vpnService->initDataMainFlow());
    ASSERT_TRUE(vpnService->autoConnectRequested());
    EXPECT_EQ(attempts.size(), 0);
    await(userService->init());
    EXPECT_FALSE(vpnService->autoConnectRequested());
    // Only a change is asked for, not a number, since one attempt may pass through several states.
    EXPECT_GT(attempts.size(), 0) << "an activated account did not connect automatically";
    // Ends the connection attempt before the fixture takes its services and the core folder down.
    await(vpnService->disconnectRequest());
}

TEST_F(AccountBoundaryTest, TheBillingServiceMayEndWhileItsLoadsAreOnTheirWay) {
    ASSERT_TRUE(signIn(first, firstPassword));
    setFaults({{"delay_ms", 400}});
    bool ended = false;
    const auto load = [&ended](std::shared_ptr<BillingService> service) -> QCoro::Task<> {
        // A QCoro task starts running when it is created, so the requests are out before the
        // service is released in the next line. The service is a parameter and thus lives in the
        // coroutine's frame, where reset() can drop it.
        QCoro::Task<> loading = service->init();
        service.reset(); // the registry's reset at shutdown: the service ends here
        // The load still has to finish after its service has gone; if it hung, ended would stay
        // false and the wait below would fail.
        co_await std::move(loading);
        ended = true;
    };
    // The store was handed the service too, so it goes first. The exchange below then empties the
    // fixture's own pointer, which leaves the coroutine with the reference whose release ends the
    // service.
    billingStore.reset();
    launch(load(std::exchange(billingService, nullptr)));
    // The answers come to a service that has gone: nothing of it is touched (the address sanitizer sees it).
    EXPECT_TRUE(waitUntil([&] { return ended; }, std::chrono::seconds(10)));
}

// A sign-out that comes while the renewed token is being written: the platform's protection is asked for the key
// on the way, and the user signs out right then.
struct SigningOutProtection : DataProtection {
    std::optional<QByteArray> protect(const QByteArray& secret) override { return real->protect(secret); }
    std::optional<QByteArray> unprotect(const QByteArray& wrapped) override {
        // Counts each unwrapping and signs out just before the chosen one. Session::advance()
        // sends changed() before it returns, so the services have already dropped the account when
        // the key is handed over and the write goes on.
        if (++unwraps == signOutAt)
            Session::advance();
        return real->unprotect(wrapped);
    }
    // Has to be set before the first use, as both methods pass their work on to it without a
    // check.
    std::shared_ptr<DataProtection> real;
    int unwraps = 0;
    // 0 means no sign-out, because the count is already 1 at the first comparison.
    int signOutAt = 0;
};

TEST_F(AccountBoundaryTest, ASignOutWhileTheRenewedTokenIsWrittenStoresNoToken) {
    QTemporaryDir folder;
    // The test has its own protection, key and preferences file, so that the unwrappings counted
    // are those of this test's calls alone.
    const auto protection = std::make_shared<SigningOutProtection>();
    protection->real = DataProtection::createDefault(folder.filePath(QStringLiteral("key")));
    const auto preferences = std::make_shared<AppPreferences>(
        await(PreferenceStore::open(folder.filePath(QStringLiteral("preferences.json")))), protection);
    await(preferences->saveUsername(first));
    await(preferences->savePassword(firstPassword));
    const auto renewal = std::make_shared<RefreshTokenRepositoryImpl>(preferences, options());
    // A run without a sign-out comes first. It shows that the credentials and the sandbox work, so
    // the missing token further down can only be due to the sign-out.
    ASSERT_TRUE(await(renewal->refreshToken()).has_value()) << "a renewal signs in";
    ASSERT_FALSE(await(preferences->accessToken()).isEmpty());
    await(preferences->clearCurrentUserData());
    // The password is stored again because the renewal signs in with it; the user name is not, as
    // clearing the account's data keeps it.
    await(preferences->savePassword(firstPassword));

    // Counted from the present value, because the calls above have unwrapped the key as well. With
    // unwraps at 5, signOutAt becomes 7: the sixth unwrapping reads the password and the seventh
    // comes with the token's write.
    protection->signOutAt = protection->unwraps + 2; // the password's read, then the token's write
    EXPECT_FALSE(await(renewal->refreshToken()).has_value()) << "a token for an account that has gone";
    // Has to come before the token is read below, since that read may unwrap the key again and
    // move the count. Equality also shows that nothing was unwrapped after the sign-out.
    EXPECT_EQ(protection->unwraps, protection->signOutAt) << "the sign-out did not come during the write";
    EXPECT_TRUE(await(preferences->accessToken()).isEmpty()) << "the renewal signed the account in again";
}

} // namespace

TEST_F(AccountBoundaryTest, TheAreaLoadsDoNotWaitForEachOther) {
    ASSERT_TRUE(signIn(first, firstPassword));
    // Every answer is held back: a load that waits for another's answer has not even been asked for meanwhile.
    setFaults({{"delay_ms", 1500}});
    // The sandbox counts from its start, so the numbers so far are kept and only the difference is
    // judged.
    const int lists = sandbox.count("GET /api/network_node"), balances = sandbox.count("GET /api/balance/own"),
              plans = sandbox.count("GET /api/subscriptions/all");
    // The server list is asked for three times, once per kind of server. With 4 requests before,
    // the condition holds at 7.
    const auto asked = [&] {
        return sandbox.count("GET /api/network_node") - lists == 3 &&
               sandbox.count("GET /api/balance/own") > balances && sandbox.count("GET /api/subscriptions/all") > plans;
    };
    launch(vpnService->initDataMainFlow());
    launch(billingService->init());
    // The second condition ends the wait as soon as a server list arrives. Loads that wait for one
    // another then fail at the next check instead of running into the time limit.
    ASSERT_TRUE(waitUntil([&] { return asked() || !vpnService->freeVPNServers().isEmpty(); }));
    // The currency is used to see whether the balance has come, because an amount of 0 could also
    // be a real answer.
    EXPECT_TRUE(vpnService->freeVPNServers().isEmpty() && billingService->userBalance().currency.isEmpty())
        << "the three server lists, the balance and the plans were not all asked for before the first answer";
    ASSERT_TRUE(waitUntil([&] { return !vpnService->isLoadingInitData() && billingService->isInitBilling(); }));
    EXPECT_FALSE(vpnService->isErrorInitData());
    EXPECT_FALSE(vpnService->privateVPNServers().isEmpty());

    // The first failure fails the load; the lists that came are shown.
    setFaults({{"force_status", {{"/network_node", 503}}}});
    // The load reports its failure through a flag and not by an exception, so await() returns
    // normally. The loading flag has to fall as well, or the area would seem to load without end.
    await(vpnService->initDataMainFlow());
    EXPECT_TRUE(vpnService->isErrorInitData());
    EXPECT_FALSE(vpnService->isLoadingInitData());
}
