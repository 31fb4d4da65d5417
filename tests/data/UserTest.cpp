// The account below the screens and the store of the signed-in area: the real HTTP stack against the sandbox
// backend, the real preference store, the real request handler and navigation service.
#include "AccessTokenInterceptor.h"
#include "AuthRemoteDataSource.h"
#include "AuthRepositoryImpl.h"
#include "Launch.h"
#include "MainService.h"
#include "NavigationService.h"
#include "ServiceLocator.h"
#include "Translations.h"
#include "UserRepositoryImpl.h"
#include "UserService.h"
#include "UserStore.h"

#include "RecordingPresenter.h"
#include "SandboxProcess.h"
#include "TestPreferences.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// signIn() logs in with this name and the password below, so the sandbox must know the pair when
// it starts. setApproved() and the table of refused password changes repeat the values as
// literals: a change here has to be made there too.
const QString demo = QStringLiteral("demo@vexil.test");
const QString demoPassword = QStringLiteral("Demo-Password-1");

TEST(UserRecordsTest, AbsentMembersTakeTheirOwnDefaults) {
    const auto user = record::fromJson<UserDetailData>(RecordJson::parse(R"({"_id": 7, "username": "a@b.c"})"));
    // The same-named counter has two defaults: -1 in the user record and 0 in the plan record
    // checked further down. Giving both records one shared default would break one of these two
    // expectations.
    EXPECT_EQ(user.numberOfVpnConnects, -1) << "unknown, not none";
    const UserDetailModel model = UserDetailDataMapper::toModel(user);
    // The mapper treats the two absent plan members differently: a missing last plan becomes a
    // default UserPlanModel, while missing active plans stay an empty optional. Code that reads
    // lastPlan after a load relies on the first half of this.
    ASSERT_TRUE(model.lastPlan.has_value()) << "a plan with every field at its default";
    EXPECT_EQ(*model.lastPlan, UserPlanModel());
    EXPECT_FALSE(model.activePlans.has_value());
    EXPECT_EQ(record::fromJson<UserPlanData>(RecordJson::parse(R"({"_id": 1})")).numberOfVpnConnects, 0);

    // Written back with the same keys in the same order, and read again as the same record.
    const auto full = record::fromJson<UserDetailData>(RecordJson::parse(
        R"({"_id": 7, "_last_plan": {"type_": 1, "plan": {"features": ["x"], "price": 4.5}}, "_active_plans": [],
            "invited_amount": 2.5})"));
    const RecordJson written = record::toJson(full);
    // Order is visible here because sorting by name would put "_active_plans" before "_created".
    // Finding "_created" first and "_active_plans" third shows that keys keep the order in which
    // the record writes them.
    EXPECT_EQ(written.begin().key(), "_created");
    EXPECT_EQ(std::next(written.begin(), 2).key(), "_active_plans");
    EXPECT_EQ(record::fromJson<UserDetailData>(written), full);
    // The price sits under "plan" inside "_last_plan" in the JSON and comes out under
    // activePlanDetails in the model, so this follows the nested record through both parsing and
    // mapping.
    EXPECT_EQ(UserDetailDataMapper::toModel(full).lastPlan->activePlanDetails.price, 4.5);
    // A member that is absent takes its default, but one that is present with the wrong type is an
    // error: the number 5 is not turned into the text "5".
    EXPECT_THROW(record::fromJson<UserDetailData>(RecordJson::parse(R"({"username": 5})")), RecordError);
}

TEST(UserRecordsTest, CountryIdAndCoordinatesAreReadFromNumbersOrTexts) {
    // Each member is raw JSON text, so the inner quotes decide between a number and a text. The id
    // drops the fraction towards zero: "-3.7" gives -3, where rounding down would give -4. 1e300
    // fits a double but not a qint64, so the coordinate keeps it while the id falls back to 0.
    // Texts that are no finite number, such as "nan" or "1e999", give 0 for both.
    const struct {
        const char* member;
        qint64 countryId;
        double coordinate;
    } cases[] = {
        {"12", 12, 12}, {"12.9", 12, 12.9},   {"\"12\"", 12, 12},  {"\"12.9\"", 12, 12.9}, {"\"-3.7\"", -3, -3.7},
        {"true", 0, 0}, {"\"twelve\"", 0, 0}, {"[12]", 0, 0},      {"{}", 0, 0},           {"\"\"", 0, 0},
        {"null", 0, 0}, {"\"nan\"", 0, 0},    {"\"1e999\"", 0, 0}, {"1e300", 0, 1e300},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.member);
        // One fragment is spliced into all three members, so a single row checks the integer rule
        // and the coordinate rule on identical input.
        const std::string json = std::string(R"({"country_id": )") + c.member + R"(, "latitude": )" + c.member +
                                 R"(, "longitude": )" + c.member + "}";
        const auto info = record::fromJson<PersonalInfoData>(RecordJson::parse(json));
        EXPECT_EQ(info.countryId, c.countryId);
        EXPECT_EQ(info.latitude, c.coordinate);
        EXPECT_EQ(info.longitude, c.coordinate);
    }
}

