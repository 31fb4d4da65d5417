#include "AppPreferences.h"
#include "LogBuffer.h"

#include "AsyncTest.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class AppPreferencesTest : public ::testing::Test {
protected:
    void SetUp() override { open(); }

    void open() {
        store = await(PreferenceStore::open(storePath()));
        protection = DataProtection::createDefault(folder.filePath(QStringLiteral("user.key")));
        preferences = std::make_unique<AppPreferences>(store, protection);
    }
    QString storePath() const { return folder.filePath(QStringLiteral("prefs/preferences.json")); }
    // The raw AES key, unwrapped the way the product does it.
    QByteArray aesKey() const {
        const QByteArray wrapped = QByteArray::fromBase64(store->getString(AppPreferences::randomKeyKey)->toLatin1());
        return protection->unprotect(wrapped).value_or(QByteArray());
    }
    QStringList indexEntries() const {
        QStringList found;
        for (const QString& key : store->keys())
            if (store->getString(key) && store->getString(key)->toInt() >= 0 && key.endsWith(QLatin1Char('=')))
                found << key;
        return found;
    }

    QTemporaryDir folder;
    std::shared_ptr<PreferenceStore> store;
    std::shared_ptr<DataProtection> protection;
    std::unique_ptr<AppPreferences> preferences;
};

TEST_F(AppPreferencesTest, FreshStoreGivesTheDefaults) {
    EXPECT_EQ(await(preferences->accessToken()), "");
    EXPECT_EQ(await(preferences->password()), "");
    EXPECT_FALSE(preferences->username().has_value());
    EXPECT_EQ(preferences->fetchSpParam(), "");
    EXPECT_EQ(preferences->localization(), "");
    for (SettingsPrefKey key : allSettingsPrefKeys) {
        EXPECT_FALSE(preferences->getBool(key)) << toString(key).toStdString();
        EXPECT_EQ(preferences->getSettingsString(key), "");
    }
    EXPECT_EQ(toString(SettingsPrefKey::lastConnectedServer), "SettingsPrefKey.lastConnectedServer");
    EXPECT_FALSE(QFile::exists(storePath())) << "reading writes nothing";
}

TEST_F(AppPreferencesTest, SecureEntriesFollowTheStoredLayout) {
    EXPECT_TRUE(await(preferences->savePassword(QStringLiteral("p@ss wörd"))));
    EXPECT_FALSE(await(preferences->savePassword(QString())));
    EXPECT_EQ(await(preferences->password()), "p@ss wörd");

    QTemporaryDir other;
    auto fresh = await(PreferenceStore::open(other.filePath(QStringLiteral("p.json"))));
    AppPreferences tokens(fresh, protection);
    for (const char* token : {"first.jwt.token", "second.jwt.token", "third.jwt.token"})
        EXPECT_TRUE(await(tokens.saveAccessToken(QString::fromLatin1(token))));
    EXPECT_EQ(await(tokens.accessToken()), "third.jwt.token");
    const QStringList ivs = fresh->getStringList(AppPreferences::randomKeyListKey).value();
    ASSERT_EQ(ivs.size(), 3);
    for (const QString& iv : ivs)
        EXPECT_EQ(QByteArray::fromBase64(iv.toLatin1()).size(), 16);
    // randomKey, randomKeyList, the token and one index entry per write.
    EXPECT_EQ(fresh->keys().size(), 6) << fresh->keys().join(' ').toStdString();
    const QString ciphertext = fresh->getString(AppPreferences::accessTokenKey).value();
    EXPECT_EQ(fresh->getString(ciphertext), "2");
    // The key on disk is wrapped, never the raw key.
    EXPECT_NE(QByteArray::fromBase64(fresh->getString(AppPreferences::randomKeyKey)->toLatin1()).size(), 32);
}

