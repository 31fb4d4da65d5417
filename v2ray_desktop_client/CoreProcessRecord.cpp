#include "CoreProcessRecord.h"

#include "CoreProcessControl.h"

#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QRandomGenerator>
#include <QSaveFile>

#include <algorithm>

namespace {
const QString nameKey = QStringLiteral("name");
const QString pidKey = QStringLiteral("pid");
const QString executableKey = QStringLiteral("executable");
const QString pendingKey = QStringLiteral("pending");
const QString sinceKey = QStringLiteral("since");
const QString bootKey = QStringLiteral("boot");
const QString ticksKey = QStringLiteral("ticks");

// Beyond these a value is damage: the arithmetic on it stays far from overflow.
constexpr double maxPid = 2147483647.0;
constexpr double maxWallMillis = 253402300799999.0; // the end of the year 9999
constexpr double maxTicks = 1.0e15;                 // 300 000 years of ticks at 100 a second

// A whole number from 1 to the bound, else 0.
qint64 positive(const QJsonValue& value, double bound) {
    const double number = value.toDouble();
    return number >= 1 && number <= bound ? static_cast<qint64>(number) : 0;
}

// The read-modify-write of one user's run against another's: a lock beside the record. A change goes on
// without it when it cannot be had soon (a holder that hangs), as a start must not wait on another user.
class ChangeLock {
public:
    ChangeLock(const QString& filePath, const std::function<void(const QString&)>& log)
        : m_lock(filePath + QStringLiteral(".lock")) {
        m_lock.setStaleLockTime(30000);
        if (!m_lock.tryLock(500) && log)
            log(QStringLiteral("[Cores] the record of running cores is changed without its lock (error %1)")
                    .arg(static_cast<int>(m_lock.error())));
    }

private:
    QLockFile m_lock;
};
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
            // A mark in ticks since a boot, or (as earlier versions wrote it) in milliseconds of the wall clock.
            if (object.contains(bootKey)) {
                entry.boot = object.value(bootKey).toString();
                entry.since = entry.boot.isEmpty() ? 0 : positive(object.value(ticksKey), maxTicks);
            } else {
                entry.since = positive(object.value(sinceKey), maxWallMillis);
            }
        } else {
            entry.pid = positive(object.value(pidKey), maxPid);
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
        if (entry.isPending() && !entry.boot.isEmpty())
            array.append(QJsonObject{{nameKey, entry.name},
                                     {executableKey, entry.executable},
                                     {pendingKey, entry.pending},
                                     {bootKey, entry.boot},
                                     {ticksKey, static_cast<double>(entry.since)}});
        else if (entry.isPending())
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
        log(QStringLiteral("[Cores] the record of running cores could not be read whole (%1 entries read); %2")
                .arg(entries.size())
                .arg(kept ? QStringLiteral("kept as ") + aside : QStringLiteral("left in place")));
    }
    return entries;
}

void CoreProcessRecord::log(const QString& line) const {
    if (m_log)
        m_log(line);
}

void CoreProcessRecord::write(const QList<Entry>& entries) const {
    if (entries.isEmpty()) {
        QFile file(m_filePath);
        if (!file.exists() || file.remove())
            return;
        log(QStringLiteral("[Cores] the record of running cores could not be removed: %1").arg(file.errorString()));
        // Left as it was, its pending entries would stop every later start from taking a tunnel over.
    }
    QSaveFile file(m_filePath);
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly) || file.write(serialize(entries)) < 0 || !file.commit())
        log(QStringLiteral("[Cores] the record of running cores could not be written: %1").arg(file.errorString()));
}

QString CoreProcessRecord::addPending(const QString& name, const QString& executable) {
    const auto mark = coreprocess::startMark();
    Entry entry(name, 0, executable, QString::number(QRandomGenerator::global()->generate64(), 16), mark.time,
                QString::fromStdString(mark.boot));
    const ChangeLock lock(m_filePath, m_log);
    auto entries = readToChange();
    entries << entry;
    write(entries);
    return entry.pending;
}

void CoreProcessRecord::resolve(const QString& mark, const Entry& running) {
    const ChangeLock lock(m_filePath, m_log);
    auto entries = readToChange();
    entries.removeIf(
        [&](const Entry& entry) { return entry.pending == mark || (!entry.isPending() && entry.pid == running.pid); });
    entries << running;
    write(entries);
}

void CoreProcessRecord::drop(const QString& mark) {
    const ChangeLock lock(m_filePath, m_log);
    auto entries = readToChange();
    entries.removeIf([&](const Entry& entry) { return entry.pending == mark; });
    write(entries);
}

void CoreProcessRecord::add(const Entry& entry) {
    const ChangeLock lock(m_filePath, m_log);
    auto entries = readToChange();
    entries << entry;
    write(entries);
}

void CoreProcessRecord::remove(qint64 pid) {
    const ChangeLock lock(m_filePath, m_log);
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
    const ChangeLock lock(m_filePath, m_log);
    QList<Entry> ended;
    QList<Entry> othersRunning;
    for (const auto& entry : readToChange()) {
        const std::string expected = expectedExecutables.value(entry.name).toStdString();
        if (expected.empty())
            continue;
        if (entry.isPending()) {
            const auto found =
                coreprocess::endStartedWithin(expected, {entry.since, entry.boot.toStdString()}, startSpan);
            for (const std::int64_t pid : found.ended)
                ended << Entry(entry.name, pid, entry.executable);
            if (found.anotherUsers)
                othersRunning << entry;
        } else if (coreprocess::endIfRunningExecutable(entry.pid, expected)) {
            ended << entry;
        } else if (coreprocess::isAnotherUsersExecutable(entry.pid, expected)) {
            othersRunning << entry;
        }
    }
    write(othersRunning);
    return ended;
}
