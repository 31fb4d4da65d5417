// The catalogue: countries, the FAQ in pages and the user agreement, through the real HTTP stack against the
// sandbox backend, up to CatalogService and CatalogStore; the records' readers and the rich-text sanitizer.
#include "AccessTokenInterceptor.h"
#include "AgreementData.h"
#include "CatalogRepositoryImpl.h"
#include "CatalogService.h"
#include "CatalogStore.h"
#include "CountryData.h"
#include "FaqData.h"
#include "LocaleRepositoryImpl.h"
#include "LocaleService.h"
#include "RichTextSanitizer.h"
#include "ServiceLocator.h"

#include "SandboxProcess.h"
#include "TestPreferences.h"

#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

TEST(CatalogRecordsTest, AnEmptyTranslationFallsBackToThePlainText) {
    const auto country = CountryDataMapper::toModel(record::fromJson<CountryData>(RecordJson::parse(
        R"({"_id": 4.9, "iso_name": "CH", "name": "Switzerland", "name_en": "", "name_ru": "Швейцария",
            "iso_name_3": "CHE", "with_vpn": true})")));
    EXPECT_EQ(country.id, 4);
    EXPECT_EQ(country.names, (QMap<QString, QString>{{"EN", "Switzerland"}, {"RU", "Швейцария"}}));
    EXPECT_EQ(country.flagPathIcon, "CH");
    EXPECT_TRUE(country.withVpn);

    const auto faq = FaqDataMapper::toModel(record::fromJson<FaqData>(RecordJson::parse(
        R"({"_id": 7, "priority": 2, "question": "Q", "question_en": "Q en", "answer": "A", "answer_ru": null})")));
    EXPECT_EQ(faq.questionTranslations, (QMap<QString, QString>{{"EN", "Q en"}, {"RU", "Q"}}));
    EXPECT_EQ(faq.answerTranslations, (QMap<QString, QString>{{"EN", "A"}, {"RU", "A"}}));
    EXPECT_EQ(faq.question, "Q");

    // Written back with the backend's keys in its order.
    const RecordJson written = record::toJson(record::fromJson<CountryData>(RecordJson::parse(R"({"name": "X"})")));
    QStringList keys;
    for (const auto& [key, value] : written.items())
        keys << QString::fromStdString(key);
    EXPECT_EQ(keys, (QStringList{"_id", "_created", "_updated", "iso_name", "name", "name_en", "name_ru", "iso_name_3",
                                 "with_vpn"}));
}

// The FAQ page shows an entry in the interface language when the entry has that translation, else its plain
// texts.
TEST(CatalogRecordsTest, FaqTextsFollowTheInterfaceLanguageElseThePlainTexts) {
    const auto entry = [](const char* questionRu, const char* answerRu) {
        RecordJson json = {{"_id", 1},
                           {"question", "Plain?"},
                           {"question_en", "English?"},
                           {"answer", "Plain."},
                           {"answer_en", "English."}};
        json["question_ru"] = questionRu;
        json["answer_ru"] = answerRu;
        return FaqDataMapper::toModel(record::fromJson<FaqData>(json));
    };
    const struct {
        const char* why;
        FaqModel faq;
        const char* language;
        const char* question;
        const char* answer;
    } cases[] = {
        {"translated, Russian interface", entry("Русский?", "Русский."), "RU", "Русский?", "Русский."},
        {"translated, English interface", entry("Русский?", "Русский."), "EN", "English?", "English."},
        {"no Russian translation", entry("", ""), "RU", "Plain?", "Plain."},
        {"only the question translated", entry("Русский?", ""), "RU", "Русский?", "Plain."},
        {"a code stored in lower case", entry("Русский?", "Русский."), "ru", "Русский?", "Русский."},
        {"a language without translations", entry("Русский?", "Русский."), "DE", "Plain?", "Plain."},
        {"no language loaded yet", entry("Русский?", "Русский."), "", "Plain?", "Plain."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        const QString language = QString::fromUtf8(c.language);
        EXPECT_EQ(CatalogService::localized(c.faq.questionTranslations, language, c.faq.question),
                  QString::fromUtf8(c.question));
        EXPECT_EQ(CatalogService::localized(c.faq.answerTranslations, language, c.faq.answer),
                  QString::fromUtf8(c.answer));
    }
}

TEST(CatalogRecordsTest, AnAgreementReadsLenientlyButNotAWrongType) {
    const struct {
        const char* body;
        std::optional<AgreementData> read; // none: the answer cannot be read
    } cases[] = {
        {R"({"data": {"id": 3, "slug": "private-policy", "translations": [
             {"language_id": 2, "title": "T", "text": "<p>x</p>", "logo": "l.png"}, {"language_id": 1}]}})",
         AgreementData{3, {}, "private-policy", {{2, "T", {}, "<p>x</p>", "l.png"}, {1, {}, {}, {}, std::nullopt}}}},
        {R"({"data": {"id": 3, "translations": null}})", AgreementData{3, {}, {}, {}}},
        {R"({"data": {"translations": [{"logo": null}]}})", AgreementData{0, {}, {}, {{0, {}, {}, {}, std::nullopt}}}},
        {R"({"data": {"translations": {"language_id": 1}}})", std::nullopt},
        {R"({"data": {"translations": [{"logo": 5}]}})", std::nullopt},
        {R"({"data": null})", std::nullopt},
        {R"({"id": 3})", std::nullopt},
    };
    for (const auto& c : cases) {
        std::optional<AgreementData> read;
        try {
            read = CatalogApiService::decodeAgreement(Json::parse(c.body));
        } catch (const RecordError&) {
        }
        EXPECT_EQ(read, c.read) << c.body;
    }
}

