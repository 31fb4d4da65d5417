/*
 * Follows the interface language from the stored preference or the system language up to the QML
 * that shows it. The service tests run real use cases and a real repository over temporary
 * preferences, and only the system language is faked. A service has to go through init() before
 * its language counts as known, and the root QML keeps its shell inactive until then. The last
 * test leaves the service out and checks that applying a translation changes the text of a living
 * QML object.
 */
#include "LocaleService.h"
#include "AppPlatformConfig.h"
#include "LocaleRepositoryImpl.h"
#include "LocaleStore.h"
#include "ServiceLocator.h"
#include "Translations.h"
#include "WindowService.h"

#include "AsyncTest.h"
#include "TestPreferences.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The real chain: use cases → repository → data source → preferences in a file of our own.
class LocaleServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Both use cases share one repository, so what the update stores is what a later fetch
        // reads.
        auto repository =
            std::make_shared<LocaleRepositoryImpl>(std::make_shared<MainRemoteDataSource>(nullptr, preferences));
        useCases = std::make_shared<AppUseCases>(
            AppUseCases{.fetchLocalizationUseCase = std::make_shared<FetchLocalizationUseCase>(repository),
                        .updateLocalizationUseCase = std::make_shared<UpdateLocalizationUseCase>(repository)});
    }

    // Creates a service and takes it through init(). Each call gives a new service over the same
    // preferences, so a second call in one test acts as a restart of the program.
    std::shared_ptr<LocaleService> loaded(const QString& system) {
        // The system language is captured by value because the service, and the function in it,
        // live on after this call returns.
        auto service = std::make_shared<LocaleService>(useCases, [system] { return system; });
        EXPECT_TRUE(service->isLoadingLocale());
        runAsync([service]() -> QCoro::Task<> { co_await service->init(); });
        EXPECT_FALSE(service->isLoadingLocale());
        // A first run stores its choice (nobody waits for that; the store answers at once).
        EXPECT_FALSE(preferences->localization().isEmpty());
        return service;
    }

    // This member has to stay first: the two below are initialised from it, and members are
    // initialised in the order of declaration.
    TestPreferences local;
    std::shared_ptr<PreferenceStore> store = local.store;
    std::shared_ptr<AppPreferences> preferences = local.preferences;
    std::shared_ptr<AppUseCases> useCases;
};

TEST_F(LocaleServiceTest, StoredCodeOrSystemLanguageChoosesTheInterfaceLanguage) {
    // The system language counts only when nothing is stored. With "xx" stored on a Russian system
    // the result is English, not Russian, and the unknown code is kept.
    const struct {
        const char* stored;
        const char* system;
        LanguageFlags language;
        const char* code;
    } cases[] = {
        {"", "ru", LanguageFlags::russia, "RU"},  // first run on a Russian system
        {"", "de", LanguageFlags::english, "EN"}, // first run on a German system
        {"RU", "en", LanguageFlags::russia, "RU"},
        {"ru", "en", LanguageFlags::russia, "ru"}, // any letter case selects, the stored text is kept
        {"xx", "ru", LanguageFlags::english, "xx"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.stored) + "/" + c.system);
        // A first run saves its choice, so without this the German row would find the "RU" saved
        // by the row before it and come out Russian.
        runAsync([&]() -> QCoro::Task<> { co_await store->clear(); });
        // An empty entry is not saved at all, which makes the row a first run.
        if (*c.stored)
            runAsync([&]() -> QCoro::Task<> { co_await preferences->saveLocalization(QString::fromLatin1(c.stored)); });
        const auto service = loaded(QString::fromLatin1(c.system));
        EXPECT_EQ(service->selectedLanguage(), c.language);
        EXPECT_EQ(service->selectLocalization(), c.code);
        EXPECT_EQ(preferences->localization(), c.code);
    }
}

