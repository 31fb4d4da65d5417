// The billing layer below the service: its records, and its calls over the real HTTP stack against the sandbox
// backend, down to paying a top-up on the sandbox's payment page.
#include "AccessTokenInterceptor.h"
#include "AuthRemoteDataSource.h"
#include "BillingQueries.h"
#include "CheckCouponUseCase.h"
#include "FeatureUniversalConfig.h"
#include "FetchBillingInfoUseCase.h"
#include "FetchPaymentOptionsUseCase.h"
#include "FetchPaymentStatusUseCase.h"
#include "FetchPaymentUrlUseCase.h"
#include "FetchPlansUseCase.h"
#include "FetchUserBalanceUseCase.h"
#include "PaymentSystemData.h"
#include "RefreshTokenRepositoryImpl.h"
#include "ServiceLocator.h"
#include "SetNewPlanUseCase.h"
#include "UniversalBillingRepositoryImpl.h"
#include "UpdateTokenInterceptor.h"

#include "PaymentPage.h"
#include "SandboxProcess.h"
#include "TestPreferences.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>

#include <gtest/gtest.h>

static void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace {

template <class T> T read(const char* json) { return record::fromJson<T>(RecordJson::parse(json)); }

// Every member of a record read back from what it writes, under the keys it was read from, in their order.
template <class T> void expectWrittenBackAsRead(const char* json) {
    SCOPED_TRACE(json);
    const RecordJson given = RecordJson::parse(json);
    const T value = record::fromJson<T>(given);
    const RecordJson written = record::toJson(value);
    EXPECT_EQ(record::fromJson<T>(written), value);
    auto key = written.begin();
    for (auto it = given.begin(); it != given.end(); ++it, ++key) {
        ASSERT_NE(key, written.end());
        EXPECT_EQ(key.key(), it.key());
    }
}

TEST(BillingRecordsTest, MissingMembersTakeTheirDefaultsAndNumbersAnyJsonNumber) {
    EXPECT_EQ(BillingInfoDataMapper::toModel(read<BillingInfoData>("{}")), BillingInfoModel());
    EXPECT_TRUE(read<PaymentSystemData>("{}").isWebPayment) << "paid on the web unless it says otherwise";
    EXPECT_FALSE(read<CheckCouponData>("{}").canApply);
    EXPECT_FALSE(read<UserBalanceData>("{}").own);
    EXPECT_EQ(PaymentOptionDataMapper::toModel(read<PaymentOptionData>(R"({"networks": null})")), PaymentOptionModel());
    EXPECT_EQ(read<SubDurationData>(R"({"duration": 3.9})").duration, 3);
    EXPECT_EQ(read<SubDurationData>(R"({"price": 5})").price, 5.0);
    EXPECT_EQ(read<CheckCouponData>(R"({"discount": 10.0})").discount, 10);
    EXPECT_EQ(read<UserBalanceData>(R"({"amount": 12, "ref_amount": 0.5})").refAmount, 0.5);
    EXPECT_EQ(TranslationsDataMapper::toFeatureModel(read<FeatureItemData>(R"({"text": "x"})")),
              FeatureModel({"x", ""}));
    EXPECT_THROW(read<BillingInfoData>(R"({"uuid": 5})"), RecordError);
    EXPECT_THROW(read<PaymentSystemData>(R"({"is_web_payment": "yes"})"), RecordError);

    const struct {
        const char* json;
        StateInvoicePayment state;
    } states[] = {{R"({"state": 1})", StateInvoicePayment::pending},
                  {R"({"state": 2})", StateInvoicePayment::paid},
                  {R"({"state": 3.0})", StateInvoicePayment::closed},
                  {R"({"state": 0})", StateInvoicePayment::unknown},
                  {R"({"state": 4})", StateInvoicePayment::unknown},
                  {R"({"state": -2})", StateInvoicePayment::unknown},
                  {"{}", StateInvoicePayment::unknown}};
    for (const auto& c : states)
        EXPECT_EQ(BillingInfoDataMapper::toModel(read<BillingInfoData>(c.json)).state, c.state) << c.json;

    // The invoice's text form and its row for QML carry the state with the other fields.
    const BillingInfoModel invoice =
        BillingInfoDataMapper::toModel(read<BillingInfoData>(R"({"_id": 7, "state": 2, "uuid": "u-1"})"));
    EXPECT_TRUE(record::toString(invoice).startsWith("BillingInfoModel(id: 7, "));
    EXPECT_TRUE(record::toString(invoice).contains(", state: StateInvoicePayment.paid, payMethod: 0, "));
    const QVariantMap row = record::toVariantMap(invoice);
    EXPECT_EQ(row.value("state"), int(StateInvoicePayment::paid));
    EXPECT_EQ(row.value("uuid"), "u-1");
}

TEST(BillingRecordsTest, RecordsWriteThemselvesBackWithTheSameKeysInTheSameOrder) {
    expectWrittenBackAsRead<BillingInfoData>(
        R"({"_id": 7, "_created": "2026-11-20T10:00:00Z", "_updated": "u", "price": 22.5, "currency": "EUR",
            "state": 2, "pay_method": 1, "pay_method_str": "Card|EUR", "paid_date": "p", "external_id": "e",
            "promocode": "", "coupon_code": "SAVE10", "discount": 10, "plan_id": 0, "plan_type": 0, "user_id": 3,
            "balance_id": 4, "ip_of_create": "1.2.3.4", "ip_of_confirm": "", "close_date": "", "file_name": "",
            "pay_link": "l", "uuid": "u-1"})");
    expectWrittenBackAsRead<UserBalanceData>(
        R"({"_id": 1, "_created": "c", "_updated": "u", "amount": 15.01, "amount_hold": 0, "amount_available": 15.01,
            "currency": "EUR", "number_of_funding": 2, "number_of_writeoffs": 1, "number_of_withdrawals": 0,
            "user_id": 3, "own": true, "ref_amount": 12.5, "ref_amount_available": 7.5, "ref_amount_hold": 0})");
    expectWrittenBackAsRead<PaymentSystemData>(
        R"j({"icon": "/i.svg", "is_web_payment": false, "name": "Crypto", "options": [{"currency": "USDT",
            "description_en": "e", "description_ru": "р", "icon": "/u.svg", "name": "USDT",
            "networks": [{"name": "Tron (TRC20)", "network": "TRC20"}]}]})j");
    expectWrittenBackAsRead<FundBalanceData>(
        R"({"action": "redirect", "invoice_id": 9, "invoice_uuid": "u", "external_id": "e", "payment_url": "p",
            "status": "pending"})");
    expectWrittenBackAsRead<CheckCouponData>(R"({"can_apply": true, "discount": 10, "reason": ""})");
}

