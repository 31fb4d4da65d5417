#include "CoreProcessRecord.h"

#include "CoreProcessControl.h"

#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QSaveFile>

#include <algorithm>

namespace {
const QString nameKey = QStringLiteral("name");
const QString pidKey = QStringLiteral("pid");
const QString executableKey = QStringLiteral("executable");
const QString pendingKey = QStringLiteral("pending");
const QString sinceKey = QStringLiteral("since");

// A whole number in the range a process id or a time in milliseconds takes, else 0.
qint64 positive(const QJsonValue& value) {
    const double number = value.toDouble();
    return number >= 1 && number < 9.0e15 ? static_cast<qint64>(number) : 0;
}
} // namespace

QList<CoreProcessRecord::Entry> CoreProcessRecord::parse(const QByteArray& text, bool* damaged) {
    QList<Entry> entries;
    QJsonParseError error{};
    const auto document = QJsonDocument::fromJson(text, &error);
    bool unread = error.error != QJsonParseError::NoError || !document.isArray();
    // A damaged record is worth nothing; whatever cannot be read is simply not ended.
    for (const auto& value : document.array()) {
        const auto object = value.toObject();
        Entry entry;
        entry.name = object.value(nameKey).toString();
        entry.executable = object.value(executableKey).toString();
        if (object.contains(pendingKey)) {
            entry.pending = object.value(pendingKey).toString();
            entry.since = positive(object.value(sinceKey));
        } else {
            entry.pid = positive(object.value(pidKey));
        }
        const bool readable = !entry.executable.isEmpty() && (entry.isPending() ? entry.since > 0 : entry.pid > 0);
        if (readable)
            entries << entry;
        unread = unread || !readable;
    }
    if (damaged)
        *damaged = unread;
    return entries;
}

QByteArray CoreProcessRecord::serialize(const QList<Entry>& entries) {
    QJsonArray array;
    for (const auto& entry : entries)
        if (entry.isPending())
            array.append(QJsonObject{{nameKey, entry.name},
                                     {executableKey, entry.executable},
                                     {pendingKey, entry.pending},
                                     {sinceKey, static_cast<double>(entry.since)}});
        else
            array.append(QJsonObject{
                {nameKey, entry.name}, {pidKey, static_cast<double>(entry.pid)}, {executableKey, entry.executable}});
    return QJsonDocument(array).toJson();
}

QList<CoreProcessRecord::Entry> CoreProcessRecord::read(bool* damaged) const {
    if (damaged)
        *damaged = false;
    QFile file(m_filePath);
    if (!file.exists())
        return {};
    if (!file.open(QIODevice::ReadOnly)) {
        if (damaged)
            *damaged = true;
        return {};
    }
    return parse(file.readAll(), damaged);
}

QList<CoreProcessRecord::Entry> CoreProcessRecord::readToChange() {
    bool damaged = false;
    auto entries = read(&damaged);
    if (damaged) {
        const QString base = m_filePath + QStringLiteral(".corrupt-") +
                             QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
        QString aside = base;
        for (int n = 2; QFile::exists(aside); ++n)
            aside = base + QStringLiteral("~%1").arg(n);
        const bool kept = QFile::rename(m_filePath, aside);
        if (m_log)
            m_log(QStringLiteral("[Cores] the record of running cores could not be read whole (%1 entries read); %2")
                      .arg(entries.size())
                      .arg(kept ? QStringLiteral("kept as ") + aside : QStringLiteral("left in place")));
    }
    return entries;
}

void CoreProcessRecord::write(const QList<Entry>& entries) const {
    if (entries.isEmpty()) {
        QFile::remove(m_filePath);
        return;
    }
    QSaveFile file(m_filePath);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(serialize(entries));
        file.commit();
    }
}

QString CoreProcessRecord::addPending(const QString& name, const QString& executable) {
    Entry entry;
    entry.name = name;
    entry.executable = executable;
    entry.pending = QString::number(QRandomGenerator::global()->generate64(), 16);
    entry.since = coreprocess::startMark();
    auto entries = readToChange();
    entries << entry;
    write(entries);
    return entry.pending;
}

void CoreProcessRecord::resolve(const QString& mark, qint64 pid) {
    auto entries = readToChange();
    Entry resolved;
    for (const auto& entry : entries)
        if (entry.pending == mark)
            resolved = Entry(entry.name, pid, entry.executable);
    entries.removeIf([&](const Entry& entry) { return entry.pending == mark || (pid > 0 && entry.pid == pid); });
    if (resolved.pid > 0)
        entries << resolved;
    write(entries);
}

void CoreProcessRecord::drop(const QString& mark) {
    auto entries = readToChange();
    entries.removeIf([&](const Entry& entry) { return entry.pending == mark; });
    write(entries);
}

void CoreProcessRecord::add(const Entry& entry) {
    auto entries = readToChange();
    entries << entry;
    write(entries);
}

void CoreProcessRecord::remove(qint64 pid) {
    auto entries = readToChange();
    entries.removeIf([pid](const Entry& entry) { return !entry.isPending() && entry.pid == pid; });
    write(entries);
}

QList<CoreProcessRecord::Entry> CoreProcessRecord::running(const QHash<QString, QString>& expectedExecutables) const {
    return runningOf(read(), expectedExecutables);
}

bool CoreProcessRecord::hasPending() const {
    const auto entries = read();
    return std::any_of(entries.begin(), entries.end(), [](const Entry& entry) { return entry.isPending(); });
}

QList<CoreProcessRecord::Entry> CoreProcessRecord::runningOf(const QList<Entry>& entries,
                                                             const QHash<QString, QString>& expectedExecutables) {
    QList<Entry> alive;
    for (const auto& entry : entries) {
        const QString expected = expectedExecutables.value(entry.name);
        if (!entry.isPending() && !expected.isEmpty() &&
            coreprocess::isRunningExecutable(entry.pid, expected.toStdString()))
            alive << entry;
    }
    return alive;
}

QList<CoreProcessRecord::Entry> CoreProcessRecord::endLeftovers(const QHash<QString, QString>& expectedExecutables) {
    QList<Entry> ended;
    for (const auto& entry : readToChange()) {
        const QString expected = expectedExecutables.value(entry.name);
        if (expected.isEmpty())
            continue;
        if (entry.isPending()) {
            for (const std::int64_t pid : coreprocess::startedSince(expected.toStdString(), entry.since)) {
                coreprocess::terminate(pid);
                ended << Entry(entry.name, pid, entry.executable);
            }
        } else if (coreprocess::isRunningExecutable(entry.pid, expected.toStdString())) {
            coreprocess::terminate(entry.pid);
            ended << entry;
        }
    }
    write({});
    return ended;
}