TEST(UserRecordsTest, NewPromoCodesAreFourteenLettersOrDigitsAndDiffer) {
    QSet<QString> codes;
    // Collects the distinct characters over all codes. Together with the membership check in the
    // loop, a final size of 62 means the whole alphabet was drawn from and nothing outside it.
    QSet<QChar> seen;
    for (int i = 0; i < 300; ++i) {
        const QString code = UserService::newCouponCode();
        ASSERT_EQ(code.size(), 14);
        for (const QChar c : code) {
            ASSERT_TRUE(UserService::couponAlphabet.contains(c)) << code.toStdString();
            seen.insert(c);
        }
        codes.insert(code);
    }
    // A set swallows duplicates, so any repeated code would leave fewer than 300 entries.
    EXPECT_EQ(codes.size(), 300);
    // 4200 draws miss one of 62 characters with a probability below 1e-28: every one of them can come up.
    EXPECT_EQ(seen.size(), 62);
}

// The main area's routes, for stores that navigate; set once per process, as the application does.
Router& router() {
    // The lambda runs on the first call and its result is reused afterwards. Every test therefore
    // shares one router, along with the location the previous test left behind, which is why
    // SetUp() goes back to /home.
    static Router* router = [] {
        auto* made = new Router(&NavigationService::instance());
        // These are the locations the tests move between. A store that navigates to a further path
        // needs it added here; the page address is a placeholder shared by all three.
        for (const char* path : {"/home", "/auth", "/recovery_password"})
            made->addRoute(QString::fromLatin1(path), QUrl(QStringLiteral("qrc:/nothing.qml")));
        // Stores navigate through the NavigationService singleton. Handing it this router makes
        // their moves visible in router().location().
        NavigationService::instance().setRouter(made);
        return made;
    }();
    return *router;
}

// Stands in for the root view: records the dialogs asked for; a test closes them as a button would.
struct DialogRecorder {
    // The id is what dialogClosed() needs to answer this particular dialog; the properties hold
    // the texts under "title" and "message".
    struct Dialog {
        int id;
        QVariantMap properties;
        bool barrierDismissible;
    };
    // The lambda captures this and the connection has no receiver object that would end it, so the
    // handle is kept and the destructor disconnects by hand.
    DialogRecorder() {
        connection = QObject::connect(&NavigationService::instance(), &NavigationService::alertDialogRequested,
                                      [this](int id, const QUrl&, const QVariantMap& properties, bool dismissible) {
                                          dialogs.append({id, properties, dismissible});
                                      });
    }
    ~DialogRecorder() {
        // Disconnecting comes first, so a dialog requested in response to a closing cannot append
        // to the list while the loop walks it. Entries stay in the list after a test closes them,
        // so such an id is reported closed a second time here.
        QObject::disconnect(connection);
        for (const Dialog& dialog : dialogs)
            NavigationService::instance().dialogClosed(dialog.id); // no dialog is left open for the next test
    }
    QList<Dialog> dialogs;
    QMetaObject::Connection connection;
};

// Wires the real layers by hand, from HTTP client to service. Members are initialised in the order
// they are declared, and later ones use earlier ones: options() needs the running sandbox, both
// data sources need the preferences, and the services need the repositories. Moving a member up
// past something it uses would read an object that does not exist yet. Destruction runs the other
// way, so the services go before the sandbox they talk to.
class UserTest : public ::testing::Test {
protected:
    // The presenter and the router outlive a single fixture, so both are set again for each test;
    // otherwise a test would begin wherever the last one navigated to.
    void SetUp() override {
        NetworkRequestHandler::setPresenter(presenter);
        router().go(QStringLiteral("/home"), QVariant());
    }
    // The handler keeps its presenter in static state. Clearing it stops the next test's setup
    // from starting with this fixture's presenter.
    void TearDown() override { NetworkRequestHandler::setPresenter(nullptr); }

