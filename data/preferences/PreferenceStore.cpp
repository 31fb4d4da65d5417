/*
 * Keeps the preferences as one JSON object in memory and answers reads from it without touching
 * the disk. open() builds the store and runs load() before handing it out, so a caller cannot see
 * it half filled. A change edits the object first and then has save() write the whole of it, which
 * means a failed save leaves the new value in memory for the next successful save to carry along.
 */
#include "PreferenceStore.h"

#include "Log.h"
#include "OutsideJson.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace {
const QString tag = QStringLiteral("Preferences");
constexpr auto ownerOnly = QFile::ReadOwner | QFile::WriteOwner;
} // namespace

QString PreferenceStore::defaultFilePath() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QStringLiteral("preferences.json"));
}

QCoro::Task<std::shared_ptr<PreferenceStore>> PreferenceStore::open(QString filePath) {
    std::shared_ptr<PreferenceStore> store(new PreferenceStore(std::move(filePath)));
    store->load();
    co_return store;
}

// A text such as [1,2] or 3 yields nothing, because the keyed lookups and assignments on m_values
// need an object.
std::optional<nlohmann::ordered_json> PreferenceStore::parse(const QByteArray& text) {
    auto values = outsidejson::parse<nlohmann::ordered_json>(text.toStdString());
    if (!values.is_object())
        return std::nullopt;
    return values;
}

void PreferenceStore::load() {
    QFile file(m_filePath);
    if (!file.exists())
        return;
    QString problem;
    if (!file.open(QIODevice::ReadOnly)) {
        problem = file.errorString();
    } else {
        auto values = parse(file.readAll());
        // Closed before the rename below, since Windows refuses to rename a file that is still
        // open.
        file.close();
        if (values)
            m_values = std::move(*values);
        else
            problem = QStringLiteral("not a JSON object");
    }
    if (problem.isEmpty())
        return;
    const QString base = m_filePath + QStringLiteral(".corrupt-") +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString aside = base;
    // QFile::rename does not overwrite, so a free name is sought: a second bad file within the
    // same second gets ~2, a third ~3.
    for (int n = 2; QFile::exists(aside); ++n)
        aside = base + QStringLiteral("~%1").arg(n);
    const bool moved = QFile::rename(m_filePath, aside);
    Log::w(QStringLiteral("the preference file %1 cannot be used (%2); %3, starting empty")
               .arg(m_filePath, problem, moved ? QStringLiteral("kept as ") + aside : QStringLiteral("left in place")),
           tag);
}

bool PreferenceStore::save() const {
    QDir().mkpath(QFileInfo(m_filePath).absolutePath());
    // QSaveFile writes to a temporary file and puts it in place on commit(), so returning early
    // leaves the previous file untouched.
    QSaveFile file(m_filePath);
    if (!file.open(QIODevice::WriteOnly)) {
        Log::w(QStringLiteral("cannot write %1: %2").arg(m_filePath, file.errorString()), tag);
        return false;
    }
    // The temporary file becomes the store: restrict it before anything is in it.
    file.setPermissions(ownerOnly);
    const std::string text = m_values.dump(2);
    // The result needs no check here: after a failed write commit() returns false.
    file.write(text.data(), static_cast<qint64>(text.size()));
    if (!file.commit()) {
        Log::w(QStringLiteral("cannot write %1: %2").arg(m_filePath, file.errorString()), tag);
        return false;
    }
    QFile::setPermissions(m_filePath, ownerOnly);
    return true;
}

// True for a value of whatever type, so a key can be present here and still read as absent from a
// typed getter.
bool PreferenceStore::contains(const QString& key) const { return m_values.contains(key.toStdString()); }

std::optional<QString> PreferenceStore::getString(const QString& key) const {
    const auto it = m_values.find(key.toStdString());
    if (it == m_values.end() || !it->is_string())
        return std::nullopt;
    return QString::fromStdString(it->get<std::string>());
}

std::optional<bool> PreferenceStore::getBool(const QString& key) const {
    const auto it = m_values.find(key.toStdString());
    if (it == m_values.end() || !it->is_boolean())
        return std::nullopt;
    return it->get<bool>();
}

// One element that is not a string makes the whole list absent, so ["a", 1] gives nothing, while
// [] gives an empty list.
std::optional<QStringList> PreferenceStore::getStringList(const QString& key) const {
    const auto it = m_values.find(key.toStdString());
    if (it == m_values.end() || !it->is_array())
        return std::nullopt;
    QStringList list;
    for (const auto& item : *it) {
        if (!item.is_string())
            return std::nullopt;
        list << QString::fromStdString(item.get<std::string>());
    }
    return list;
}

QStringList PreferenceStore::keys() const {
    QStringList result;
    for (const auto& [key, value] : m_values.items())
        result << QString::fromStdString(key);
    return result;
}

QCoro::Task<bool> PreferenceStore::setString(QString key, QString value) {
    m_values[key.toStdString()] = value.toStdString();
    co_return save();
}

QCoro::Task<bool> PreferenceStore::setBool(QString key, bool value) {
    m_values[key.toStdString()] = value;
    co_return save();
}

QCoro::Task<bool> PreferenceStore::setStringList(QString key, QStringList value) {
    // Made an array explicitly: with no items to push, a default value would stay null and
    // getStringList() would read it as absent.
    auto list = nlohmann::ordered_json::array();
    for (const QString& item : value)
        list.push_back(item.toStdString());
    m_values[key.toStdString()] = std::move(list);
    co_return save();
}

QCoro::Task<bool> PreferenceStore::remove(QString key) {
    m_values.erase(key.toStdString());
    co_return save();
}

QCoro::Task<bool> PreferenceStore::clear() {
    m_values = nlohmann::ordered_json::object();
    co_return save();
}