TEST(BillingRecordsTest, OnlyPlansWithALogoInTheirFirstTranslationAreKeptInOrder) {
    const auto plan = [](const char* product, const char* translations) {
        return read<SubDurationData>(
            (std::string(R"({"product_id": ")") + product + R"(", "translations": )" + translations + "}").c_str());
    };
    DataListResponse<SubDurationData> answer;
    answer.data = QList<SubDurationData>{
        plan("b", R"([{"logo": "data:image/svg+xml;base64,PHN2Zy8+"}])"),
        plan("none", "[]"),
        plan("second", R"([{"logo": ""}, {"logo": "data:image/svg+xml;base64,PHN2Zy8+"}])"),
        plan("a", R"([{"logo": "data:image/svg+xml;base64,PHN2Zy8+", "features_items": [{"text": "t"}]}])"),
    };
    answer.meta = Meta{100, 1, 4};
    const auto page = UniversalBillingRemoteDataSource::plansPage(answer);
    ASSERT_EQ(page.items.size(), 2);
    EXPECT_EQ(page.items[0].productId, "b");
    EXPECT_EQ(page.items[1].productId, "a");
    EXPECT_EQ(page.items[1].translations[0].featuresItems[0], FeatureModel({"t", ""}));
    EXPECT_EQ(page.total, 4) << "the paging numbers are the answer's";

    DataListResponse<SubDurationData> empty;
    empty.meta = Meta{25, 2, 0};
    EXPECT_EQ(UniversalBillingRemoteDataSource::plansPage(empty), (PaginationModel<SubDurationModel>{25, 2, 0, {}}));
}

TEST(BillingRecordsTest, InvoiceFiltersAreJsonWhateverTheUuidHolds) {
    const QString uuid = QStringLiteral(R"(a"b\c}, "state": 2)");
    const QueryParameters query = BillingQueries::invoiceByUuid(uuid);
    ASSERT_EQ(query.size(), 1);
    EXPECT_EQ(query[0].first, "where");
    const RecordJson where = RecordJson::parse(query[0].second.toStdString());
    EXPECT_EQ(where, RecordJson({{"uuid", uuid.toStdString()}})) << "one condition, the UUID as given";
    EXPECT_EQ(BillingQueries::paidInvoices(),
              (QueryParameters{{"where", R"({"state":2})"}, {"sort", "-paid_date"}, {"max_results", "1000"}}));
    EXPECT_EQ(BillingQueries::newPlanBody(4).dump(), R"({"plan_type":4})");
}

