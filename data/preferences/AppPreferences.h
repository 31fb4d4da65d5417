#pragma once

#include "DataProtection.h"
#include "PreferenceStore.h"
#include "SettingsPrefKey.h"

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>

// Everything the client keeps between runs. The access token and the password are secure entries:
// AES-256-CTR under a random key that the operating system's per-user protection wraps.
class AppPreferences {
public:
    static inline const QString usernameKey = QStringLiteral("username");
    static inline const QString passwordKey = QStringLiteral("password");
    static inline const QString accessTokenKey = QStringLiteral("VexilVPNAccessToken");
    static inline const QString localizationKey = QStringLiteral("VexilVPNLocalization");
    static inline const QString privacyKey = QStringLiteral("privacy");
    static inline const QString randomKeyKey = QStringLiteral("randomKey");
    static inline const QString randomKeyListKey = QStringLiteral("randomKeyList");

    AppPreferences(std::shared_ptr<PreferenceStore> store, std::shared_ptr<DataProtection> protection);

    QCoro::Task<QString> accessToken();
    // `stillWanted`, when given, is asked right before the token's key is written: false writes nothing.
    QCoro::Task<bool> saveAccessToken(QString token, std::function<bool()> stillWanted = {});
    QCoro::Task<QString> password();
    QCoro::Task<bool> savePassword(QString password);

    std::optional<QString> username() const;
    QCoro::Task<bool> saveUsername(QString name);
    QString localization() const;
    QCoro::Task<bool> saveLocalization(QString code);
    QString fetchSpParam() const;
    QCoro::Task<bool> saveSpParam(QString key, QString value);

    bool getBool(SettingsPrefKey key) const;
    QCoro::Task<bool> saveBool(SettingsPrefKey key, bool value);
    QString getSettingsString(SettingsPrefKey key) const;
    QCoro::Task<bool> saveSettingsString(SettingsPrefKey key, QString value);

    // Sign-out: keeps only the user name, the language and the agreement state.
    QCoro::Task<> clearCurrentUserData();
    // Account deletion: keeps only the language and the agreement state.
    QCoro::Task<> removeCurrentUserData();

    PreferenceStore& store() { return *m_store; }

private:
    QCoro::Task<QString> secureRead(QString key);
    QCoro::Task<bool> secureWrite(QString key, QString value, std::function<bool()> stillWanted = {});
    QByteArray key(bool createIfMissing);
    QCoro::Task<> clear(bool keepUsername);

    std::shared_ptr<PreferenceStore> m_store;
    std::shared_ptr<DataProtection> m_protection;
};
