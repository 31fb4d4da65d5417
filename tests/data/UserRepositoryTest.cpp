// The VPN settings and remembered servers through the user repository, over real preference files.
#include "UserRepositoryImpl.h"

#include "AsyncTest.h"
#include "TestPreferences.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Saves settings and servers through the repository, reopens the preferences and checks what comes
// back. Tests that need damaged or partial text write it with the raw preferences, underneath the
// repository, and then read it through the repository. The sample server sets nearly every field
// to something other than its default, so a field lost on the way shows up when whole records are
// compared. The printing test at the end needs no storage.
ServerModel finnishServer() {
    ServerModel server;
    server.id = 7;
    server.created = QStringLiteral("2026-01-02T03:04:05Z");
    server.active = true;
    server.countryId = 3;
    server.domain = QStringLiteral("fi-1.example.net");
    server.proto = 2;
    server.forFreeUse = true;
    // The trailing underscore is there because private is a C++ keyword; the stored and printed
    // name has none.
    server.private_ = true;
    server.flagPathIcon = QStringLiteral("FI");
    server.country.id = 3;
    server.country.names = {{QStringLiteral("EN"), QStringLiteral("Finland")},
                            {QStringLiteral("RU"), QStringLiteral("Финляндия")}};
    // Differs from both entries in names, so mixing up the two fields would be noticed.
    server.country.name = QStringLiteral("Suomi");
    server.country.isoName = QStringLiteral("FI");
    server.country.withVpn = true;
    server.country.flagPathIcon = QStringLiteral("FI");
    server.isFavourite = true;
    return server;
}

class UserRepositoryTest : public ::testing::Test {
protected:
    void SetUp() override { open(); }
    // Runs before each test and again inside a test to act as a restart. The preferences are
    // reopened first, because the store, the raw preferences and the repository are then taken
    // from or built on the new ones. With a null remote source, only calls that stay on local
    // settings may be made.
    void open() {
        local.reopen();
        store = local.store;
        raw = local.preferences;
        repository = std::make_unique<UserRepositoryImpl>(raw, nullptr); // the local settings only
    }

    TestPreferences local;
    std::shared_ptr<PreferenceStore> store;
    std::shared_ptr<AppPreferences> raw;
    std::unique_ptr<UserRepositoryImpl> repository;
};

TEST_F(UserRepositoryTest, SettingsAndServersSurviveARestart) {
    // With nothing stored yet, the flags read as off and the servers as absent.
    EXPECT_FALSE(repository->getKillSwitch());
    EXPECT_FALSE(repository->getRecommended());
    EXPECT_FALSE(repository->getLastSelectedServer().has_value());
    EXPECT_FALSE(repository->getLastConnectedServer().has_value());

    EXPECT_TRUE(await(repository->saveKillSwitch(true)));
    EXPECT_TRUE(await(repository->saveLastSelected(true)));
    EXPECT_TRUE(await(repository->saveLastConnectedServer(finnishServer())));
    // From here on reads go through reopened preferences and a new repository, so nothing can be
    // answered from the old objects.
    open();
    EXPECT_TRUE(repository->getKillSwitch());
    EXPECT_TRUE(repository->getLastSelected());
    // This flag was not saved, so it shows that storing the others did not switch it on.
    EXPECT_FALSE(repository->getAutoConnect());
    EXPECT_EQ(repository->getLastConnectedServer(), finnishServer());
    EXPECT_FALSE(repository->getLastSelectedServer().has_value()) << "the other key is untouched";

    // The stored form is the record's own JSON object, compact, keys in field order.
    const QString stored = raw->getSettingsString(SettingsPrefKey::lastConnectedServer);
    // An empty field such as updated is written as an empty string, not left out.
    EXPECT_TRUE(
        stored.startsWith(R"({"id":7,"created":"2026-01-02T03:04:05Z","updated":"","active":true,"countryId":3,)"))
        << stored.toStdString();
    EXPECT_TRUE(stored.contains(R"("private":true)"));
    EXPECT_TRUE(stored.contains(R"("country":{"id":3,"names":{"EN":"Finland","RU":"Финляндия"},"name":"Suomi")"));
}

TEST_F(UserRepositoryTest, AStoredServerThatCannotBeReadIsNone) {
    // The cases go from text that is not JSON, through JSON that is not an object, to objects with
    // one field of the wrong type. The last kind shows that a single bad field discards the whole
    // server, even when its id is fine.
    const struct {
        const char* what;
        const char* text;
    } unreadable[] = {
        {"a cut-off object", "{"},
        {"not JSON", "Finland"},
        {"a list", "[1, 2]"},
        {"a string", "\"server\""},
        {"an id that is text", R"({"id": "seven"})"},
        {"a country that is not an object", R"({"id": 1, "country": 5})"},
        {"a flag that is not a boolean", R"({"id": 1, "isFavourite": "yes"})"},
    };
    for (const auto& c : unreadable) {
        // Stops the test if the text was not stored, since an absent value would also read as none
        // and prove nothing.
        ASSERT_TRUE(await(raw->saveSettingsString(SettingsPrefKey::lastConnectedServer, QString::fromUtf8(c.text))));
        EXPECT_FALSE(repository->getLastConnectedServer().has_value()) << c.what;
    }
}

TEST_F(UserRepositoryTest, ReadingIsLenientWhereTheRecordAllowsIt) {
    // An id of 7.9 becomes 7 and 2.0 becomes 2, while null, a missing member and an unknown one
    // are all accepted. Only a value of the wrong type makes a server unreadable.
    ASSERT_TRUE(
        await(raw->saveSettingsString(SettingsPrefKey::lastSelectedServer,
                                      QStringLiteral(R"({"id": 7.9, "proto": 2.0, "domain": null, "extra": [1]})"))));
    const auto server = repository->getLastSelectedServer();
    // Has to stop the test on failure, because the lines below dereference the optional.
    ASSERT_TRUE(server.has_value());
    EXPECT_EQ(server->id, 7) << "numbers are truncated";
    EXPECT_EQ(server->proto, 2);
    EXPECT_EQ(server->domain, "") << "null keeps the default";
    EXPECT_EQ(server->country, ServerCountryModel()) << "a missing country is the empty one";
    EXPECT_TRUE(server->country.names.isEmpty());
}

TEST(ServerRecordTest, PrintsAsNameAndFieldsInOrder) {
    ServerCountryModel country;
    country.id = 3;
    country.names = {{QStringLiteral("EN"), QStringLiteral("Finland")},
                     {QStringLiteral("RU"), QStringLiteral("Финляндия")}};
    country.isoName = QStringLiteral("FI");
    // Fields left empty are still printed, with nothing after the colon, and the map prints its
    // keys and values without quotes.
    EXPECT_EQ(
        record::toString(country),
        "ServerCountryModel(id: 3, names: {EN: Finland, RU: Финляндия}, name: , created: , updated: , isoName: FI, "
        "isoName3: , withVpn: false, flagPathIcon: )");
    EXPECT_TRUE(record::toString(finnishServer())
                    .startsWith("ServerModel(id: 7, created: 2026-01-02T03:04:05Z, updated: , active: true"));
    EXPECT_TRUE(record::toString(finnishServer()).contains(", private: true, "));
}

} // namespace