TEST_F(LocaleServiceTest, AChosenLanguageWinsOverTheSystemOnTheNextStart) {
    auto first = loaded(QStringLiteral("ru"));
    ASSERT_EQ(first->selectedLanguage(), LanguageFlags::russia);

    // Observers only ever see a language together with its code.
    QList<std::pair<QString, LanguageFlags>> seen;
    // The listener reads both values at every signal, whichever property it announces. If one were
    // updated and announced before the other, a pair such as "EN" with Russian would be recorded.
    // It is connected after init(), so the values of the start are not in the list.
    for (auto signal : {&LocaleService::selectLocalizationChanged, &LocaleService::selectedLanguageChanged,
                        &LocaleService::isLoadingLocaleChanged})
        QObject::connect(first.get(), signal, first.get(), [&] {
            seen << std::pair{first->selectLocalization(), first->selectedLanguage()};
        });
    LocaleStore store(first);
    store.changeLocalization(LanguageFlags::english);
    // changeLocalization() on the store gives nothing to await, so the test polls the preferences
    // until the new code arrives.
    ASSERT_TRUE(waitUntil([&] { return preferences->localization() == "EN"; }));
    // Without a recorded signal the loop below would pass without checking anything.
    EXPECT_FALSE(seen.isEmpty());
    for (const auto& [code, language] : seen) {
        EXPECT_EQ(code, "EN");
        EXPECT_EQ(language, LanguageFlags::english);
    }
    EXPECT_EQ(store.toString(),
              "selectedLanguage: LanguageFlags.english,\nselectLocalization: EN,\nisLoadingLocale: false");

    // The system still says Russian, so English can only come from the stored choice.
    const auto restarted = loaded(QStringLiteral("ru"));
    EXPECT_EQ(restarted->selectedLanguage(), LanguageFlags::english);
}

TEST_F(LocaleServiceTest, RootShowsNothingUntilTheLanguageIsKnown) {
    AppPlatformConfig::init();
    auto& locator = ServiceLocator::instance();
    locator.reset();
    QWindow window;
    locator.registerSingleton<WindowService>(std::make_shared<WindowService>(&window));
    // init() is deliberately left for later: the root object has to be created while the language
    // is still loading.
    auto service = std::make_shared<LocaleService>(useCases, [] { return QStringLiteral("ru"); });
    // Registered before the QML is created, since its objects look their services up in the
    // registry.
    locator.registerSingleton<LocaleService>(service);

    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/Vexil/App/qml/VexilVPN.qml")));
    std::unique_ptr<QObject> root(component.create());
    ASSERT_TRUE(root) << component.errorString().toStdString();
    QObject* shell = root->findChild<QObject*>(QStringLiteral("shell"));
    ASSERT_NE(shell, nullptr);
    EXPECT_FALSE(shell->property("active").toBool());

    runAsync([service]() -> QCoro::Task<> { co_await service->init(); });
    // The same shell object turns active once init() has finished; nothing is created anew.
    EXPECT_TRUE(shell->property("active").toBool());
    // The QML objects go before the services they use. The registry outlives this test, so it is
    // emptied here, before the local window that WindowService was given is destroyed.
    root.reset();
    locator.reset();
}

TEST(TranslationsTest, SwitchingTheLanguageRetranslatesQmlOnTheSpot) {
    QQmlEngine engine;
    // Uses a small catalogue made for this test in place of the product's own translation.
    Translations translations(&engine, QStringLiteral(":/i18n/l10n_probe"));
    QQmlComponent component(&engine);
    // qsTr() takes its context from the file name in the component's URL, so RetranslateProbe has
    // to match the context in the catalogue; under another name the text would stay English.
    component.setData("import QtQuick\nText { text: qsTr(\"Connect\") }",
                      QUrl(QStringLiteral("file:///RetranslateProbe.qml")));
    std::unique_ptr<QObject> text(component.create());
    ASSERT_TRUE(text) << component.errorString().toStdString();
    EXPECT_EQ(text->property("text").toString(), "Connect");

    translations.apply(LanguageFlags::russia);
    // This is the object created before the switch, so its binding was evaluated again in place.
    EXPECT_EQ(text->property("text").toString(), "Подключить");
    EXPECT_EQ(engine.uiLanguage(), "ru");
    // A language's own name does not change with the interface language.
    EXPECT_EQ(fetchName(LanguageFlags::russia), "Русский");
    EXPECT_EQ(fetchName(LanguageFlags::english), "English");

    translations.apply(LanguageFlags::english);
    EXPECT_EQ(text->property("text").toString(), "Connect");
}

} // namespace