template <class UseCase> void expectMadeAnew(ServiceLocator& locator) {
    EXPECT_NE(locator.get<UseCase>(), locator.get<UseCase>()) << typeName<UseCase>().toStdString();
}
template <class... UseCases> void expectMadePerLookup(ServiceLocator& locator) {
    (expectMadeAnew<UseCases>(locator), ...);
}

TEST(BillingRegistrationTest, OneChainDownToTheClientIsSharedAndUseCasesAreMadePerLookup) {
    TestPreferences local;
    auto& locator = ServiceLocator::instance();
    locator.reset();
    // What the data layer's configuration provides.
    locator.registerFactory<AccessTokenInterceptor>(
        [&local] { return std::make_shared<AccessTokenInterceptor>(local.preferences); });
    locator.registerLazySingleton<RefreshTokenRepository>(
        [&local] { return std::make_shared<RefreshTokenRepositoryImpl>(local.preferences); });
    locator.registerFactory<UpdateTokenInterceptor>([&local, &locator] {
        return std::make_shared<UpdateTokenInterceptor>(local.preferences, locator.get<RefreshTokenRepository>());
    });
    await(FeatureUniversalConfig::instance().init());

    EXPECT_NE(dynamic_cast<UniversalBillingRepositoryImpl*>(locator.get<UniversalBillingRepository>().get()), nullptr);
    EXPECT_EQ(locator.get<UniversalBillingRepository>(), locator.get<UniversalBillingRepository>());
    EXPECT_EQ(locator.get<UniversalBillingApiClient>(), locator.get<UniversalBillingApiClient>());
    expectMadePerLookup<FetchPlansUseCase, FetchPaymentOptionsUseCase, FetchBillingInfoUseCase, FetchUserBalanceUseCase,
                        FetchPaymentUrlUseCase, FetchPaymentStatusUseCase, CheckCouponUseCase, SetNewPlanUseCase>(
        locator);
    locator.reset();
}

const QString demo = QStringLiteral("demo@vexil.test");

