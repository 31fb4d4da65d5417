#include "DataProtection.h"

#include "Log.h"
#include "SecureCipher.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#ifdef Q_OS_WIN
#include "WindowsDataProtection.h"
#endif

namespace {

#ifdef Q_OS_WIN
class DpapiProtection final : public DataProtection {
public:
    std::optional<QByteArray> protect(const QByteArray& secret) override {
        const auto result = dpapi::protect(secret.toStdString());
        return result ? std::optional(QByteArray::fromStdString(*result)) : std::nullopt;
    }
    std::optional<QByteArray> unprotect(const QByteArray& protectedSecret) override {
        const auto result = dpapi::unprotect(protectedSecret.toStdString());
        return result ? std::optional(QByteArray::fromStdString(*result)) : std::nullopt;
    }
};
#else
class UserKeyFileProtection final : public DataProtection {
public:
    explicit UserKeyFileProtection(QString keyFile)
        : m_keyFile(std::move(keyFile)) {}

    std::optional<QByteArray> protect(const QByteArray& secret) override {
        const QByteArray key = userKey(true);
        return key.isEmpty() ? std::nullopt : securecipher::sealGcm(key, secret);
    }
    std::optional<QByteArray> unprotect(const QByteArray& protectedSecret) override {
        const QByteArray key = userKey(false);
        return key.isEmpty() ? std::nullopt : securecipher::openGcm(key, protectedSecret);
    }

private:
    QByteArray userKey(bool createIfMissing) const {
        QFile file(m_keyFile);
        if (file.open(QIODevice::ReadOnly)) {
            const QByteArray key = file.readAll();
            if (key.size() == securecipher::keySize)
                return key;
        }
        if (!createIfMissing)
            return {};
        // A missing or damaged key cannot be recovered; a new one protects what is written from now on.
        const QByteArray key = securecipher::randomBytes(securecipher::keySize);
        QDir().mkpath(QFileInfo(m_keyFile).absolutePath());
        QSaveFile out(m_keyFile);
        if (key.isEmpty() || !out.open(QIODevice::WriteOnly))
            return {};
        out.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        out.write(key);
        if (!out.commit()) {
            Log::w(QStringLiteral("cannot store the per-user key: %1").arg(out.errorString()),
                   QStringLiteral("Preferences"));
            return {};
        }
        return key;
    }

    QString m_keyFile;
};
#endif

} // namespace

std::shared_ptr<DataProtection> DataProtection::createDefault(const QString& keyFile) {
#ifdef Q_OS_WIN
    Q_UNUSED(keyFile);
    return std::make_shared<DpapiProtection>();
#else
    // Kept apart from the preference file, in the user's configuration folder.
    return std::make_shared<UserKeyFileProtection>(
        !keyFile.isEmpty() ? keyFile
                           : QDir(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation))
                                 .filePath(QStringLiteral("user.key")));
#endif
}
