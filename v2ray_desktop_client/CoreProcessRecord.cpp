/*
 * Keeps the started processes as a JSON array in one file and matches them against live processes
 * through coreprocess. No list stays in memory: add and remove read the file, change the list and
 * write it all back, so calls on the same file must not overlap. When looking for live processes
 * the path comes from the caller's map by entry name, and the executable stored in the entry is
 * not compared.
 */
#include "CoreProcessRecord.h"

#include "CoreProcessControl.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

QList<CoreProcessRecord::Entry> CoreProcessRecord::parse(const QByteArray& text) {
    QList<Entry> entries;
    // A damaged record is worth nothing; whatever cannot be read is simply not ended.
    for (const auto& value : QJsonDocument::fromJson(text).array()) {
        const auto object = value.toObject();
        const double pid = object.value(QStringLiteral("pid")).toDouble();
        // Pids travel as JSON doubles. The bounds keep the cast defined and stay below 2^53, where
        // doubles still hold whole numbers exactly; a missing pid, 0.5 or -3 becomes 0 and the
        // entry is dropped.
        const Entry entry{object.value(QStringLiteral("name")).toString(),
                          pid >= 1 && pid < 9.0e15 ? static_cast<qint64>(pid) : 0,
                          object.value(QStringLiteral("executable")).toString()};
        if (entry.pid > 0 && !entry.executable.isEmpty())
            entries << entry;
    }
    return entries;
}

QByteArray CoreProcessRecord::serialize(const QList<Entry>& entries) {
    QJsonArray array;
    for (const auto& entry : entries)
        array.append(QJsonObject{{QStringLiteral("name"), entry.name},
                                 {QStringLiteral("pid"), static_cast<double>(entry.pid)},
                                 {QStringLiteral("executable"), entry.executable}});
    return QJsonDocument(array).toJson();
}

QList<CoreProcessRecord::Entry> CoreProcessRecord::read() const {
    QFile file(m_filePath);
    return file.open(QIODevice::ReadOnly) ? parse(file.readAll()) : QList<Entry>();
}

void CoreProcessRecord::write(const QList<Entry>& entries) const {
    // No entries means no file, which read turns back into an empty list.
    if (entries.isEmpty()) {
        QFile::remove(m_filePath);
        return;
    }
    // QSaveFile replaces the old file only on commit, so an interrupted write leaves the previous
    // record whole.
    QSaveFile file(m_filePath);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(serialize(entries));
        file.commit();
    }
}

void CoreProcessRecord::add(const Entry& entry) {
    auto entries = read();
    entries << entry;
    write(entries);
}

void CoreProcessRecord::remove(qint64 pid) {
    auto entries = read();
    entries.removeIf([pid](const Entry& entry) { return entry.pid == pid; });
    write(entries);
}

QList<CoreProcessRecord::Entry> CoreProcessRecord::running(const QHash<QString, QString>& expectedExecutables) const {
    return runningOf(read(), expectedExecutables);
}

QList<CoreProcessRecord::Entry> CoreProcessRecord::runningOf(const QList<Entry>& entries,
                                                             const QHash<QString, QString>& expectedExecutables) {
    QList<Entry> alive;
    for (const auto& entry : entries) {
        const QString expected = expectedExecutables.value(entry.name);
        if (!expected.isEmpty() && coreprocess::isRunningExecutable(entry.pid, expected.toStdString()))
            alive << entry;
    }
    return alive;
}

QList<CoreProcessRecord::Entry> CoreProcessRecord::endLeftovers(const QHash<QString, QString>& expectedExecutables) {
    QList<Entry> ended;
    for (const auto& entry : read()) {
        const QString expected = expectedExecutables.value(entry.name);
        // The check comes right before the kill, since the system may have given a recorded pid to
        // another process.
        if (!expected.isEmpty() && coreprocess::isRunningExecutable(entry.pid, expected.toStdString())) {
            coreprocess::terminate(entry.pid);
            ended << entry;
        }
    }
    write({});
    return ended;
}