class BillingTest : public ::testing::Test {
protected:
    HttpClient::Options options() const {
        return {QUrl(sandbox.base()), std::chrono::seconds(20), std::chrono::seconds(20)};
    }
    void SetUp() override {
        const auto signedIn = await(authSource->login(demo, QStringLiteral("Demo-Password-1")));
        ASSERT_TRUE(signedIn.isSuccess() && signedIn.value());
    }
    // A request of the signed-in account outside the layer under test, or a loopback switch of the sandbox.
    Json sandboxCall(RestMethod method, const QString& path, const Json& body = Json()) {
        RestApiClient client({std::make_shared<AccessTokenInterceptor>(local.preferences, [] { return QString(); })},
                             options());
        RequestOptions request;
        if (!body.is_null())
            request.body = body;
        return await(client.request(method, path, std::move(request)));
    }
    static Json topUpBody(const Json& amount) {
        return {{"amount", amount},
                {"pay_method", "Card"},
                {"payment_system", "EUR"},
                {"to_currency", "EUR"},
                {"selected_option", "Card|EUR"},
                {"pay_from_balance", false},
                {"currency", "EUR"},
                {"user_terms", true},
                {"privacy_policy", true}};
    }
    // A top-up of this amount, paid.
    void topUp(const Json& amount) {
        const auto answer = await(fetchPaymentUrl.execute(topUpBody(amount)));
        ASSERT_TRUE(answer.isSuccess()) << answer.error().toString().toStdString();
        ASSERT_EQ(pressOnPaymentPage(QUrl(answer.value().paymentUrl), QStringLiteral("Pay")), 200);
    }
    StateInvoicePayment invoiceState(const QString& uuid) {
        const auto page = await(fetchPaymentStatus.execute(BillingQueries::invoiceByUuid(uuid)));
        EXPECT_TRUE(page.isSuccess());
        EXPECT_EQ(page.isSuccess() ? page.value().items.size() : 0, 1);
        return page.isSuccess() && !page.value().items.isEmpty() ? page.value().items.first().state
                                                                 : StateInvoicePayment::unknown;
    }

    SandboxProcess sandbox{{QStringLiteral("--http")}};
    TestPreferences local;
    std::shared_ptr<AuthRemoteDataSource> authSource = std::make_shared<AuthRemoteDataSource>(
        std::make_shared<AuthApiService>(
            std::make_shared<AuthAppServerApiClient>(QList<std::shared_ptr<Interceptor>>{}, options())),
        local.preferences);
    std::shared_ptr<UniversalBillingRepository> repository =
        std::make_shared<UniversalBillingRepositoryImpl>(std::make_shared<UniversalBillingRemoteDataSource>(
            std::make_shared<UniversalBillingRemoteService>(std::make_shared<UniversalBillingApiClient>(
                QList<std::shared_ptr<Interceptor>>{
                    std::make_shared<AccessTokenInterceptor>(local.preferences, [] { return QStringLiteral("en"); })},
                options()))));
    FetchPlansUseCase fetchPlans{repository};
    FetchPaymentOptionsUseCase fetchPaymentOptions{repository};
    FetchBillingInfoUseCase fetchBillingInfo{repository};
    FetchUserBalanceUseCase fetchUserBalance{repository};
    FetchPaymentUrlUseCase fetchPaymentUrl{repository};
    FetchPaymentStatusUseCase fetchPaymentStatus{repository};
    CheckCouponUseCase checkCoupon{repository};
    SetNewPlanUseCase setNewPlan{repository};
};

TEST_F(BillingTest, PlansComeInTheInterfaceLanguageAndThoseWithoutALogoNeverArrive) {
    for (const char* language : {"", "ru", "en"}) {
        SCOPED_TRACE(language);
        await(local.preferences->saveLocalization(QString::fromLatin1(language)));
        const auto page = await(fetchPlans.execute(BillingQueries::plans()));
        ASSERT_TRUE(page.isSuccess()) << page.error().toString().toStdString();
        QStringList products;
        for (const SubDurationModel& plan : page.value().items) {
            products << plan.productId;
            // The plans call asks for Russian; the interface language (English by default here) wins.
            EXPECT_EQ(plan.translations.first().languageId, QString::fromLatin1(language) == u"ru" ? 2 : 1);
        }
        EXPECT_EQ(products, (QStringList{"free", "pro_month", "pro_year", "vip_12m", "vip_1m", "vip_6m"}))
            << "the plan without translations is dropped";
        EXPECT_EQ(page.value().total, 7);
        EXPECT_EQ(page.value().maxResults, 100);
    }
    const auto page = await(fetchPlans.execute(BillingQueries::plans()));
    const SubDurationModel& pro = page.value().items[1];
    EXPECT_EQ(pro.typE, 2);
    EXPECT_EQ(pro.price, 9.99);
    EXPECT_EQ(pro.duration, 1);
    EXPECT_TRUE(pro.translations.first().logo.startsWith("data:image/svg+xml;base64,"));
    EXPECT_EQ(pro.translations.first().featuresItems.first().icon, "/static/features/crown.svg");
    EXPECT_EQ(page.value().items[0].translations.first().featuresItems.last(), FeatureModel({"Three devices", ""}));
}

