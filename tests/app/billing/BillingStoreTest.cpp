// The billing service and store over the real HTTP stack against the sandbox backend, with the real request
// handler and navigation service; the browser is a recording opener.
#include "BillingStore.h"
#include "AccessTokenInterceptor.h"
#include "AuthRemoteDataSource.h"
#include "AuthRepositoryImpl.h"
#include "BillingFeatureModule.h"
#include "BillingHook.h"
#include "BillingQueries.h"
#include "BillingService.h"
#include "BillingTexts.h"
#include "CheckCouponUseCase.h"
#include "EnvConstants.h"
#include "FetchBillingInfoUseCase.h"
#include "FetchPaymentOptionsUseCase.h"
#include "FetchPaymentStatusUseCase.h"
#include "FetchPaymentUrlUseCase.h"
#include "FetchPlansUseCase.h"
#include "FetchUserBalanceUseCase.h"
#include "MainService.h"
#include "MainStore.h"
#include "NavigationService.h"
#include "ServiceLocator.h"
#include "SetNewPlanUseCase.h"
#include "TextHelpers.h"
#include "Translations.h"
#include "UniversalBillingRepositoryImpl.h"
#include "UrlLauncher.h"
#include "UserRepositoryImpl.h"
#include "UserService.h"

#include "PaymentPage.h"
#include "RecordingPresenter.h"
#include "SandboxProcess.h"
#include "TestPreferences.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <ctime>