    // Member initialisers below call this during construction, when sandbox and local are the
    // members already built. It may read sandbox but nothing declared after them.
    HttpClient::Options options() const {
        return {QUrl(sandbox.base()), std::chrono::seconds(20), std::chrono::seconds(20)};
    }
    // Talks to the data source directly, so UserService learns nothing of the login until init()
    // or another call. A refused login returns false instead of failing the test, which lets tests
    // assert both outcomes.
    bool signIn(const QString& password = demoPassword) {
        const auto outcome = await(authSource->login(demo, password));
        return outcome.isSuccess() && outcome.value();
    }
    // Loopback switches of the sandbox and requests of the signed-in account outside the client under test.
    Json sandboxCall(RestMethod method, const QString& path, const Json& body = Json()) {
        // A client is built for each call on the same preferences as the client under test, so the
        // request carries the token of whoever is signed in at that moment. Posting a promo code
        // for the user depends on this.
        RestApiClient client({std::make_shared<AccessTokenInterceptor>(local.preferences, [] { return QString(); })},
                             options());
        RequestOptions request;
        // A default-constructed Json is null and means a request without a body, which differs
        // from sending an empty object.
        if (!body.is_null())
            request.body = body;
        return await(client.request(method, path, std::move(request)));
    }
    void setApproved(bool approved) {
        sandboxCall(RestMethod::post, QStringLiteral("/__sandbox/account"),
                    {{"username", "demo@vexil.test"}, {"approved", approved}});
    }
    // The given faults replace the earlier ones instead of adding to them: moving the 503 to the
    // next path makes the previous path work again, and an empty object switches all faults off.
    void setFaults(const Json& faults) { sandboxCall(RestMethod::post, QStringLiteral("/__sandbox/faults"), faults); }
    // Counts over the whole life of this test's sandbox, so a test with several runs has to
    // compare differences. The text may stop early, as in "PATCH /api/account/" for any id, or
    // include the result, as in "-> 422".
    int requests(const char* line) { return sandbox.count(line); }
    // Built on request and owned by the test, so a test can destroy it while a request is running.
    // Each store made here shares the fixture's service and therefore its loaded data.
    std::unique_ptr<UserStore> store() {
        return std::make_unique<UserStore>(service, mainService, NavigationService::instance());
    }

    // GoogleTest builds a new fixture for each test, so each gets its own process: deleted
    // accounts, changed passwords and request counts do not carry over.
    SandboxProcess sandbox{{QStringLiteral("--http")}};
    TestPreferences local;
    std::shared_ptr<RecordingPresenter> presenter = std::make_shared<RecordingPresenter>();
    std::shared_ptr<AuthRemoteDataSource> authSource = std::make_shared<AuthRemoteDataSource>(
        std::make_shared<AuthApiService>(
            std::make_shared<AuthAppServerApiClient>(QList<std::shared_ptr<Interceptor>>{}, options())),
        local.preferences);
    std::shared_ptr<AuthRepositoryImpl> authRepository = std::make_shared<AuthRepositoryImpl>(authSource);
    // Shares local.preferences with authSource. That is the link between the two halves: the token
    // stored by a login is the one the interceptor reads for the user requests.
    std::shared_ptr<UserRepositoryImpl> repository = std::make_shared<UserRepositoryImpl>(
        local.preferences, std::make_shared<UserRemoteDataSource>(
                               std::make_shared<UserApiService>(std::make_shared<UserAppServerApiClient>(
                                   QList<std::shared_ptr<Interceptor>>{std::make_shared<AccessTokenInterceptor>(
                                       local.preferences, [] { return QStringLiteral("en"); })},
                                   options())),
                               local.preferences));
    // Designated initialisers have to follow the declaration order of AppUseCases, so a new use
    // case goes in at its matching place, not simply at the end.
    std::shared_ptr<UserService> service = std::make_shared<UserService>(
        std::make_shared<AppUseCases>(AppUseCases{
            .fetchUserUseCase = std::make_shared<FetchUserUseCase>(repository),
            .fetchPersonalInfoUseCase = std::make_shared<FetchPersonalInfoUseCase>(repository),
            .fetchActiveUserPlan = std::make_shared<FetchActiveUserPlan>(repository),
            .fetchCouponsListUseCase = std::make_shared<FetchCouponsListUseCase>(repository),
            .setCouponUseCase = std::make_shared<SetCouponUseCase>(repository),
            .deleteAccountUseCase = std::make_shared<DeleteAccountUseCase>(repository),
            .recoveryPasswordUseCase = std::make_shared<RecoveryPasswordUseCase>(repository),
        }),
        std::make_shared<FetchIsAuthUseCase>(authRepository), std::make_shared<RequestLogoutUseCase>(authRepository));
    std::shared_ptr<MainService> mainService =
        std::make_shared<MainService>(std::make_shared<FetchIsAuthUseCase>(authRepository));
    // Records snack bars from before the test body starts. Argument 0 is the text and argument 1
    // the kind. Tests remove what they check with takeFirst(), so a following size of 1 or 0
    // refers to the next step alone.
    QSignalSpy snackBars{&NavigationService::instance(), &NavigationService::snackBarRequested};
};