TEST_F(BillingTest, PaymentSystemsAreTheWebOnesInServerOrderAndAMalformedListIsAnInvalidResponse) {
    const auto systems = await(fetchPaymentOptions.execute());
    ASSERT_TRUE(systems.isSuccess()) << systems.error().toString().toStdString();
    ASSERT_EQ(systems.value().size(), 2) << "no bank transfer: it is not paid on the web";
    EXPECT_EQ(systems.value()[0].name, "Card");
    const PaymentSystemModel& crypto = systems.value()[1];
    EXPECT_TRUE(crypto.isWebPayment);
    ASSERT_EQ(crypto.options.size(), 3);
    EXPECT_EQ(crypto.options[0].name, "USDT");
    EXPECT_EQ(crypto.options[0].networks,
              (QList<NetworkModel>{{"Tron (TRC20)", "TRC20"}, {"Ethereum (ERC20)", "ERC20"}}));
    EXPECT_EQ(crypto.options[1].descriptionRu, "Биткоин");

    for (const char* body :
         {R"([{"name": "Card", "options": [{"name": 5}]}])", R"([{"name": "Card"}, 7])", R"({"systems": []})"}) {
        SCOPED_TRACE(body);
        sandboxCall(RestMethod::post, QStringLiteral("/__sandbox/faults"),
                    {{"respond", {{"/billing/options", {{"status", 200}, {"body", Json::parse(body)}}}}}});
        const auto failed = await(fetchPaymentOptions.execute());
        ASSERT_FALSE(failed.isSuccess());
        EXPECT_EQ(failed.error().kind(), RemoteExceptionKind::invalidResponse);
        EXPECT_EQ(failed.error().generalServerErrorCode(), 0);
    }
}

TEST_F(BillingTest, ATopUpIsPaidOnThePaymentPageAndCreditsTheBalanceExactly) {
    const auto before = await(fetchUserBalance.execute());
    ASSERT_TRUE(before.isSuccess());
    EXPECT_EQ(before.value().amount, 0.0);
    EXPECT_EQ(before.value().currency, "EUR");

    // A whole number, the discounted text the store sends with a coupon, and a fraction.
    const auto answer = await(fetchPaymentUrl.execute(topUpBody(25)));
    ASSERT_TRUE(answer.isSuccess()) << answer.error().toString().toStdString();
    const FundBalanceModel& details = answer.value();
    EXPECT_TRUE(details.paymentUrl.startsWith(sandbox.root() + "/__sandbox/pay/")) << details.paymentUrl.toStdString();
    EXPECT_GT(details.invoiceId, 0);
    EXPECT_EQ(invoiceState(details.invoiceUUID), StateInvoicePayment::pending);
    EXPECT_EQ(pressOnPaymentPage(QUrl(details.paymentUrl), QStringLiteral("Pay")), 200);
    EXPECT_EQ(invoiceState(details.invoiceUUID), StateInvoicePayment::paid);
    topUp("22.50");
    topUp(3.5);

    const auto after = await(fetchUserBalance.execute());
    EXPECT_EQ(after.value().amount, 51.0);
    EXPECT_EQ(after.value().numberOfFunding, before.value().numberOfFunding + 3);
    const auto paid = await(fetchBillingInfo.execute(BillingQueries::paidInvoices()));
    ASSERT_TRUE(paid.isSuccess());
    QList<double> prices;
    for (const BillingInfoModel& invoice : paid.value().items) {
        EXPECT_EQ(invoice.state, StateInvoicePayment::paid);
        prices << invoice.price;
    }
    ASSERT_FALSE(prices.isEmpty());
    EXPECT_EQ(prices.last(), 10.0) << "newest payment first: the seeded one is the oldest";
    std::sort(prices.begin(), prices.end());
    EXPECT_EQ(prices, (QList<double>{3.5, 10.0, 22.5, 25.0})) << "the top-ups paid, and no other";

    // Cancelled on the page: closed, and the balance stays.
    const auto cancelled = await(fetchPaymentUrl.execute(topUpBody(5)));
    EXPECT_EQ(pressOnPaymentPage(QUrl(cancelled.value().paymentUrl), QStringLiteral("Cancel")), 200);
    EXPECT_EQ(invoiceState(cancelled.value().invoiceUUID), StateInvoicePayment::closed);
    EXPECT_EQ(await(fetchUserBalance.execute()).value().amount, 51.0);
}