TEST_F(AppPreferencesTest, SignOutAndDeletionKeepOnlyWhatTheyShould) {
    await(preferences->saveUsername(QStringLiteral("user@example.com")));
    await(preferences->saveSpParam(AppPreferences::privacyKey, QStringLiteral("false")));
    await(preferences->saveLocalization(QStringLiteral("RU")));
    await(preferences->saveBool(SettingsPrefKey::isKillSwitch, true));
    await(preferences->saveSettingsString(SettingsPrefKey::lastConnectedServer, QStringLiteral(R"({"id":3})")));
    await(preferences->saveAccessToken(QStringLiteral("token")));

    await(preferences->clearCurrentUserData());
    EXPECT_EQ(preferences->username(), "user@example.com");
    EXPECT_EQ(preferences->fetchSpParam(), "false");
    EXPECT_EQ(preferences->localization(), "RU");
    EXPECT_FALSE(preferences->getBool(SettingsPrefKey::isKillSwitch));
    EXPECT_EQ(await(preferences->accessToken()), "");
    QStringList keys = store->keys();
    keys.sort();
    EXPECT_EQ(keys, QStringList({"VexilVPNLocalization", "privacy", "username"}));

    await(preferences->removeCurrentUserData());
    EXPECT_FALSE(preferences->username().has_value());
    keys = store->keys();
    keys.sort();
    EXPECT_EQ(keys, QStringList({"VexilVPNLocalization", "privacy"}));

    // A store that never had "privacy" ends up with the key holding the empty text.
    await(store->clear());
    await(preferences->clearCurrentUserData());
    EXPECT_TRUE(store->contains(AppPreferences::privacyKey));
    EXPECT_EQ(store->getString(AppPreferences::privacyKey), "");
}

TEST_F(AppPreferencesTest, WritesSurviveAReopenAndTheFileIsTheOwnersAlone) {
    await(preferences->saveAccessToken(QStringLiteral("persisted")));
    await(preferences->saveBool(SettingsPrefKey::isAutoConnect, true));
    await(store->setStringList(QStringLiteral("list"), {QStringLiteral("a"), QStringLiteral("b")}));
    open();
    EXPECT_EQ(await(preferences->accessToken()), "persisted");
    EXPECT_TRUE(preferences->getBool(SettingsPrefKey::isAutoConnect));
    EXPECT_EQ(store->getStringList(QStringLiteral("list")), QStringList({"a", "b"}));
    const auto permissions = QFile::permissions(storePath());
    EXPECT_TRUE(permissions.testFlags(QFile::ReadOwner | QFile::WriteOwner));
    EXPECT_FALSE(permissions & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther));

    // Another user's key cannot unwrap ours: the secret reads as empty instead of failing.
    QFile::remove(folder.filePath(QStringLiteral("user.key")));
    protection = DataProtection::createDefault(folder.filePath(QStringLiteral("other.key")));
    AppPreferences stranger(store, protection);
    EXPECT_EQ(await(stranger.accessToken()), "");
}

TEST_F(AppPreferencesTest, DamagedFilesAreMovedAsideAndTheStoreStartsEmpty) {
    const struct {
        const char* why;
        QByteArray text;
    } cases[] = {{"truncated", R"({"username": "user@exa)"},
                 {"not an object", "[1, 2]"},
                 {"binary", QByteArray("\xff\xfe\x00garbage", 10)},
                 // Writing this back would overflow the stack.
                 {"nested too deep", "{\"username\": " + QByteArray(300000, '[') + QByteArray(300000, ']') + "}"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        QDir(folder.filePath(QStringLiteral("prefs"))).removeRecursively();
        QDir().mkpath(folder.filePath(QStringLiteral("prefs")));
        QFile file(storePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.text);
        file.close();
        open();
        EXPECT_TRUE(store->keys().isEmpty());
        const QStringList aside = QDir(folder.filePath(QStringLiteral("prefs")))
                                      .entryList({QStringLiteral("preferences.json.corrupt-*")}, QDir::Files);
        ASSERT_EQ(aside.size(), 1);
        QFile kept(folder.filePath(QStringLiteral("prefs/") + aside.first()));
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), c.text) << "the damaged file is kept as it was";
        EXPECT_EQ(LogBuffer::instance().entries().back().level, Log::Level::warning);
    }
    // Values of an unexpected type read as their defaults.
    QFile file(storePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(R"({"isKillSwitch": "yes", "username": 5, "randomKeyList": [1]})");
    file.close();
    open();
    EXPECT_FALSE(preferences->getBool(SettingsPrefKey::isKillSwitch));
    EXPECT_FALSE(preferences->username().has_value());
    EXPECT_EQ(await(preferences->accessToken()), "");
}