TEST_F(UserTest, TheDemoAccountLoadsWithItsPlanNetworkAndCodes) {
    ASSERT_TRUE(signIn());
    // The login bypassed the service, so these are its starting values: already loading, a
    // placeholder address and no last plan at all. The plan becomes present through the mapper
    // during init().
    EXPECT_TRUE(service->isLoadingInitUser());
    EXPECT_EQ(service->personalInfo().ip, "0.0.0.0");
    EXPECT_FALSE(service->currentUser().lastPlan.has_value());
    await(service->init());
    EXPECT_FALSE(service->isLoadingInitUser());
    EXPECT_FALSE(service->isErrorInitUser());
    EXPECT_TRUE(service->isAuth());

    const UserDetailModel& user = service->currentUser();
    EXPECT_GT(user.id, 0);
    EXPECT_EQ(user.username, demo);
    EXPECT_EQ(user.inviteLink, "DEMO2026");
    EXPECT_EQ(user.numberOfVpnConnects, 3);
    EXPECT_TRUE(service->isUserActive());
    ASSERT_TRUE(user.activePlans.has_value());
    ASSERT_EQ(user.activePlans->size(), 1);
    // The account's one active plan is also its last plan, and both arrive as separate members of
    // the answer; comparing whole models shows that they are read alike.
    EXPECT_EQ(user.activePlans->first(), *user.lastPlan);
    EXPECT_EQ(user.lastPlan->userId, user.id);
    EXPECT_EQ(user.lastPlan->activePlanDetails.productId, "free") << "the catalogue's plan is embedded";

    EXPECT_EQ(service->currentIp(), "127.0.0.1");
    EXPECT_EQ(service->currentCountry(), "NL");
    EXPECT_DOUBLE_EQ(service->personalInfo().latitude, 52.3676) << "sent as a text";
    EXPECT_TRUE(service->isUserPlanFree());
    EXPECT_EQ(service->activeUserPlan().type, 1);
    EXPECT_EQ(service->couponsList()->count(), 0);

    // The store shows the service's values, the records as maps QML can read.
    const auto shown = store();
    EXPECT_EQ(shown->currentUser().value(QStringLiteral("username")), demo);
    EXPECT_EQ(shown->currentUser().value(QStringLiteral("lastPlan")).toMap().value(QStringLiteral("type")), 1);
    EXPECT_EQ(shown->personalInfo().value(QStringLiteral("countryCode")), "NL");
    // Compares pointers: the store hands out the service's own list model, so codes added through
    // the service appear in QML without copying.
    EXPECT_EQ(shown->couponsList(), service->couponsList());
    EXPECT_TRUE(shown->isUserPlanFree());
}

