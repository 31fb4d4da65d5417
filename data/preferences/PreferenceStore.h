#pragma once

#include <QCoroTask>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>

// The per-user key-value store behind AppPreferences: strings, booleans and string lists in one JSON file,
// loaded when opened and written whole (atomically, readable by its owner only) on every change.
class PreferenceStore {
public:
    // A file that cannot be read or parsed is moved aside under a time-stamped name, logged, and the store
    // starts empty: nothing is silently thrown away.
    static QCoro::Task<std::shared_ptr<PreferenceStore>> open(QString filePath);
    static QString defaultFilePath();

    const QString& filePath() const { return m_filePath; }

    bool contains(const QString& key) const;
    // A value of another type reads as absent.
    std::optional<QString> getString(const QString& key) const;
    std::optional<bool> getBool(const QString& key) const;
    std::optional<QStringList> getStringList(const QString& key) const;
    QStringList keys() const;

    // Each change is visible to reads at once; the result says whether it reached the disk.
    QCoro::Task<bool> setString(QString key, QString value);
    QCoro::Task<bool> setBool(QString key, bool value);
    QCoro::Task<bool> setStringList(QString key, QStringList value);
    QCoro::Task<bool> remove(QString key);
    QCoro::Task<bool> clear();

    // The file's content as the store holds it: a JSON object, or none for anything else.
    static std::optional<nlohmann::ordered_json> parse(const QByteArray& text);

private:
    explicit PreferenceStore(QString filePath)
        : m_filePath(std::move(filePath)) {}
    void load();
    bool save() const;

    QString m_filePath;
    nlohmann::ordered_json m_values = nlohmann::ordered_json::object();
};