// openssl enc with -nopad over exactly what the store holds; PKCS#7 is added or removed by hand.
QByteArray opensslCtr(bool decrypt, const QByteArray& key, const QByteArray& iv, const QByteArray& input) {
    QProcess openssl;
    QStringList arguments{QStringLiteral("enc"),          QStringLiteral("-aes-256-ctr"),   QStringLiteral("-nopad"),
                          QStringLiteral("-K"),           QString::fromLatin1(key.toHex()), QStringLiteral("-iv"),
                          QString::fromLatin1(iv.toHex())};
    if (decrypt)
        arguments.insert(1, QStringLiteral("-d"));
    openssl.start(QStringLiteral("openssl"), arguments);
    openssl.write(input);
    openssl.closeWriteChannel();
    openssl.waitForFinished();
    EXPECT_EQ(openssl.exitCode(), 0) << openssl.readAllStandardError().toStdString();
    return openssl.readAllStandardOutput();
}

TEST_F(AppPreferencesTest, SecureValuesInteroperateWithTheOpensslTool) {
    const QString token = QStringLiteral("eyJhbGciOiJIUzI1NiJ9.payload.signature-with-ümlaut");
    await(preferences->saveAccessToken(token));
    const QByteArray ciphertext = QByteArray::fromBase64(store->getString(AppPreferences::accessTokenKey)->toLatin1());
    const QByteArray iv =
        QByteArray::fromBase64(store->getStringList(AppPreferences::randomKeyListKey)->first().toLatin1());
    QByteArray plain = opensslCtr(true, aesKey(), iv, ciphertext);
    ASSERT_FALSE(plain.isEmpty());
    const int padding = plain.back();
    ASSERT_TRUE(padding >= 1 && padding <= 16);
    EXPECT_EQ(plain.right(padding), QByteArray(padding, static_cast<char>(padding)));
    plain.chop(padding);
    EXPECT_EQ(QString::fromUtf8(plain), token);

    // The other way: entries written by hand with an unwrapped 32-byte key and openssl's ciphertext.
    const QByteArray key = QByteArray::fromHex("000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f");
    const QByteArray iv2 = QByteArray::fromHex("f0f1f2f3f4f5f6f7f8f9fafbfcfdfeff");
    QByteArray password = QStringLiteral("correct horse battery staple").toUtf8();
    const int pad = 16 - password.size() % 16;
    const QByteArray encrypted = opensslCtr(false, key, iv2, password + QByteArray(pad, static_cast<char>(pad)));
    await(store->clear());
    await(store->setString(AppPreferences::randomKeyKey, QString::fromLatin1(key.toBase64())));
    await(store->setStringList(AppPreferences::randomKeyListKey,
                               {QString::fromLatin1(iv.toBase64()), QString::fromLatin1(iv2.toBase64())}));
    await(store->setString(QString::fromLatin1(encrypted.toBase64()), QStringLiteral("1")));
    await(store->setString(AppPreferences::passwordKey, QString::fromLatin1(encrypted.toBase64())));
    EXPECT_EQ(await(preferences->password()), "correct horse battery staple");
}

} // namespace