TEST_F(UserTest, ThePlanIsFreeOnlyForTypeOne) {
    ASSERT_TRUE(signIn());
    // Type 1 stands between other types so that the flag has to turn on and off again; a value
    // left over from the previous row would fail the next one.
    const struct {
        int type;
        bool free;
    } cases[] = {{2, false}, {1, true}, {0, false}, {3, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        // "respond" supplies the whole answer, status and body, so the plan type can be chosen
        // freely while the rest of the account stays as it is.
        setFaults(
            {{"respond", {{"/subscription/active", {{"status", 200}, {"body", {{"_id", 9}, {"type_", c.type}}}}}}}});
        await(service->fetchActivePlan());
        EXPECT_EQ(service->activeUserPlan().type, c.type);
        EXPECT_EQ(service->isUserPlanFree(), c.free);
    }
}

TEST_F(UserTest, TheFirstFailedLoadStopsTheRestAndKeepsWhatWasLoadedBefore) {
    ASSERT_TRUE(signIn());
    await(service->init());
    // Copies, not references: init() runs again below and the service's values must be compared
    // with what the first load gave.
    const UserDetailModel user = service->currentUser();
    const PersonalInfoModel network = service->personalInfo();
    // A code made elsewhere: a load of the codes after this would show it.
    sandboxCall(RestMethod::post, QStringLiteral("/promo"),
                {{"code", "Elsewhere2026"}, {"user_id", user.id}, {"active", true}, {"usage_count", 0}});

    // The rows give the load order. A failing account stops everything after it; a failing network
    // info stops the plan and the codes; a failing plan still lets the codes load, so the code
    // made elsewhere appears in the last row. In the first two rows the count stays 0 from the
    // load before that code existed.
    const struct {
        const char* failing;
        int infoLoads;  // GET /user/info in this run
        int planLoads;  // GET /subscription/active in this run
        int codesShown; // promo codes shown afterwards
    } cases[] = {
        {"/account/own", 0, 0, 0},
        {"/user/info", 1, 0, 0},
        {"/subscription/active", 1, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.failing);
        setFaults({{"force_status", {{c.failing, 503}}}});
        // The first init() already left requests in the log, so the counts before this run are
        // subtracted from those after it.
        const int info = requests("GET /api/user/info"), plans = requests("GET /api/subscription/active");
        await(service->init());
        EXPECT_TRUE(service->isErrorInitUser());
        // The loading flag has to fall on failure as well, or a view bound to it would wait
        // forever.
        EXPECT_FALSE(service->isLoadingInitUser());
        EXPECT_EQ(requests("GET /api/user/info") - info, c.infoLoads);
        EXPECT_EQ(requests("GET /api/subscription/active") - plans, c.planLoads);
        EXPECT_EQ(service->couponsList()->count(), c.codesShown);
        EXPECT_EQ(service->currentUser(), user);
        EXPECT_EQ(service->personalInfo(), network);
        EXPECT_TRUE(service->isUserPlanFree());
    }
    EXPECT_TRUE(presenter->titles.isEmpty()) << "a failed load shows nothing by itself";
    // With the faults gone, the next init() must also take back the error flag left by the last
    // row.
    setFaults(Json::object());
    await(service->init());
    EXPECT_FALSE(service->isErrorInitUser());
}

TEST_F(UserTest, PromoCodesAreMadeUpToTheLimitThenASnackBarSaysSo) {
    ASSERT_TRUE(signIn());
    await(service->init());
    const auto shown = store();
    constexpr int limit = 10; // the backend's per-account limit; the list shows one page of ten
    for (int i = 1; i <= limit; ++i) {
        await(shown->setCouponAsync());
        // The list has to show the new code by the time the task ends, so the count is checked
        // after each creation and not once at the end.
        ASSERT_EQ(service->couponsList()->count(), i);
    }
    QSet<QString> codes;
    for (const CouponModel& coupon : service->coupons()) {
        EXPECT_EQ(coupon.userId, service->currentUser().id);
        EXPECT_TRUE(coupon.active);
        codes.insert(coupon.code);
    }
    EXPECT_EQ(codes.size(), limit);
    EXPECT_EQ(snackBars.size(), 0);

    // The eleventh request goes past the limit: one snack bar, and a list that still holds the ten
    // codes from before.
    await(shown->setCouponAsync());
    ASSERT_EQ(snackBars.size(), 1);
    EXPECT_EQ(snackBars.takeFirst().at(0).toString(), "You have reached the coupon limit");
    EXPECT_EQ(service->couponsList()->count(), limit);
    EXPECT_EQ(service->couponsList()->get(0).value(QStringLiteral("code")).toString().size(), 14);

    QQmlEngine engine;
    Translations translations(&engine);
    // The text is looked up when the snack bar is raised, so a store made while English was active
    // must answer in Russian after this.
    translations.apply(LanguageFlags::russia);
    await(shown->setCouponAsync());
    // The language goes back before the checks because a failing ASSERT_EQ leaves the test at once
    // and would skip a later reset.
    translations.apply(LanguageFlags::english);
    ASSERT_EQ(snackBars.size(), 1);
    EXPECT_EQ(snackBars.takeFirst().at(0).toString(), "Вы достигли лимита купонов");
}

TEST_F(UserTest, APasswordChangeIsCheckedHereFirstAndTheWrongCurrentPasswordSendsNothing) {
    ASSERT_TRUE(signIn());
    await(service->init());
    const auto shown = store();
    // The rows take the checks in turn: new passwords that differ, a matching pair that is too
    // short, then a valid pair with the wrong current password. The last row expects empty field
    // errors, so it also shows that the "Check your password" left by the row before is taken
    // away. A null snackBar means that none may appear.
    const struct {
        const char* old;
        const char* fresh;
        const char* repeated;
        const char* fieldError;
        const char* snackBar;
    } refused[] = {
        {"Demo-Password-1", "New-Password-2", "New-Password-3", "Passwords don't match", nullptr},
        {"Demo-Password-1", "Short-1", "Short-1", "Check your password", nullptr},
        {"Wrong-Password-1", "New-Password-2", "New-Password-2", "", "Incorrect current password"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.fresh);
        shown->editOldPassword(QString::fromUtf8(c.old));
        shown->editNewPassword(QString::fromUtf8(c.fresh));
        shown->editConfirmNewPassword(QString::fromUtf8(c.repeated));
        await(shown->recoveryPasswordAsync());
        EXPECT_EQ(shown->errorMessageNewPassword(), QString::fromUtf8(c.fieldError));
        EXPECT_EQ(shown->errorMessageConfirmNewPassword(), QString::fromUtf8(c.fieldError));
        if (c.snackBar) {
            ASSERT_EQ(snackBars.size(), 1);
            EXPECT_EQ(snackBars.takeFirst().at(0).toString(), QString::fromUtf8(c.snackBar));
        } else {
            EXPECT_EQ(snackBars.size(), 0);
        }
    }
    // Counted after all three rows: none of them reached the backend, including the wrong current
    // password.
    EXPECT_EQ(requests("PATCH /api/account/"), 0);

    // Just the old password is typed again. The other two fields still hold "New-Password-2" from
    // the last refused row, so a refusal must leave the fields as they were.
    shown->editOldPassword(demoPassword);
    await(shown->recoveryPasswordAsync());
    EXPECT_EQ(requests("PATCH /api/account/"), 1);
    ASSERT_EQ(snackBars.size(), 1);
    EXPECT_EQ(snackBars.first().at(0).toString(), "Password changed");
    EXPECT_EQ(snackBars.takeFirst().at(1).toInt(), NavigationService::Success);
    EXPECT_TRUE(shown->oldPasswordText().isEmpty() && shown->newPasswordText().isEmpty() &&
                shown->confirmNewPasswordText().isEmpty());
    // The stored password has to follow the change, because the check of the current password is
    // made without a request. The two logins at the end confirm that the backend switched as well.
    EXPECT_EQ(await(local.preferences->password()), "New-Password-2");
    EXPECT_FALSE(sandbox.output().contains("New-Password-2")) << "no password in any log";
    EXPECT_TRUE(signIn(QStringLiteral("New-Password-2")));
    EXPECT_FALSE(signIn(demoPassword));
}

TEST_F(UserTest, TheFieldsOfThePasswordPageAreClearedWhenItOpensAndWhenItCloses) {
    const auto shown = store();
    shown->editOldPassword(QStringLiteral("typed before"));
    shown->openRecoveryView();
    EXPECT_EQ(router().location(), "/recovery_password");
    EXPECT_TRUE(shown->oldPasswordText().isEmpty());
    shown->editNewPassword(QStringLiteral("half typed"));
    // Leaves the page through the navigation service and not through the store, so the store has
    // to notice the closing by itself.
    NavigationService::instance().pop();
    EXPECT_EQ(router().location(), "/home");
    EXPECT_TRUE(shown->newPasswordText().isEmpty());
}

TEST_F(UserTest, AnUnapprovedAccountIsToldAfterEveryLoadAndCanOnlySignOut) {
    // Declared before the store and therefore destroyed after it, so the recorder's own closing of
    // dialogs happens when the store is already gone.
    DialogRecorder view;
    // Moves the sidebar away from its first entry, so that finding home and index 0 after the
    // sign-out proves a reset.
    mainService->setNavigationBlock(SidebarItems::settings, 2);
    const auto shown = store();
    const auto titles = [&] {
        QStringList all;
        for (const auto& dialog : view.dialogs)
            all << dialog.properties.value(QStringLiteral("title")).toString();
        return all;
    };
    // Each visit loads an account that was not active before either: nothing changes, and still it is told.
    for (int visit = 1; visit <= 2; ++visit) {
        SCOPED_TRACE(visit);
        // Approved for the login and unapproved before the load, so it is init() that meets the
        // inactive account. The second visit needs the approval again because the first one ended
        // with it withdrawn.
        setApproved(true);
        ASSERT_TRUE(signIn());
        setApproved(false); // the token it signed in with still works
        EXPECT_FALSE(service->isUserActive());
        await(service->init());
        EXPECT_FALSE(service->isErrorInitUser());
        // The recorder keeps old entries, so the size equals the visit number when each load
        // raises exactly one dialog.
        ASSERT_EQ(view.dialogs.size(), visit);
        const auto dialog = view.dialogs.last();
        EXPECT_EQ(dialog.properties.value(QStringLiteral("title")), "Account not activated");
        EXPECT_EQ(dialog.properties.value(QStringLiteral("message")), "Follow the link in the email to use the app.");
        EXPECT_FALSE(dialog.barrierDismissible);

        NavigationService::instance().dialogClosed(dialog.id, QStringLiteral("ok")); // its button
        // Closing the dialog starts the sign-out without waiting for it, so the test polls until
        // the service reports it done.
        EXPECT_TRUE(waitUntil([&] { return !service->isAuth(); }));
        EXPECT_EQ(router().location(), "/auth");
        EXPECT_EQ(mainService->navigationOpenBlock(), SidebarItems::home);
        EXPECT_EQ(mainService->indexCurrentNavigationBlock(), 0);
        EXPECT_TRUE(await(local.preferences->accessToken()).isEmpty());
        router().go(QStringLiteral("/home"), QVariant());
    }
    setApproved(true);
    ASSERT_TRUE(signIn());
    await(service->init());
    EXPECT_EQ(titles(), (QStringList{"Account not activated", "Account not activated"}))
        << "an approved account is not told";
}

TEST_F(UserTest, DeletingTheAccountSignsOutForGood) {
    ASSERT_TRUE(signIn());
    await(service->init());
    // A setting that belongs to the device and not to the account: it has to survive the deletion
    // that empties the token, password and user name.
    await(local.preferences->saveLocalization(QStringLiteral("ru")));
    const auto shown = store();

    // A refused deletion says so and keeps the user signed in.
    setFaults({{"force_status", {{"/user/remove", 500}}}});
    await(shown->deleteAccountAsync());
    EXPECT_FALSE(shown->isDeletingAccount());
    ASSERT_EQ(snackBars.size(), 1);
    EXPECT_EQ(snackBars.takeFirst().at(0).toString(), "The account could not be deleted. Please try again later.");
    EXPECT_EQ(router().location(), "/home");
    EXPECT_TRUE(service->isAuth());
    setFaults(Json::object());

    // Created after the refused attempt, so it counts the second one alone: one change to true and
    // one back to false.
    QSignalSpy deleting(shown.get(), &UserStore::isDeletingAccountChanged);
    await(shown->deleteAccountAsync());
    EXPECT_EQ(deleting.size(), 2) << "the wait is shown while the request runs";
    EXPECT_EQ(requests("DELETE /api/user/remove -> 200"), 1);
    EXPECT_EQ(router().location(), "/auth");
    EXPECT_FALSE(service->isAuth());
    EXPECT_TRUE(await(local.preferences->accessToken()).isEmpty());
    EXPECT_TRUE(await(local.preferences->password()).isEmpty());
    EXPECT_TRUE(local.preferences->username().value_or(QString()).isEmpty()) << "nothing of the account is kept";
    EXPECT_EQ(local.preferences->localization(), "ru");
    EXPECT_FALSE(signIn()) << "the account is gone";
}

TEST_F(UserTest, APasswordChangeAnsweredAfterASignOutStoresNothing) {
    ASSERT_TRUE(signIn());
    await(service->init());
    const QString path = QStringLiteral("/account/%1").arg(service->currentUser().id);
    // Delays this one path by 1500 ms. The sign-out below starts after about 300 ms and so falls
    // between the request and its answer.
    setFaults({{"delays", {{path.toStdString(), 1500}}}});
    bool answered = false;
    const std::function<void(const RemoteException&)> ignore = [](const RemoteException&) {};
    // A coroutine lambda keeps its captures in the lambda object, not in the coroutine frame. The
    // lambda therefore needs a name and must live until the coroutine has finished, which the wait
    // for answered ensures when the test passes.
    const auto change = [&]() -> QCoro::Task<> {
        co_await service->recoveryPassword(QStringLiteral("New-Password-2"), demoPassword, ignore);
        answered = true;
    };
    launch(change());
    // The condition is never true, so this simply lets 300 ms go by.
    waitUntil([] { return false; }, std::chrono::milliseconds(300)); // the request is on its way
    await(service->logout());
    ASSERT_TRUE(waitUntil([&] { return answered; }, std::chrono::seconds(10)));
    // Shows that the change did reach the backend, so the empty password below comes from dropping
    // the late answer and not from a request that was never sent.
    EXPECT_EQ(requests("PATCH /api/account/"), 1);
    EXPECT_TRUE(await(local.preferences->password()).isEmpty()) << "the signed-out account's password came back";
}

TEST_F(UserTest, AStoreGoneDuringARequestIsNotTouchedAfterwards) {
    ASSERT_TRUE(signIn());
    await(service->init());
    // The delay holds back both answers until the store has been destroyed; the 422 makes the
    // coupon a refusal that a living store would report.
    setFaults({{"delay_ms", 300}, {"force_status", {{"/promo", 422}}}});
    auto shown = store();
    shown->editOldPassword(demoPassword);
    shown->editNewPassword(QStringLiteral("New-Password-2"));
    shown->editConfirmNewPassword(QStringLiteral("New-Password-2"));
    shown->setCoupon();        // refused: would be a snack bar
    shown->recoveryPassword(); // accepted: would clear the fields and be a snack bar
    shown.reset();             // the user left the signed-in area
    EXPECT_TRUE(
        waitUntil([&] { return requests("POST /api/promo -> 422") == 1 && requests("PATCH /api/account/") == 1; }));
    // The password is stored once the delayed answer to the change is handled; the refused coupon was sent
    // with it and waits out the same delay.
    EXPECT_TRUE(waitUntil([&] { return await(local.preferences->password()) == "New-Password-2"; }))
        << "the change itself went through";
    // Gives a late snack bar time to arrive before the check that there was none.
    waitUntil([] { return false; }, std::chrono::milliseconds(300));
    EXPECT_EQ(snackBars.size(), 0);

    shown = store();
    // The delay is still in force, so this store too is gone before its answer comes. The service
    // completes the deletion and drops the sign-in, while moving to /auth is the store's part and
    // does not happen.
    shown->deleteAccunt();
    shown.reset();
    EXPECT_TRUE(waitUntil([&] { return requests("DELETE /api/user/remove") == 1 && !service->isAuth(); }));
    EXPECT_EQ(router().location(), "/home") << "nobody is left to sign out and navigate";
}

TEST_F(UserTest, QmlMakesTheStoreWithTheRegistrationEmailAndReadsTheRecords) {
    ASSERT_TRUE(signIn());
    // Stores made by QML get no constructor arguments here and find their services through the
    // locator. Registering the fixture's instances lets init() on the fixture's service show up in
    // the QML properties.
    auto& locator = ServiceLocator::instance();
    locator.reset();
    locator.registerSingleton<UserService>(service);
    locator.registerSingleton<MainService>(mainService);
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQuick
        import Vexil.App
        QtObject {
            property UserStore welcomed: UserStore { emailAfterRegistration: "new@vexil.test" }
            property UserStore plain: UserStore {}
            property string username: welcomed.currentUser.username
            property int codes: welcomed.couponsList.count
            property bool welcome: welcomed.isShowRegistrationDialog
        })",
                      QUrl(QStringLiteral("qrc:/user-store-test.qml")));
    std::unique_ptr<QObject> root(component.create());
    ASSERT_TRUE(root) << component.errorString().toStdString();
    auto* welcomed = root->property("welcomed").value<UserStore*>();
    ASSERT_NE(welcomed, nullptr);
    EXPECT_TRUE(root->property("welcome").toBool());
    EXPECT_FALSE(root->property("plain").value<UserStore*>()->isShowRegistrationDialog());
    // The value set by QML stays: a later email is ignored, so the welcome cannot change to
    // another address.
    welcomed->setEmailAfterRegistration(QStringLiteral("other@vexil.test"));
    EXPECT_EQ(welcomed->emailAfterRegistration(), "new@vexil.test") << "set once";

    // The binding is read once before the load and once after it, so the second value shows that
    // the store announces its new user to QML.
    EXPECT_EQ(root->property("username").toString(), QString());
    await(service->init());
    EXPECT_EQ(root->property("username").toString(), demo);
    await(welcomed->setCouponAsync());
    EXPECT_EQ(root->property("codes").toInt(), 1);
    welcomed->closeRegistrationDialog();
    EXPECT_FALSE(root->property("welcome").toBool());
    // The stores are destroyed while their services are still registered; then the locator lets go
    // of this fixture's instances so that the next test does not find them.
    root.reset();
    locator.reset();
}

} // namespace