TEST_F(BillingTest, AnInvoiceIsFoundByItsUuidAndAUuidWithQuotesFindsNothingRatherThanFailing) {
    const auto answer = await(fetchPaymentUrl.execute(topUpBody(1)));
    ASSERT_TRUE(answer.isSuccess());
    EXPECT_EQ(invoiceState(answer.value().invoiceUUID), StateInvoicePayment::pending);
    // Pasted into the filter's text, this would make it no JSON at all and the backend refuse it.
    const auto odd = await(fetchPaymentStatus.execute(BillingQueries::invoiceByUuid(QStringLiteral(R"(a"b\)"))));
    ASSERT_TRUE(odd.isSuccess()) << odd.error().toString().toStdString();
    EXPECT_TRUE(odd.value().items.isEmpty());
}

TEST_F(BillingTest, CouponsAreCheckedByTheBackend) {
    const struct {
        const char* code;
        bool canApply;
        qint64 discount;
    } cases[] = {{"SAVE10", true, 10}, {"save10", true, 10}, {"WINTER25", false, 0}, {"NOPE", false, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        const auto verdict = await(checkCoupon.execute(QString::fromLatin1(c.code)));
        ASSERT_TRUE(verdict.isSuccess());
        EXPECT_EQ(verdict.value().canApply, c.canApply);
        EXPECT_EQ(verdict.value().discount, c.discount);
        EXPECT_EQ(verdict.value().reason.isEmpty(), c.canApply);
    }
}

TEST_F(BillingTest, APlanIsBoughtOnlyWithEnoughBalanceAndThenBecomesTheActivePlan) {
    const auto refused = await(setNewPlan.execute(BillingQueries::newPlanBody(2)));
    ASSERT_FALSE(refused.isSuccess());
    EXPECT_EQ(refused.error().kind(), RemoteExceptionKind::serverDefined);
    EXPECT_EQ(refused.error().httpErrorCode(), 422);
    EXPECT_EQ(refused.error().generalMessages().value(QStringLiteral("message")), "error.insufficient_funds");
    EXPECT_EQ(sandboxCall(RestMethod::get, QStringLiteral("/subscription/active"))["type_"], 1);

    topUp(10);
    const auto bought = await(setNewPlan.execute(BillingQueries::newPlanBody(2)));
    ASSERT_TRUE(bought.isSuccess()) << bought.error().toString().toStdString();
    EXPECT_TRUE(bought.value());
    const Json active = sandboxCall(RestMethod::get, QStringLiteral("/subscription/active"));
    EXPECT_EQ(active["type_"], 2);
    EXPECT_EQ(active["plan"]["product_id"], "pro_month");
    EXPECT_EQ(await(fetchUserBalance.execute()).value().amount, 0.01);
}

} // namespace
