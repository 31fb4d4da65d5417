#include "CoreProcessRecord.h"

#include "CoreProcessControl.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

QList<CoreProcessRecord::Entry> CoreProcessRecord::read() const {
    QFile file(m_filePath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<Entry> entries;
    // A damaged record is worth nothing; whatever cannot be read is simply not ended.
    for (const auto& value : QJsonDocument::fromJson(file.readAll()).array()) {
        const auto object = value.toObject();
        const Entry entry{object.value(QStringLiteral("name")).toString(),
                          static_cast<qint64>(object.value(QStringLiteral("pid")).toDouble()),
                          object.value(QStringLiteral("executable")).toString()};
        if (entry.pid > 0 && !entry.executable.isEmpty())
            entries << entry;
    }
    return entries;
}

void CoreProcessRecord::write(const QList<Entry>& entries) const {
    if (entries.isEmpty()) {
        QFile::remove(m_filePath);
        return;
    }
    QJsonArray array;
    for (const auto& entry : entries)
        array.append(QJsonObject{{QStringLiteral("name"), entry.name},
                                 {QStringLiteral("pid"), static_cast<double>(entry.pid)},
                                 {QStringLiteral("executable"), entry.executable}});
    QSaveFile file(m_filePath);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(QJsonDocument(array).toJson());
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

QList<CoreProcessRecord::Entry> CoreProcessRecord::endLeftovers(const QHash<QString, QString>& expectedExecutables) {
    QList<Entry> ended;
    for (const auto& entry : read()) {
        const QString expected = expectedExecutables.value(entry.name);
        if (!expected.isEmpty() && coreprocess::isRunningExecutable(entry.pid, expected.toStdString())) {
            coreprocess::terminate(entry.pid);
            ended << entry;
        }
    }
    write({});
    return ended;
}