// Exercises the billing text helpers and static rules on plain values, then drives a BillingStore
// through loading, coupons, top-ups, plan purchases and searches. The fixture signs in first, and
// each step after that goes from the store through service, use case and repository to a sandbox
// backend over HTTP. Tests steer that backend by posting faults to it, and judge the result by
// store state, router location, opened URLs, snack bars and counted requests. The router,
// launcher, presenter and service locator outlive a test, so they are set up, cleared or reset
// around it. PrintTo stands outside the unnamed namespace so that gtest finds it by
// argument-dependent lookup and prints a QString as text.
static void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace {

TEST(BillingTextTest, NumbersAreWrittenAsTheScreensAndTheBackendExpect) {
    // A whole number keeps one decimal, so 5 becomes 5.0, while 22.49 keeps its own digits without
    // padding or rounding.
    const struct {
        double value;
        const char* text;
    } reals[] = {{5, "5.0"}, {12.5, "12.5"}, {3.5, "3.5"}, {0, "0.0"}, {0.1, "0.1"}, {22.49, "22.49"}, {-4, "-4.0"}};
    for (const auto& c : reals)
        EXPECT_EQ(text::realText(c.value), c.text) << c.value;

    // The result is what remains after the discount, with two decimals: 25 less 10 percent is
    // 22.50, and half of 9.99 is 4.995, written 5.00. An empty text means there is nothing to
    // show, which covers 0 percent, 100 percent and a zero amount.
    const struct {
        double percent;
        double amount;
        const char* text;
    } discounted[] = {{10, 25, "22.50"}, {10, 3.5, "3.15"}, {0, 25, ""},
                      {100, 25, ""},     {10, 0, ""},       {50, 9.99, "5.00"}};
    for (const auto& c : discounted)
        EXPECT_EQ(text::calculationResultAmount(c.percent, c.amount), c.text) << c.percent << " " << c.amount;

    EXPECT_EQ(text::moneyText(text::currencySign("EUR"), 15.01), "€15.01");
    // A currency without a sign here, such as USD, leaves the bare number rather than putting the
    // code in front.
    EXPECT_EQ(text::moneyText(text::currencySign("USD"), 3), "3.00");
    // The Cyrillic letter takes two bytes in UTF-8, so this case would break if the first byte
    // were capitalised instead of the first character.
    EXPECT_EQ(text::capitalizeFirstLetter("вип"), "Вип");
    EXPECT_EQ(text::capitalizeFirstLetter("a"), "A");
    EXPECT_EQ(text::capitalizeFirstLetter(""), "");
}

TEST(BillingTextTest, TheScreensWriteAmountsAndTimesInTheirFormats) {
    // The invoice format differs from the comma format only for whole values: 12 is written 12,
    // but 12.5 is written 12,50. The edge rows pin rounding (0.005 gives 0,01), large values
    // without exponent or grouping (1e12), and not-a-number shown as zero.
    const struct {
        double value;
        const char* comma;
        const char* point;
        const char* invoice;
    } amounts[] = {{12.5, "12,50", "12.50", "12,50"},
                   {12, "12,00", "12.00", "12"},
                   {0, "0,00", "0.00", "0"},
                   {0.005, "0,01", "0.01", "0,01"},
                   {1234.567, "1234,57", "1234.57", "1234,57"},
                   {-3.5, "-3,50", "-3.50", "-3,50"},
                   {1e12, "1000000000000,00", "1000000000000.00", "1000000000000"},
                   {std::nan(""), "0,00", "0.00", "0"}};
    for (const auto& c : amounts) {
        EXPECT_EQ(billing_text::commaDecimals(c.value), c.comma) << c.value;
        EXPECT_EQ(billing_text::pointDecimals(c.value), c.point) << c.value;
        EXPECT_EQ(billing_text::invoicePrice(c.value), c.invoice) << c.value;
    }

    // The refill header: what the amount field holds, and the discounted value a coupon gives.
    const struct {
        const char* field;
        double percent;
        const char* amount;
        const char* discounted;
    } header[] = {{"25", 10, "25.00", "22,50"}, {"25", 0, "25.00", ""}, {"", 10, "0.00", ""},
                  {"0", 10, "0.00", ""},        {"7.0", 0, "7.00", ""}, {"abc", 10, "0.00", ""}};
    // A field that is empty or not a number counts as zero: abc gives the amount 0.00 and no
    // discounted text. The two texts use different separators, so 25 with a 10 percent coupon
    // shows 25.00 beside 22,50.
    for (const auto& c : header) {
        EXPECT_EQ(billing_text::refillAmount(QString::fromUtf8(c.field)), c.amount) << c.field;
        EXPECT_EQ(billing_text::discountedAmount(c.percent, QString::fromUtf8(c.field)), c.discounted) << c.field;
    }
}

TEST(BillingTextTest, InvoiceTimesAreShownInLocalTime) {
    // A null array means the variable was not set at all, which differs from set but empty; the
    // restore at the end depends on that difference.
    const QByteArray zone = qgetenv("TZ");
    qputenv("TZ", "Europe/Moscow"); // UTC+3 all year
    // The C library picks up the changed variable through this call; without it the conversions
    // could go on using the zone read earlier.
    tzset();
    // 21:30 UTC plus three hours is 00:30 on the next day, so the date has to move too. 08:05 at
    // +02:00 is 06:05 UTC and so 09:05 here. Fractions of a second and the HTTP date form are
    // accepted, and text that is no date gives an empty result.
    const struct {
        const char* iso;
        const char* shown;
    } times[] = {
        {"2026-12-01T21:30:00Z", "02.12.2026 00:30"},          {"2026-12-01T21:30:00.123Z", "02.12.2026 00:30"},
        {"2026-06-15T08:05:00+02:00", "15.06.2026 09:05"},     {"", ""},
        {"Tue, 01 Dec 2026 10:00:00 GMT", "01.12.2026 13:00"}, {"yesterday", ""}};
    for (const auto& c : times)
        EXPECT_EQ(billing_text::invoiceTime(QString::fromUtf8(c.iso)), c.shown) << c.iso;
    // The checks above are EXPECT, which does not leave the function, so a failed row still
    // reaches this restore and later tests keep the machine's own zone.
    if (zone.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", zone);
    tzset();
}

TEST(BillingTextTest, TheTopUpBodyCarriesTheAmountAsTheCouponAndTheFieldMakeIt) {
    // The refused coupon carries 10 percent on purpose: its rows show that the percentage counts
    // only when the coupon was accepted.
    const CheckCouponModel none;
    const CheckCouponModel tenPercent{true, 10, {}};
    const CheckCouponModel refused{false, 10, QStringLiteral("expired")};
    // The expected JSON type is part of each case. An accepted coupon turns the amount into a
    // two-decimal string, 22.50 for 25. Without one it stays a number whose kind follows the
    // field's text: 25 is an integer, 4.0 a real, and an empty field the real 0.0.
    const struct {
        const char* amount;
        CheckCouponModel coupon;
        RecordJson expected;
    } cases[] = {{"25", tenPercent, "22.50"}, {"25", none, 25},   {"25", refused, 25},
                 {"3.5", none, 3.5},          {"4.0", none, 4.0}, {"", none, 0.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        const RecordJson body = BillingStore::topUpBody(QString::fromUtf8(c.amount), c.coupon, "Crypto", "USDT");
        EXPECT_EQ(body["amount"], c.expected);
        // JSON equality treats 25 and 25.0 as the same number, so the comparison above cannot tell
        // them apart and the type needs its own check.
        EXPECT_EQ(body["amount"].type(), c.expected.type()) << "a whole amount is a whole number, not a real";
    }
    // Comparing the serialised text also pins the key order and the constant fields. The option
    // name goes in twice, as payment_system and to_currency, and once more joined to the method
    // with a bar.
    EXPECT_EQ(BillingStore::topUpBody("25", none, "Crypto", "USDT").dump(),
              R"({"amount":25,"pay_method":"Crypto","payment_system":"USDT","to_currency":"USDT",)"
              R"("selected_option":"Crypto|USDT","pay_from_balance":false,"currency":"EUR","user_terms":true,)"
              R"("privacy_policy":true})");
}

TEST(BillingTextTest, InvoicesAreFoundByBalanceIdOrPriceAndVipPlansComeByDuration) {
    const auto invoice = [](qint64 balanceId, double price) {
        BillingInfoModel made;
        made.balanceId = balanceId;
        made.price = price;
        return made;
    };
    // Searching for 5 finds 50 by its balance id and 15.0 and 2.25 by price; 12.0 with id 7 has no
    // 5 in either and drops out. The order of the list is kept.
    const QList<BillingInfoModel> invoices{invoice(50, 1), invoice(7, 15.0), invoice(7, 12.0), invoice(7, 2.25)};
    EXPECT_EQ(BillingService::filterInvoices(invoices, "5"), (QList{invoices[0], invoices[1], invoices[3]}));
    EXPECT_EQ(BillingService::filterInvoices(invoices, "12.0"), QList{invoices[2]}) << "a price is written 12.0";
    EXPECT_EQ(BillingService::filterInvoices(invoices, ""), invoices);

    const auto plan = [](const char* product, qint64 duration) {
        SubDurationModel made;
        made.productId = QString::fromLatin1(product);
        made.duration = duration;
        return made;
    };
    // The product id decides the group: vip_12m and pro_year share the duration 12 yet part ways.
    // The VIP plans arrive out of order here, so the check below proves the sort by duration,
    // while the others, free included, are not sorted.
    const auto [vip, premium] = BillingService::splitPlans(
        {plan("vip_12m", 12), plan("pro_year", 12), plan("vip_1m", 1), plan("free", 0), plan("vip_6m", 6)});
    EXPECT_EQ(vip, (QList{plan("vip_1m", 1), plan("vip_6m", 6), plan("vip_12m", 12)}));
    EXPECT_EQ(premium, (QList{plan("pro_year", 12), plan("free", 0)})) << "in the answer's order";
}

TEST(BillingTextTest, OnlyWebPaymentPagesAreOpened) {
    // The scheme's letter case makes no difference, and https alone is not enough: an address
    // without a host is refused. The expected value for plain http comes from the build's flavour,
    // so the same table holds in both.
    const struct {
        const char* url;
        bool allowed;
    } cases[] = {{"https://pay.example/i/1", true},
                 {"HTTPS://pay.example/", true},
                 // Plain http only for the sandbox's pages in the develop flavour; never in a production build.
                 {"http://127.0.0.1:8080/pay", EnvConstants::isDevelop()},
                 {"http://pay.example/", EnvConstants::isDevelop()},
                 {"javascript:alert(1)", false},
                 {"file:///etc/passwd", false},
                 {"ftp://pay.example/", false},
                 {"https:///nohost", false},
                 {"", false}};
    for (const auto& c : cases)
        EXPECT_EQ(BillingStore::isPaymentUrlAllowed(QUrl(QString::fromLatin1(c.url))), c.allowed) << c.url;
}

const QString demo = QStringLiteral("demo@vexil.test");

// The main area's routes the store navigates to; set once per process, as the application does.
Router& router() {
    // The lambda runs on the first call only, so the tests in a process share one router and its
    // current location. That is why SetUp goes back to /balance before each test.
    static Router* router = [] {
        auto* made = new Router(&NavigationService::instance());
        // The routes share one placeholder address because the tests look at the location, not at
        // a loaded page.
        for (const char* path : {"/balance", "/select_payment_system", "/select_option", "/payment_url"})
            made->addRoute(QString::fromLatin1(path), QUrl(QStringLiteral("qrc:/nothing.qml")));
        NavigationService::instance().setRouter(made);
        return made;
    }();
    return *router;
}

// Wires the real chain from store to HTTP client around a sandbox process of its own. gtest builds
// a new fixture for each test, so request counts, faults and balances do not carry over. The
// members initialise in declaration order and are destroyed in reverse: the sandbox has to come
// before what reads its address, and the store after the services it uses.
class BillingStoreTest : public ::testing::Test {
protected:
    // The sign-in comes last and must succeed before a test body runs: it works on the same
    // preferences from which the other clients' token interceptor reads. A failed ASSERT here
    // makes gtest skip the body but still run TearDown.
    void SetUp() override {
        NetworkRequestHandler::setPresenter(presenter);
        router().go(QStringLiteral("/balance"), QVariant());
        // The opener reports success without starting a browser, so the store goes on as if the
        // page had opened and the test can inspect the URL.
        UrlLauncher::instance().setOpener([this](const QUrl& url) {
            opened << url;
            return true;
        });
        const auto signedIn = await(authSource->login(demo, QStringLiteral("Demo-Password-1")));
        ASSERT_TRUE(signedIn.isSuccess() && signedIn.value());
    }
    // The launcher and the request handler outlive the fixture. The opener captures this, so
    // leaving it installed would let a later call write into a destroyed object.
    void TearDown() override {
        UrlLauncher::instance().setOpener({});
        NetworkRequestHandler::setPresenter(nullptr);
    }
    // Member initialisers below call this while the fixture is still being built, which works only
    // because sandbox is declared ahead of them.
    HttpClient::Options options() const {
        return {QUrl(sandbox.base()), std::chrono::seconds(20), std::chrono::seconds(20)};
    }
    // Talks to the backend through a client of its own, past the store and the service, so a test
    // can change or read backend state without altering what the store has cached. It sends the
    // signed-in user's token from the shared preferences.
    Json sandboxCall(RestMethod method, const QString& path, const Json& body = Json()) {
        RestApiClient client({std::make_shared<AccessTokenInterceptor>(local.preferences, [] { return QString(); })},
                             options());
        RequestOptions request;
        // A null body stands for a request without one, as in the GET calls; an empty array or
        // object would still be sent.
        if (!body.is_null())
            request.body = body;
        return await(client.request(method, path, std::move(request)));
    }

    // The backend answers every top-up with a created invoice whose action is `action`.
    void answerTopUpsWith(const char* action) {
        // The address is https, which isPaymentUrlAllowed accepts in either flavour. Tests using
        // this answer therefore need no develop build, and the action alone decides whether the
        // browser opens.
        const Json answer = {{"action", action},
                             {"invoice_id", 1},
                             {"invoice_uuid", "00000000-0000-0000-0000-000000000000"},
                             {"payment_url", "https://pay.example.test/x"},
                             {"status", "created"}};
        // Faults are keyed by the path as the client requests it, without the /api prefix that
        // appears in the counted request lines.
        sandboxCall(RestMethod::post, QStringLiteral("/__sandbox/faults"),
                    {{"respond", {{"/payment/fund_balance", {{"status", 200}, {"body", answer}}}}}});
    }

    // The top-up flow as the screens drive it, up to the payment page opened in the browser.
    void topUpToPaymentPage(const QString& amount, const QString& coupon) {
        // The order matters: opening the flow selects the amount step, and the move to the option
        // step needs a non-zero amount already in place. An ASSERT that fails in this helper
        // returns from the helper only, so the calling test continues and has to check the outcome
        // itself.
        store.openReplenish();
        ASSERT_EQ(router().location(), "/select_payment_system");
        store.setRefillAmountText(amount);
        if (!coupon.isEmpty()) {
            store.setCouponText(coupon);
            // The coupon is awaited before moving on because an accepted one changes the amount
            // that the payment request will carry.
            await(store.checkCouponAsync());
        }
        store.openSelectPaymentOptional();
        ASSERT_EQ(router().location(), "/select_option");
        await(store.fetchPaymentUrlAsync());
    }
    // Takes the newest message off the spy, so a message already checked cannot satisfy the next
    // check. With nothing recorded it returns an empty text.
    QString lastSnackBar() { return snackBars.isEmpty() ? QString() : snackBars.takeLast().at(0).toString(); }

    // Plain http is what makes the sandbox's payment pages depend on the build flavour; tests that
    // pay through the store on such a page skip outside develop.
    SandboxProcess sandbox{{QStringLiteral("--http")}};
    TestPreferences local;
    std::shared_ptr<RecordingPresenter> presenter = std::make_shared<RecordingPresenter>();
    QList<QUrl> opened;
    // The login client gets no interceptors, since there is no token to send before signing in.
    std::shared_ptr<AuthRemoteDataSource> authSource = std::make_shared<AuthRemoteDataSource>(
        std::make_shared<AuthApiService>(
            std::make_shared<AuthAppServerApiClient>(QList<std::shared_ptr<Interceptor>>{}, options())),
        local.preferences);
    std::shared_ptr<AuthRepositoryImpl> authRepository = std::make_shared<AuthRepositoryImpl>(authSource);
    // Shared by the billing and user clients, so both read the token from the same preferences and
    // ask in English.
    QList<std::shared_ptr<Interceptor>> interceptors{
        std::make_shared<AccessTokenInterceptor>(local.preferences, [] { return QStringLiteral("en"); })};
    std::shared_ptr<UniversalBillingRepository> repository = std::make_shared<UniversalBillingRepositoryImpl>(
        std::make_shared<UniversalBillingRemoteDataSource>(std::make_shared<UniversalBillingRemoteService>(
            std::make_shared<UniversalBillingApiClient>(interceptors, options()))));
    std::shared_ptr<UserRepositoryImpl> userRepository = std::make_shared<UserRepositoryImpl>(
        local.preferences,
        std::make_shared<UserRemoteDataSource>(
            std::make_shared<UserApiService>(std::make_shared<UserAppServerApiClient>(interceptors, options())),
            local.preferences));
    // Only the active-plan use case is supplied, which the plan purchase test relies on. A test
    // that reaches another use case of this service has to add it here.
    std::shared_ptr<UserService> userService = std::make_shared<UserService>(
        std::make_shared<AppUseCases>(
            AppUseCases{.fetchActiveUserPlan = std::make_shared<FetchActiveUserPlan>(userRepository)}),
        std::make_shared<FetchIsAuthUseCase>(authRepository), std::make_shared<RequestLogoutUseCase>(authRepository));
    std::shared_ptr<MainService> mainService =
        std::make_shared<MainService>(std::make_shared<FetchIsAuthUseCase>(authRepository));
    std::shared_ptr<BillingService> service = std::make_shared<BillingService>(BillingService::UseCases{
        .fetchUserBalance = std::make_shared<FetchUserBalanceUseCase>(repository),
        .fetchPaymentUrl = std::make_shared<FetchPaymentUrlUseCase>(repository),
        .fetchPaymentStatus = std::make_shared<FetchPaymentStatusUseCase>(repository),
        .fetchPaymentOptions = std::make_shared<FetchPaymentOptionsUseCase>(repository),
        .fetchBillingInfo = std::make_shared<FetchBillingInfoUseCase>(repository),
        .checkCoupon = std::make_shared<CheckCouponUseCase>(repository),
        .fetchPlans = std::make_shared<FetchPlansUseCase>(repository),
        .setNewPlan = std::make_shared<SetNewPlanUseCase>(repository),
    });
    BillingStore store{service, mainService, userService, NavigationService::instance()};
    // The signal belongs to a process-wide service, and the spy is created with the fixture, so it
    // holds the messages of the current test only.
    QSignalSpy snackBars{&NavigationService::instance(), &NavigationService::snackBarRequested};
};

TEST_F(BillingStoreTest, TheLoadFillsEverythingAndChoosesTheFirstSystemAndVipPlan) {
    QSignalSpy loading(&store, &BillingStore::isLoadingBillingChanged);
    await(store.initAsync());
    EXPECT_TRUE(store.isInitBilling());
    EXPECT_FALSE(store.isLoadingBilling());
    EXPECT_EQ(loading.size(), 2) << "on at the start, off at the end";
    EXPECT_EQ(store.userBalance().value("currency"), "EUR");
    EXPECT_EQ(store.userBalance().value("amount"), 0.0);
    ASSERT_EQ(store.billingHistoryList()->count(), 1) << "the seeded paid invoice";
    EXPECT_EQ(store.billingHistoryList()->get(0).value("price"), 10.0);
    ASSERT_EQ(store.paymentSystemList()->count(), 2);
    EXPECT_EQ(store.selectedPaymentSystem().name, "Card");
    // Choosing a system also chooses its first option, so after the load the user has a complete
    // pair without touching anything.
    EXPECT_EQ(store.selectedPaymentOption(), service->paymentSystemList()[0].options.value(0));
    QStringList vip, premium;
    for (const auto& plan : service->vipPlansList())
        vip << plan.productId;
    for (const auto& plan : service->premiumPlansList())
        premium << plan.productId;
    EXPECT_EQ(vip, (QStringList{"vip_1m", "vip_6m", "vip_12m"}));
    EXPECT_EQ(premium, (QStringList{"free", "pro_month", "pro_year"}));
    // The first VIP plan is the shortest one, because the list is sorted by duration before the
    // choice is made.
    EXPECT_EQ(store.vipPlan().productId, "vip_1m");
    EXPECT_TRUE(presenter->titles.isEmpty());

    // The balance beside the personal menu reads the registered store.
    auto& locator = ServiceLocator::instance();
    locator.reset();
    const BillingStoreHook hook(locator);
    EXPECT_EQ(hook.balanceText(), "") << "no store yet";
    // The store is a fixture member, so the registry gets a pointer whose deleter does nothing; an
    // ordinary one would destroy the store a second time. The reset below drops this entry before
    // the fixture goes away.
    locator.registerSingleton<BillingStore>(std::shared_ptr<BillingStore>(&store, [](BillingStore*) {}));
    EXPECT_TRUE(hook.isBalanceAvailable());
    EXPECT_EQ(hook.balanceText(), "€0.00");
    locator.reset();
}

TEST_F(BillingStoreTest, AnUnreadableAnswerLeavesThatValueAndNeverKeepsTheLoadGoing) {
    // The first load runs without faults so that there are good values to keep; the faults set
    // afterwards hit only the second load.
    await(store.initAsync());
    sandboxCall(RestMethod::post, QStringLiteral("/__sandbox/faults"),
                {{"malformed", Json::array({"/balance/own", "/billing/options", "/subscriptions/all"})}});
    const QVariantMap balance = store.userBalance();
    await(store.initAsync());
    EXPECT_FALSE(store.isLoadingBilling());
    EXPECT_TRUE(store.isInitBilling());
    EXPECT_EQ(store.userBalance(), balance);
    EXPECT_EQ(store.paymentSystemList()->count(), 2);
    EXPECT_EQ(service->vipPlansList().size(), 3);
    EXPECT_FALSE(presenter->titles.isEmpty()) << "the handler told the user";
}

TEST_F(BillingStoreTest, ACouponTopUpIsPaidOnThePageAndTheCheckAfterItShowsPaidAndTheNewBalance) {
    if (!EnvConstants::isDevelop())
        GTEST_SKIP() << "pays on the sandbox's plain-http payment page, which only the develop flavour opens";
    await(store.initAsync());
    store.selectPaymentSystem(1); // Crypto
    // Switching the system replaces the option too: the new system's first option is chosen, not
    // the one left from Card.
    EXPECT_EQ(store.selectedPaymentOption().name, "USDT");
    topUpToPaymentPage(QStringLiteral("25"), QStringLiteral("SAVE10"));
    EXPECT_EQ(store.appliedCoupon(), "SAVE10");
    EXPECT_EQ(store.couponText(), "") << "the field is emptied";
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(opened[0].toString().startsWith(sandbox.root() + "/__sandbox/pay/"))
        << opened[0].toString().toStdString();
    EXPECT_EQ(router().location(), "/payment_url");
    // Opening the page starts the checking state at once. It lasts through the visit to the
    // browser and ends only when the invoice has been asked about.
    EXPECT_TRUE(store.isCheckingPayment());
    EXPECT_FALSE(store.isLoadingRefill());

    ASSERT_EQ(pressOnPaymentPage(opened[0], QStringLiteral("Pay")), 200);
    // Counted before leaving the page, because the leaving triggers the check. The arrow ends the
    // path in the pattern, so requests to longer paths such as /api/billing/options are not
    // counted.
    const int checks = sandbox.count("GET /api/billing ->");
    // Going back from the payment step is the signal that the user has returned, and the store
    // then asks for the invoice's state by itself.
    NavigationService::instance().pop();
    ASSERT_TRUE(waitUntil([&] { return !store.isCheckingPayment(); }));
    EXPECT_EQ(store.statePayment(), StateInvoicePayment::paid);
    EXPECT_EQ(sandbox.count("GET /api/billing ->") - checks, 1) << "one invoice-state request, no polling";

    // Returning to the balance screen clears the payment state and reads balance and invoices
    // again: 25 less 10 percent adds 22.50, and the new invoice joins the seeded one.
    await(store.openMainBalanceScreenAsync());
    EXPECT_EQ(store.statePayment(), std::nullopt);
    EXPECT_EQ(router().location(), "/balance");
    EXPECT_EQ(store.userBalance().value("amount"), 22.5) << "the invoice was made for the discounted amount";
    EXPECT_EQ(store.billingHistoryList()->count(), 2);
}

TEST_F(BillingStoreTest, AnAmountOfZeroGoesNowhereAndAFailedTopUpOrCouponSaysSo) {
    await(store.initAsync());
    store.openReplenish();
    // The number decides, not the text: 00 and an empty field are stopped just like 0.
    for (const char* amount : {"0", "00", ""}) {
        store.setRefillAmountText(QString::fromLatin1(amount));
        store.openSelectPaymentOptional();
        EXPECT_EQ(router().location(), "/select_payment_system") << amount;
    }
    // The loop left the field empty, and losing focus writes the zero back so that the field shows
    // a number again.
    store.refillAmountFocusLost();
    EXPECT_EQ(store.refillAmountText(), "0");

    // A coupon the backend turns down and a request that fails are told apart. This one is
    // answered and gives Invalid coupon; the forced 500 below gives a different message and keeps
    // the typed text.
    store.setCouponText(QStringLiteral("NOPE"));
    await(store.checkCouponAsync());
    EXPECT_EQ(lastSnackBar(), "Invalid coupon");
    EXPECT_EQ(store.appliedCoupon(), "");

    sandboxCall(RestMethod::post, QStringLiteral("/__sandbox/faults"),
                {{"force_status", {{"/promocodes/verify", 500}, {"/payment/fund_balance", 500}}}});
    // In Russian, as the user sees them.
    QQmlEngine engine;
    Translations translations(&engine);
    translations.apply(LanguageFlags::russia);
    store.setCouponText(QStringLiteral("SAVE10"));
    await(store.checkCouponAsync());
    EXPECT_EQ(lastSnackBar(),
              "Произошла ошибка при проверке купона! Проверьте подключение к сети и повторите попытку позже");
    EXPECT_EQ(store.couponText(), "SAVE10") << "kept for another try";
    store.setRefillAmountText(QStringLiteral("5"));
    await(store.fetchPaymentUrlAsync());
    EXPECT_EQ(lastSnackBar(), "Произошла ошибка при оплате. Попробуйте позже! ");
    // Other tests compare English messages, so the language is put back before this one ends.
    translations.apply(LanguageFlags::english);
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_FALSE(store.isLoadingRefill());

    // Leaving the amount step clears the whole top-up.
    NavigationService::instance().pop();
    EXPECT_EQ(store.refillAmountText(), "0");
    EXPECT_EQ(store.couponText(), "");
}

TEST_F(BillingStoreTest, ThePlainHttpPaymentPageOpensInTheDevelopFlavourOnly) {
    await(store.initAsync());
    topUpToPaymentPage(QStringLiteral("5"), QString());
    // Guards the premise of the test: over https the page would open in either flavour and the
    // rest would prove nothing.
    ASSERT_TRUE(sandbox.base().startsWith(QStringLiteral("http://")));
    if (EnvConstants::isDevelop()) {
        ASSERT_EQ(opened.size(), 1);
        EXPECT_EQ(router().location(), "/payment_url");
        return;
    }
    // A production build hands no plain-http page to the browser, and tells the user the top-up failed.
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(lastSnackBar(), "An error occurred while refill. Please try again later.");
    // The refused page leaves the user on the option step with both flags down, so the top-up can
    // be tried again.
    EXPECT_EQ(router().location(), "/select_option");
    EXPECT_FALSE(store.isCheckingPayment());
    EXPECT_FALSE(store.isLoadingRefill());
}

TEST_F(BillingStoreTest, AnInvoiceCheckThatFindsNothingLeavesNoStateAndNoOverlay) {
    if (!EnvConstants::isDevelop())
        GTEST_SKIP() << "pays on the sandbox's plain-http payment page, which only the develop flavour opens";
    await(store.initAsync());
    topUpToPaymentPage(QStringLiteral("5"), QString());
    ASSERT_TRUE(store.isCheckingPayment());
    // Set only after the top-up, so the initial load and the invoice creation get real answers and
    // just the check after the return sees an empty list.
    sandboxCall(RestMethod::post, QStringLiteral("/__sandbox/faults"),
                {{"respond", {{"/billing", {{"status", 200}, {"body", Json::array()}}}}}});
    NavigationService::instance().pop();
    ASSERT_TRUE(waitUntil([&] { return !store.isCheckingPayment(); }));
    EXPECT_EQ(store.statePayment(), std::nullopt);
}

TEST_F(BillingStoreTest, APlanAboveTheBalanceAsksForTheMissingAmountAndAnAffordableOneIsBought) {
    if (!EnvConstants::isDevelop())
        GTEST_SKIP() << "pays on the sandbox's plain-http payment page, which only the develop flavour opens";
    await(store.initAsync());
    // Returns a copy of the plan. An unknown product gives a default model, which the price
    // assertion below catches before it is used.
    const auto planOf = [&](const char* product) {
        for (const auto& plan : service->premiumPlansList() + service->vipPlansList())
            if (plan.productId == QLatin1String(product))
                return plan;
        return SubDurationModel();
    };
    const SubDurationModel pro = planOf("pro_month");
    ASSERT_EQ(pro.price, 9.99);
    const int purchases = sandbox.count("POST /api/billing/use_credit");
    await(store.setNewPlanAsync(pro));
    // The balance is 0, so the whole price of 9.99 is missing. The store finds this out from the
    // balance it holds and stops before the request.
    EXPECT_DOUBLE_EQ(store.fewBalanceAmount(), 9.99);
    EXPECT_EQ(sandbox.count("POST /api/billing/use_credit"), purchases) << "nothing is sent";

    // The missing amount is topped up as a fixed amount.
    store.openReplenish(store.fewBalanceAmount());
    // Opening the flow with an amount fills the field, locks it against edits and clears the
    // missing amount, so the prompt for it does not stay up.
    EXPECT_EQ(store.refillAmountText(), "9.99");
    EXPECT_EQ(store.fewBalanceAmount(), 0.0);
    store.setRefillAmountText(QStringLiteral("1")); // no field for a fixed amount
    EXPECT_EQ(store.refillAmountText(), "9.99");
    store.openSelectPaymentOptional();
    await(store.fetchPaymentUrlAsync());
    ASSERT_EQ(opened.size(), 1);
    ASSERT_EQ(pressOnPaymentPage(opened[0], QStringLiteral("Pay")), 200);
    await(store.openMainBalanceScreenAsync());
    ASSERT_EQ(store.userBalance().value("amount"), 9.99);

    // The balance now equals the price exactly, which must count as enough: 9.99 against 9.99
    // leaves nothing missing.
    await(store.setNewPlanAsync(pro));
    EXPECT_EQ(lastSnackBar(), "Tariff successfully changed!");
    EXPECT_EQ(userService->activeUserPlan().type, 2);
    EXPECT_EQ(store.userBalance().value("amount"), 0.0) << "read again after the purchase";
    EXPECT_FALSE(store.isBuyingPlan());

    // Asking a third time shows that the purchase refreshed the balance used for the comparison;
    // with the old 9.99 the plan would be bought again.
    await(store.setNewPlanAsync(pro));
    EXPECT_DOUBLE_EQ(store.fewBalanceAmount(), 9.99) << "the next check knows the spent balance";
}

TEST_F(BillingStoreTest, APurchaseOrTopUpPressedAgainWhileTheFirstWaitsIsSentOnce) {
    // An affordable balance, and a purchase that waits for its answer.
    Json balance = sandboxCall(RestMethod::get, QStringLiteral("/balance/own"));
    // Only the two amounts of a real answer are changed, so the rest keeps the shape the client
    // expects.
    balance["amount"] = 100.0;
    balance["amount_available"] = 100.0;
    // The delay of 800 ms holds the first purchase open long enough for the second press to meet
    // it. Without it the first could finish early and the test would pass or fail by timing.
    sandboxCall(RestMethod::post, QStringLiteral("/__sandbox/faults"),
                {{"respond", {{"/balance/own", {{"status", 200}, {"body", balance}}}}},
                 {"delays", {{"/billing/use_credit", 800}}}});
    await(store.initAsync());
    ASSERT_EQ(service->userBalance().amount, 100.0);
    ASSERT_FALSE(service->premiumPlansList().isEmpty());
    const qint64 planId = service->premiumPlansList().first().id;
    const int purchases = sandbox.count("POST /api/billing/use_credit");
    // This variant returns without waiting, so the buying flag must already be up when it comes
    // back; that flag is what turns the second call away.
    store.setNewPlan(planId);
    ASSERT_TRUE(store.isBuyingPlan());
    store.setNewPlan(planId);
    QTRY_VERIFY_WITH_TIMEOUT(!store.isBuyingPlan(), 10000);
    // A second request that was merely held back would arrive after the first ended, so the count
    // is taken a little later.
    QTest::qWait(300);
    EXPECT_EQ(sandbox.count("POST /api/billing/use_credit"), purchases + 1);

    // While a paid invoice is checked, a new top-up asks for no second invoice.
    answerTopUpsWith("redirect");
    topUpToPaymentPage(QStringLiteral("5"), QString());
    ASSERT_TRUE(store.isCheckingPayment());
    const int invoices = sandbox.count("POST /api/payment/fund_balance");
    // The page counts as open until the user goes back, and in that state the call ends without a
    // request or a second browser window.
    await(store.fetchPaymentUrlAsync());
    EXPECT_EQ(sandbox.count("POST /api/payment/fund_balance"), invoices);
    EXPECT_EQ(opened.size(), 1);
    NavigationService::instance().pop();
    QTRY_VERIFY_WITH_TIMEOUT(!store.isCheckingPayment(), 10000);
}

TEST_F(BillingStoreTest, MoneyIsComparedInWholeCents) {
    await(store.initAsync());
    ASSERT_EQ(service->userBalance().amount, 0.0);
    SubDurationModel plan;
    plan.price = 1.1; // × 3 is 3.3000000000000003 in doubles
    // The price is per unit of duration, so the plan costs 1.1 × 3 and, with a balance of 0, all
    // of it is missing.
    plan.duration = 3;
    plan.typE = 2;
    await(store.setNewPlanAsync(plan));
    // Compared with EXPECT_EQ on purpose: EXPECT_DOUBLE_EQ tolerates tiny differences and would
    // accept 3.3000000000000003 as well.
    EXPECT_EQ(store.fewBalanceAmount(), 3.3);
    store.openReplenish(store.fewBalanceAmount());
    EXPECT_EQ(store.refillAmountText(), "3.3") << "the fixed amount the backend is asked for";
    NavigationService::instance().pop();
}

TEST_F(BillingStoreTest, ATopUpLeftWhileItsRequestWaitsOpensNoPaymentPage) {
    await(store.initAsync());
    const int requests = sandbox.count("POST /api/payment/fund_balance");
    store.openReplenish();
    store.setRefillAmountText(QStringLiteral("5"));
    store.openSelectPaymentOptional();
    ASSERT_EQ(router().location(), "/select_option");
    // The variants that do not wait are used here, so the test can leave the flow while both calls
    // are still pausing.
    store.fetchPaymentUrl();
    store.setCouponText(QStringLiteral("SAVE10"));
    store.checkCoupon();
    // Back out of both steps during the second's pause before the requests.
    NavigationService::instance().pop();
    // The first pop leaves the option step and this one the amount step, which ends the top-up and
    // drops both pending calls.
    NavigationService::instance().pop();
    ASSERT_EQ(router().location(), "/balance");
    // Longer than the one-second pause, so a request that had survived the way back would have
    // been sent and counted by now.
    QTest::qWait(1500);
    EXPECT_EQ(sandbox.count("POST /api/payment/fund_balance"), requests);
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(router().location(), "/balance");
    EXPECT_EQ(store.appliedCoupon(), "");
    EXPECT_FALSE(store.isLoadingRefill());
}

TEST_F(BillingStoreTest, AnAnswerWithoutAnActionShowsThePaymentViewButOpensNoBrowser) {
    await(store.initAsync());
    answerTopUpsWith("");
    topUpToPaymentPage(QStringLiteral("5"), QString());
    EXPECT_EQ(router().location(), "/payment_url");
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_FALSE(store.isCheckingPayment());
    // No page was opened, so going back has nothing to check. The short wait after the pop gives
    // an unwanted request time to show up in the count.
    const int checks = sandbox.count("GET /api/billing ->");
    NavigationService::instance().pop();
    QTest::qWait(300);
    EXPECT_EQ(sandbox.count("GET /api/billing ->"), checks) << "no invoice to check";
    EXPECT_EQ(store.statePayment(), std::nullopt);
}

TEST_F(BillingStoreTest, EachEntryIntoTheMainAreaRegistersAFreshStoreWhoseBalanceTheMenuShows) {
    auto& locator = ServiceLocator::instance();
    locator.reset();
    locator.registerSingleton<BillingService>(service);
    locator.registerSingleton<MainService>(mainService);
    const auto mainStore =
        std::make_shared<MainStore>(mainService, NavigationService::instance(), std::vector<MainStore::InitStep>{});
    locator.registerSingleton<MainStore>(mainStore);
    locator.registerSingleton<BillingHook>(std::make_shared<BillingStoreHook>(locator));
    // The hook looks the store up when asked, so it can be registered first and gives an empty
    // text until a store exists.
    EXPECT_EQ(mainStore->extraText(SettingsMenuItems::balance), "");

    // Held weakly so that the test does not keep the store alive itself; otherwise the expiry
    // check further down could never succeed.
    std::weak_ptr<BillingStore> first = BillingFeatureModule::provideStore();
    EXPECT_EQ(locator.find<BillingStore>(), first.lock());
    ASSERT_TRUE(waitUntil([&] { return service->isInitBilling(); })) << "its load was started";
    EXPECT_EQ(mainStore->extraText(SettingsMenuItems::balance), "€0.00");

    // Paid elsewhere; the next entry loads again and the menu follows.
    const Json body = {{"amount", 12.5},
                       {"pay_method", "Card"},
                       {"payment_system", "EUR"},
                       {"to_currency", "EUR"},
                       {"selected_option", "Card|EUR"},
                       {"pay_from_balance", false},
                       {"currency", "EUR"},
                       {"user_terms", true},
                       {"privacy_policy", true}};
    const Json topUp = sandboxCall(RestMethod::post, QStringLiteral("/payment/fund_balance"), body);
    // The page is pressed directly rather than through the store and the launcher, so the store
    // knows nothing of this payment and the test runs in either flavour.
    ASSERT_EQ(pressOnPaymentPage(QUrl(QString::fromStdString(topUp["payment_url"].get<std::string>())),
                                 QStringLiteral("Pay")),
              200);
    // Registering the new store replaces the old one, which is destroyed with its last reference.
    // The service is shared by both, so the menu can show the old balance until the new load ends,
    // and the check below polls.
    const auto second = BillingFeatureModule::provideStore();
    EXPECT_TRUE(first.expired()) << "the registry held the only reference to the old store";
    EXPECT_EQ(locator.find<BillingStore>(), second);
    EXPECT_TRUE(waitUntil([&] { return mainStore->extraText(SettingsMenuItems::balance) == u"€12.50"; }))
        << mainStore->extraText(SettingsMenuItems::balance).toStdString();
    locator.reset();
}

TEST_F(BillingStoreTest, SearchesRunOnceASecondAfterTheLastChange) {
    await(store.initAsync());
    const int loads = sandbox.count("GET /api/billing ->");
    // Each change restarts the one-second wait. Had the earlier texts been searched, more than one
    // request would be counted, and 1 or 10 could have matched the seeded invoice with its price
    // of 10.0.
    for (const char* typed : {"1", "10", "99"}) {
        store.setHistorySearchText(QString::fromLatin1(typed));
        store.handleBillingHistorySearch(QString::fromLatin1(typed));
    }
    EXPECT_TRUE(store.isSearchingHistory());
    ASSERT_TRUE(waitUntil([&] { return !store.isSearchingHistory(); }));
    EXPECT_EQ(sandbox.count("GET /api/billing ->") - loads, 1);
    EXPECT_EQ(store.billingHistoryList()->count(), 0) << "searched for the last text only: 99 is in no invoice";

    store.selectPaymentSystem(1); // Crypto: USDT, BTC, …
    // Fills the visible option list from the system just chosen; its size is kept only for the
    // failure message.
    store.updatePaymentsOptions();
    const int all = store.paymentOptionsList()->count();
    // The first text would match BTC, so finding USDT alone shows that the last text was the one
    // applied.
    for (const char* typed : {"b", "us"}) {
        store.setPaymentOptionSearchText(QString::fromLatin1(typed));
        store.handlePaymentsOptionSearch(QString::fromLatin1(typed));
    }
    ASSERT_TRUE(waitUntil([&] { return !store.isSearchingPaymentOptions(); }));
    ASSERT_EQ(store.paymentOptionsList()->count(), 1) << "of " << all;
    EXPECT_EQ(store.paymentOptionsList()->get(0).value("name"), "USDT") << "letter case does not count";
}

TEST_F(BillingStoreTest, TheMainAreaQmlGetsTheRegisteredStoreWithoutOwningIt) {
    auto& locator = ServiceLocator::instance();
    locator.reset();
    const char* source = R"(
        import QtQuick
        import Vexil.App
        QtObject {
            property BillingStore store: BillingFeatureModule.provideMainAreaStore()
            property int systems: store ? store.paymentSystemList.count : -1
            property string selected: store ? store.selectedPaymentSystem.name : ""
        })";
    // The pass without billing runs first, on an empty registry. Registering BillingService is the
    // only difference between the two, so it decides whether QML gets a store or null.
    for (const bool withBilling : {false, true}) {
        SCOPED_TRACE(withBilling);
        if (withBilling)
            locator.registerSingleton<BillingService>(service);
        QQmlEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/"));
        QQmlComponent component(&engine);
        component.setData(source, QUrl(QStringLiteral("qrc:/billing-store-test.qml")));
        std::unique_ptr<QObject> root(component.create());
        ASSERT_TRUE(root) << component.errorString().toStdString();
        if (!withBilling) {
            EXPECT_EQ(root->property("systems").toInt(), -1) << "an area without billing has no store";
            continue;
        }
        ASSERT_TRUE(waitUntil([&] { return root->property("selected").toString() == u"Card"; }))
            << "the first payment system is chosen when the load ends";
        EXPECT_EQ(root->property("systems").toInt(), 2);
        // A QPointer turns null when its object is deleted, so the test can ask afterwards whether
        // the store survived without touching freed memory.
        const QPointer<BillingStore> shown = root->property("store").value<BillingStore*>();
        // The order makes the check strict: the QML root goes first so that nothing there refers
        // to the store, then the collector runs, then the deferred deletions it may have posted. A
        // store owned by the engine would be gone after this.
        root.reset();
        engine.collectGarbage();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_TRUE(shown) << "the registry owns the store, not the engine";
        EXPECT_EQ(locator.find<BillingStore>().get(), shown.data());
    }
    locator.reset();
}

} // namespace
