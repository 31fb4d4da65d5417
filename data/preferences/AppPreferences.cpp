#include "AppPreferences.h"

#include "Log.h"
#include "SecretFilter.h"
#include "SecureCipher.h"

AppPreferences::AppPreferences(std::shared_ptr<PreferenceStore> store, std::shared_ptr<DataProtection> protection)
    : m_store(std::move(store))
    , m_protection(std::move(protection)) {}

QCoro::Task<QString> AppPreferences::accessToken() { return secureRead(accessTokenKey); }
QCoro::Task<bool> AppPreferences::saveAccessToken(QString token, std::function<bool()> stillWanted) {
    return secureWrite(accessTokenKey, std::move(token), std::move(stillWanted));
}
QCoro::Task<QString> AppPreferences::password() { return secureRead(passwordKey); }
QCoro::Task<bool> AppPreferences::savePassword(QString password) {
    return secureWrite(passwordKey, std::move(password));
}

std::optional<QString> AppPreferences::username() const { return m_store->getString(usernameKey); }
QCoro::Task<bool> AppPreferences::saveUsername(QString name) { return m_store->setString(usernameKey, name); }
QString AppPreferences::localization() const { return m_store->getString(localizationKey).value_or(QString()); }
QCoro::Task<bool> AppPreferences::saveLocalization(QString code) { return m_store->setString(localizationKey, code); }
QString AppPreferences::fetchSpParam() const { return m_store->getString(privacyKey).value_or(QString()); }
QCoro::Task<bool> AppPreferences::saveSpParam(QString key, QString value) { return m_store->setString(key, value); }

bool AppPreferences::getBool(SettingsPrefKey key) const { return m_store->getBool(keyName(key)).value_or(false); }
QCoro::Task<bool> AppPreferences::saveBool(SettingsPrefKey key, bool value) {
    return m_store->setBool(keyName(key), value);
}
QString AppPreferences::getSettingsString(SettingsPrefKey key) const {
    return m_store->getString(keyName(key)).value_or(QString());
}
QCoro::Task<bool> AppPreferences::saveSettingsString(SettingsPrefKey key, QString value) {
    return m_store->setString(keyName(key), value);
}

QByteArray AppPreferences::key(bool createIfMissing) {
    if (const auto stored = m_store->getString(randomKeyKey)) {
        const QByteArray decoded = QByteArray::fromBase64(stored->toLatin1());
        if (decoded.size() == securecipher::keySize)
            return decoded; // an unwrapped key is used as it is
        const auto unwrapped = m_protection->unprotect(decoded);
        if (unwrapped && unwrapped->size() == securecipher::keySize)
            return *unwrapped;
        if (!createIfMissing)
            return {};
        Log::w(QStringLiteral("the secure key cannot be unwrapped; secure values written before are lost"),
               QStringLiteral("Preferences"));
    }
    if (!createIfMissing)
        return {};
    const QByteArray fresh = securecipher::randomBytes(securecipher::keySize);
    const auto wrapped = fresh.isEmpty() ? std::nullopt : m_protection->protect(fresh);
    if (!wrapped)
        return {};
    // Written before anything is encrypted with it, so no ciphertext ever outlives its key.
    (void)m_store->setString(randomKeyKey, QString::fromLatin1(wrapped->toBase64()));
    return fresh;
}

QCoro::Task<bool> AppPreferences::secureWrite(QString key, QString value, std::function<bool()> stillWanted) {
    if (value.isEmpty())
        co_return false;
    secrets::add(value);
    const QByteArray aesKey = this->key(true);
    const QByteArray iv = securecipher::randomBytes(securecipher::ivSize);
    const auto ciphertext =
        aesKey.isEmpty() || iv.isEmpty() ? std::nullopt : securecipher::encryptCtrPkcs7(aesKey, iv, value.toUtf8());
    if (!ciphertext)
        co_return false;
    QStringList ivs = m_store->getStringList(randomKeyListKey).value_or(QStringList());
    ivs << QString::fromLatin1(iv.toBase64());
    co_await m_store->setStringList(randomKeyListKey, ivs);
    const QString encoded = QString::fromLatin1(ciphertext->toBase64());
    co_await m_store->setString(encoded, QString::number(ivs.size() - 1));
    // The steps before may have suspended; the caller's condition holds at the write itself.
    if (stillWanted && !stillWanted())
        co_return false;
    co_return co_await m_store->setString(key, encoded);
}

QCoro::Task<QString> AppPreferences::secureRead(QString key) {
    const auto encoded = m_store->getString(key);
    if (!encoded)
        co_return QString();
    const auto index = m_store->getString(*encoded);
    const QStringList ivs = m_store->getStringList(randomKeyListKey).value_or(QStringList());
    bool numeric = false;
    const int position = index ? index->toInt(&numeric) : -1;
    if (!numeric || position < 0 || position >= ivs.size())
        co_return QString();
    const QByteArray aesKey = this->key(false);
    if (aesKey.isEmpty())
        co_return QString();
    const auto plaintext = securecipher::decryptCtrPkcs7(aesKey, QByteArray::fromBase64(ivs[position].toLatin1()),
                                                         QByteArray::fromBase64(encoded->toLatin1()));
    if (!plaintext)
        co_return QString();
    const QString value = QString::fromUtf8(*plaintext);
    secrets::add(value);
    co_return value;
}

QCoro::Task<> AppPreferences::clearCurrentUserData() { return clear(true); }
QCoro::Task<> AppPreferences::removeCurrentUserData() { return clear(false); }

QCoro::Task<> AppPreferences::clear(bool keepUsername) {
    try {
        const auto username = m_store->getString(usernameKey);
        const auto localization = m_store->getString(localizationKey);
        const auto privacy = m_store->getString(privacyKey);
        co_await m_store->clear();
        for (SettingsPrefKey settingsKey : allSettingsPrefKeys)
            co_await m_store->remove(keyName(settingsKey));
        if (keepUsername) {
            co_await saveSpParam(usernameKey, username.value_or(QString()));
            co_await saveSpParam(localizationKey, localization.value_or(QString()));
            co_await saveSpParam(privacyKey, privacy.value_or(QString()));
        } else {
            // Started one after the other without waiting, as on account deletion nothing reads them at once.
            auto first = saveSpParam(localizationKey, localization.value_or(QString()));
            auto second = saveSpParam(privacyKey, privacy.value_or(QString()));
        }
    } catch (const std::exception& error) {
        Log::e(QStringLiteral("❌ Ошибка при очистке: ") + QString::fromUtf8(error.what()));
    }
}