TEST(RichTextSanitizerTest, KeepsTheTextItsLayoutAndItsLinksButNothingThatRunsOrLoads) {
    const struct {
        const char* html;
        const char* safe;
    } cases[] = {
        {"<h1>Terms</h1><p>One <b>two</b><br/></p><ul><li>a</li></ul>",
         "<h1>Terms</h1><p>One <b>two</b><br /></p><ul><li>a</li></ul>"},
        {R"x(<a href="https://vexilvpn.app/privacy" target=_blank onclick="x()">policy</a>)x",
         R"x(<a href="https://vexilvpn.app/privacy">policy</a>)x"},
        {R"x(<a HREF='mailto:support@vexilvpn.app'>mail</a>)x", R"x(<a href="mailto:support@vexilvpn.app">mail</a>)x"},
        {R"x(<a href="javascript:alert(1)">x</a><a href="file:///C:/run.exe">y</a><a href="jav&#x61;script:z">z</a>)x",
         "<a>x</a><a>y</a><a>z</a>"},
        {"a<script>alert('<p>')</script>b<SCRIPT src=x></SCRIPT >c<style>p{color:red}</style>d", "abcd"},
        {"a<script>never closed <p>b</p>", "a"},
        {"<scr<script></script>ipt>x", "<scr>ipt>x"},
        {R"x(<img src="https://tracker.example/p.gif"><img src=//cdn.example/a.png><img>)x", ""},
        {R"x(<img alt="logo" src=" data:image/png;base64,AAAA" width=10>)x",
         R"x(<img alt="logo" src=" data:image/png;base64,AAAA" width="10">)x"},
        {R"x(<p style="color: red">x</p><p style="background-image: url(http://e.x/a)">y</p><td background="b.png">)x",
         R"x(<p style="color: red">x</p><p>y</p><td>)x"},
        {R"x(<p style="back&#103;round: u&#114;l(http://e.x)">y</p>)x", "<p>y</p>"},
        {R"x(<link rel="stylesheet" href="http://e.x/s.css"><meta http-equiv="refresh">text)x", "text"},
        {"<!-- <img src=http://e.x> -->visible<!doctype html>", "visible"},
        {"1 < 2 & 3 > 2; a <= b", "1 &lt; 2 & 3 > 2; a &lt;= b"},
        {R"x(<p title='say "hi"'>x</p>)x", R"x(<p title="say &quot;hi&quot;">x</p>)x"},
        {"<p>Конец</p>", "<p>Конец</p>"},
        {"", ""},
    };
    for (const auto& c : cases) {
        const QString safe = sanitizeRichText(QString::fromUtf8(c.html));
        EXPECT_EQ(safe, QString::fromUtf8(c.safe)) << c.html;
        EXPECT_EQ(sanitizeRichText(safe), safe) << "made safe twice: " << c.html;
    }
}

// The catalogue's calls over the real clients, with the interceptor that sets the interface language.
class CatalogTest : public ::testing::Test {
protected:
    CatalogTest() {
        const HttpClient::Options options{QUrl(sandbox.base()), std::chrono::seconds(20), std::chrono::seconds(20)};
        const auto interceptors = [&] {
            return QList<std::shared_ptr<Interceptor>>{
                std::make_shared<AccessTokenInterceptor>(local.preferences, [] { return QStringLiteral("en"); })};
        };
        mainClient = std::make_shared<MainAppServerApiClient>(interceptors(), options);
        catalogClient = std::make_shared<CatalogAppServerApiClient>(interceptors(), options);
        auto main = std::make_shared<LocaleRepositoryImpl>(
            std::make_shared<MainRemoteDataSource>(std::make_shared<MainApiService>(mainClient), local.preferences));
        auto catalog = std::make_shared<CatalogRepositoryImpl>(std::make_shared<CatalogRemoteDataSource>(
            std::make_shared<CatalogApiService>(catalogClient), local.preferences));
        useCases = std::make_shared<AppUseCases>();
        useCases->fetchLocalizationUseCase = std::make_shared<FetchLocalizationUseCase>(main);
        useCases->updateLocalizationUseCase = std::make_shared<UpdateLocalizationUseCase>(main);
        useCases->fetchFaqListUseCase = std::make_shared<FetchFaqListUseCase>(main);
        useCases->fetchVpnCountriesUseCase = std::make_shared<FetchVpnCountriesUseCase>(main);
        useCases->fetchAgreementTextUseCase = std::make_shared<FetchAgreementTextUseCase>(catalog);
    }

    // A service over the stored language ("EN" when none is given).
    std::shared_ptr<CatalogService> service(const QString& language = QStringLiteral("EN")) {
        await(local.preferences->saveLocalization(language));
        locale = std::make_shared<LocaleService>(useCases, [] { return QStringLiteral("en"); });
        await(locale->init());
        return std::make_shared<CatalogService>(useCases, locale);
    }
    void faults(const Json& body) {
        RestApiClient admin({}, {QUrl(sandbox.base()), std::chrono::seconds(20), std::chrono::seconds(20)});
        await(admin.request(RestMethod::post, QStringLiteral("/__sandbox/faults"), {{}, body, {}}));
    }
    // Canned FAQ pages: `count` entries from `first` on, with this total.
    static Json faqPage(int first, int count, int total) {
        Json items = Json::array();
        for (int id = first; id < first + count; ++id) {
            // Appended, not `"Q" + std::to_string(id)`: once inlined at -O2, g++ 12 reports a false -Wrestrict
            // for that operator+, which prepends into the temporary.
            std::string question = "Q";
            question += std::to_string(id);
            items.push_back({{"_id", id}, {"question", question}, {"answer", "A"}});
        }
        return {{"_items", items}, {"_meta", {{"page", 1}, {"max_results", 25}, {"total", total}}}};
    }
    int faqRequests() { return sandbox.count("GET /api/faq -> "); }
    static QStringList column(RecordListModel* model, const QString& role) {
        QStringList values;
        for (const QVariantMap& row : model->rows())
            values << row.value(role).toString();
        return values;
    }

    SandboxProcess sandbox{{QStringLiteral("--http")}};
    TestPreferences local;
    // REST clients outlive every request they carry.
    std::shared_ptr<MainAppServerApiClient> mainClient;
    std::shared_ptr<CatalogAppServerApiClient> catalogClient;
    std::shared_ptr<AppUseCases> useCases;
    std::shared_ptr<LocaleService> locale;
};

TEST_F(CatalogTest, InitLoadsTheAgreementTheFirstFaqPageAndTheCountriesWithVpnInTheInterfaceLanguage) {
    auto catalog = service(QStringLiteral("RU"));
    EXPECT_TRUE(catalog->isLoadingFAQList());
    await(catalog->init());

    EXPECT_TRUE(catalog->agreementData().startsWith("<h1>Пользовательское соглашение</h1>"))
        << catalog->agreementData().toStdString();
    EXPECT_TRUE(catalog->agreementData().contains(R"(<a href="https://vexilvpn.app/privacy">)"));
    EXPECT_FALSE(catalog->isLoadingAgreementData());

    // Countries with VPN servers, by name; an empty English name falls back to the plain one.
    EXPECT_EQ(column(catalog->vpnCountriesModel(), QStringLiteral("isoName")),
              (QStringList{"FI", "DE", "JP", "NL", "CH", "US"}));
    EXPECT_EQ(catalog->vpnCountries()[4].names.value("EN"), "Switzerland");
    EXPECT_EQ(column(catalog->vpnCountriesModel(), QStringLiteral("localizedName"))[4], "Швейцария");

    // The first FAQ page, asked for in English but sent in the interface language.
    EXPECT_FALSE(catalog->isLoadingFAQList());
    EXPECT_TRUE(catalog->isMoreLoadingFAQList());
    ASSERT_EQ(catalog->faqList().size(), 25);
    EXPECT_EQ(catalog->faqList()[0].question, "Что такое VexilVPN?");
    EXPECT_EQ(catalog->faqList()[0].questionTranslations.value("EN"), "What is VexilVPN?");
    EXPECT_EQ(catalog->faqPage(), 2);

    // The next init goes on with the next page; the entry without Russian shows its plain text.
    await(catalog->init());
    ASSERT_EQ(catalog->faqList().size(), 30);
    EXPECT_FALSE(catalog->isMoreLoadingFAQList());
    const QStringList questions = column(catalog->faqListModel(), QStringLiteral("localizedQuestion"));
    EXPECT_EQ(questions.first(), "Что такое VexilVPN?");
    EXPECT_EQ(questions.last(), R"(What does "Recommended server" mean?)");
    EXPECT_EQ(QSet<QString>(questions.begin(), questions.end()).size(), 30) << "no entry twice";

    // Another language re-renders the rows in place.
    QSignalSpy resets(catalog->faqListModel(), &QAbstractItemModel::modelReset);
    QSignalSpy changes(catalog->faqListModel(), &QAbstractItemModel::dataChanged);
    await(locale->changeLocalization(LanguageFlags::english));
    EXPECT_EQ(column(catalog->faqListModel(), QStringLiteral("localizedQuestion")).first(), "What is VexilVPN?");
    EXPECT_EQ(
        column(catalog->faqListModel(), QStringLiteral("localizedAnswer")).first(),
        "VexilVPN is a desktop client that sends your traffic through an encrypted tunnel to one of our servers.");
    EXPECT_EQ(column(catalog->vpnCountriesModel(), QStringLiteral("localizedName"))[4], "Switzerland");
    EXPECT_TRUE(resets.isEmpty());
    EXPECT_FALSE(changes.isEmpty());
}

// Paging stops at a short page or once the backend's total is there, and never asks past the end.
TEST_F(CatalogTest, FaqPagingStopsAtTheEndAndNeverRepeatsAnEntry) {
    const struct {
        const char* why;
        std::optional<Json> canned; // none: the sandbox's own 30 entries
        QList<qsizetype> sizes;     // after each of three calls
        QList<bool> more;
        int requests;
    } cases[] = {
        {"total 3 in one page", faqPage(1, 3, 3), {3, 3, 3}, {false, false, false}, 1},
        {"30 entries, pages of 25", std::nullopt, {25, 30, 30}, {true, false, false}, 2},
        {"an empty first page", faqPage(1, 0, 0), {0, 0, 0}, {false, false, false}, 1},
        {"a full page holding the whole total", faqPage(1, 25, 25), {25, 25, 25}, {false, false, false}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        faults(c.canned ? Json{{"respond", {{"/faq", {{"status", 200}, {"body", *c.canned}}}}}} : Json::object());
        auto catalog = service();
        const int before = faqRequests();
        for (int call = 0; call < 3; ++call) {
            await(catalog->fetchFAQList());
            EXPECT_EQ(catalog->faqList().size(), c.sizes[call]) << "call " << call;
            EXPECT_EQ(catalog->isMoreLoadingFAQList(), c.more[call]) << "call " << call;
            EXPECT_FALSE(catalog->isLoadingFAQList());
            EXPECT_EQ(catalog->faqListModel()->count(), catalog->faqList().size());
        }
        // The sandbox logs a request before it answers; its log may reach us a little later than the answer.
        waitUntil([&] { return faqRequests() - before >= c.requests; });
        EXPECT_EQ(faqRequests() - before, c.requests);
    }

    // A page that repeats entries of the one before (the list moved on the backend) adds only the new ones.
    faults({{"respond", {{"/faq", {{"status", 200}, {"body", faqPage(1, 25, 60)}}}}}});
    auto catalog = service();
    await(catalog->fetchFAQList());
    faults({{"respond", {{"/faq", {{"status", 200}, {"body", faqPage(21, 25, 60)}}}}}});
    await(catalog->fetchFAQList());
    ASSERT_EQ(catalog->faqList().size(), 45);
    EXPECT_EQ(catalog->faqList().last().id, 45);
    EXPECT_EQ(catalog->faqPage(), 3);
}

TEST_F(CatalogTest, AFailedFetchChangesNothingButTheLoadingFlags) {
    auto catalog = service();
    await(catalog->init());
    const QString agreement = catalog->agreementData();
    const auto countries = catalog->vpnCountries();
    ASSERT_FALSE(agreement.isEmpty());

    faults({{"force_status", {{"/nation", 500}, {"/blog/private-policy", 503}}}, {"malformed", Json::array({"/faq"})}});
    await(catalog->init());
    EXPECT_EQ(catalog->agreementData(), agreement);
    EXPECT_FALSE(catalog->isLoadingAgreementData());
    EXPECT_EQ(catalog->vpnCountries(), countries);
    EXPECT_EQ(catalog->faqList().size(), 25);
    EXPECT_EQ(catalog->faqPage(), 2) << "the failed page is asked for again";
    EXPECT_TRUE(catalog->isMoreLoadingFAQList());
    EXPECT_FALSE(catalog->isLoadingFAQList());

    // Answers that do not read are failures too: a country of the wrong shape, an agreement without "data".
    const Json wrongCountry = {{"_items", Json::array({{{"_id", 1}, {"with_vpn", "yes"}}})}};
    const Json noData = {{"id", 1}};
    faults({{"respond",
             {{"/nation", {{"status", 200}, {"body", wrongCountry}}},
              {"/blog/private-policy", {{"status", 200}, {"body", noData}}}}}});
    await(catalog->fetchVpnCountries(CatalogService::countriesQuery()));
    await(catalog->fetchAgreementText());
    EXPECT_EQ(catalog->vpnCountries(), countries);
    EXPECT_EQ(catalog->agreementData(), agreement);
}

TEST_F(CatalogTest, TheAgreementIsTheFirstTranslationMadeSafe) {
    const struct {
        const char* why;
        Json translations;
        QString text;
    } cases[] = {
        {"no translations", Json::array(), QString()},
        {"the first without a text", Json::array({{{"language_id", 1}}, {{"language_id", 2}, {"text", "second"}}}),
         QString()},
        {"backend HTML",
         Json::array({{{"text", R"x(<h2>T</h2><script>steal()</script><img src="http://e.x/t.gif">)x"
                                R"x(<a href="https://e.x">l</a>)x"}}}),
         R"(<h2>T</h2><a href="https://e.x">l</a>)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        faults({{"respond",
                 {{"/blog/private-policy",
                   {{"status", 200}, {"body", {{"data", {{"id", 1}, {"translations", c.translations}}}}}}}}}});
        auto catalog = service();
        await(catalog->fetchAgreementText());
        EXPECT_EQ(catalog->agreementData(), c.text);
        EXPECT_FALSE(catalog->isLoadingAgreementData());
    }

    // Overlapping loads (a start-up load and a reload): loading until the last one is back.
    faults({{"delay_ms", 600}});
    auto catalog = service();
    const int before = sandbox.count("GET /api/blog/private-policy -> ");
    auto slow = catalog->fetchAgreementText();
    // The delay is lifted only once the slow request is in, or it might not be slow at all.
    ASSERT_TRUE(waitUntil([&] { return sandbox.count("GET /api/blog/private-policy -> ") > before; }));
    faults(Json::object());
    await(catalog->fetchAgreementText());
    EXPECT_TRUE(catalog->isLoadingAgreementData());
    await(std::move(slow));
    EXPECT_FALSE(catalog->isLoadingAgreementData());
    EXPECT_TRUE(catalog->agreementData().startsWith("<h1>User agreement</h1>"));
}

TEST_F(CatalogTest, TheStoreMirrorsTheServiceAndLoadsMoreOnRequest) {
    auto catalog = service();
    CatalogStore store(catalog);
    EXPECT_TRUE(store.isLoadingFAQList()) << "the service's value at once";
    EXPECT_EQ(store.faqList(), catalog->faqListModel());
    QSignalSpy agreementChanged(&store, &CatalogStore::agreementDataChanged);
    QSignalSpy moreChanged(&store, &CatalogStore::isMoreLoadingFAQListChanged);
    await(catalog->init());
    EXPECT_FALSE(agreementChanged.isEmpty());
    EXPECT_EQ(store.agreementData(), catalog->agreementData());
    EXPECT_FALSE(store.isLoadingFAQList());
    EXPECT_EQ(store.vpnCountries()->count(), 6);

    store.fetchFAQList();
    EXPECT_TRUE(waitUntil([&] { return !store.isMoreLoadingFAQList(); }));
    EXPECT_EQ(store.faqList()->count(), 30);
    EXPECT_FALSE(moreChanged.isEmpty());
    const QString text = store.toString();
    EXPECT_TRUE(text.startsWith("agreementData: <h1>User agreement</h1>")) << text.toStdString();
    EXPECT_TRUE(text.contains(",\nisLoadingAgreementData: false,\nisLoadingFAQList: false,\n"
                              "isMoreLoadingFAQList: false,\nfaqList: [FaqModel(id: "));
    EXPECT_TRUE(text.contains("\nvpnCountries: [ServerCountryModel(id: "));

    // Without a service, as in a QML preview: the defaults.
    CatalogStore empty(std::shared_ptr<CatalogService>{});
    EXPECT_TRUE(empty.isMoreLoadingFAQList());
    EXPECT_EQ(empty.faqList(), nullptr);
    empty.fetchFAQList();
}

// QML makes its store over the registry's service and reads both lists as models, a role per field.
TEST_F(CatalogTest, QmlReadsTheListsThroughAStoreItCreates) {
    auto catalog = service(QStringLiteral("RU"));
    await(catalog->init());
    ServiceLocator::instance().registerSingleton<CatalogService>(catalog);
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQml
        import QtQml.Models
        import Vexil.App
        QtObject {
            property CatalogStore store: CatalogStore {}
            property Instantiator questions: Instantiator {
                model: store.faqList
                delegate: QtObject {
                    required property string localizedQuestion
                    required property var questionTranslations
                    required property int priority
                }
            }
            property Instantiator countries: Instantiator {
                model: store.vpnCountries
                delegate: QtObject {
                    required property string isoName
                    required property var names
                }
            }
            readonly property string firstQuestion: questions.count ? questions.objectAt(0).localizedQuestion : ""
            readonly property string firstInEnglish: questions.count ? questions.objectAt(0).questionTranslations.EN : ""
            readonly property int lastPriority: questions.count ? questions.objectAt(questions.count - 1).priority : 0
            readonly property string country: countries.count ? countries.objectAt(0).names.RU : ""
            readonly property bool more: store.isMoreLoadingFAQList
        })",
                      QUrl(QStringLiteral("qrc:/catalog-test.qml")));
    std::unique_ptr<QObject> root(component.create());
    ServiceLocator::instance().unregister<CatalogService>();
    ASSERT_TRUE(root) << component.errorString().toStdString();
    EXPECT_EQ(root->property("firstQuestion").toString(), "Что такое VexilVPN?");
    EXPECT_EQ(root->property("firstInEnglish").toString(), "What is VexilVPN?");
    EXPECT_EQ(root->property("lastPriority").toInt(), 25);
    EXPECT_EQ(root->property("country").toString(), "Финляндия");
    EXPECT_TRUE(root->property("more").toBool());

    // The next page reaches QML as added rows.
    await(catalog->fetchFAQList());
    EXPECT_EQ(root->property("lastPriority").toInt(), 30);
    EXPECT_FALSE(root->property("more").toBool());
}

TEST_F(CatalogTest, AServiceGoneWhileAPageIsOnItsWayIsNotTouched) {
    faults({{"delay_ms", 300}});
    auto catalog = service();
    bool finished = false;
    auto loading = [](std::shared_ptr<CatalogService> catalog, bool& finished) -> QCoro::Task<> {
        QPointer<CatalogService> alive(catalog.get());
        auto init = alive->init();
        catalog.reset();
        co_await std::move(init);
        finished = !alive;
    };
    // The only owner goes at once; the answers still come.
    auto task = loading(std::exchange(catalog, nullptr), finished);
    EXPECT_TRUE(waitUntil([&] { return finished; }));
    EXPECT_TRUE(waitUntil([&] { return sandbox.count("GET /api/blog/private-policy -> 200") == 1; }));
}

} // namespace
