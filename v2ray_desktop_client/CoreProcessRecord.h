#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <chrono>
#include <functional>

// The cores this program has started, kept in a small file beside them, so that a later run can end cores
// that a crashed run left behind. A start goes on the record before its process exists, as pending (with the
// time it began), and is resolved to the process id once the process runs: a kill in between leaves a pending
// entry, whose core the next run finds by its executable and start time. Every user of an install shares it.
class CoreProcessRecord {
public:
    using LogCallback = std::function<void(const QString&)>;

    // How long after a pending entry's mark its core can have started: the start's time-out, and a margin for
    // the steps between the mark and the process start.
    static constexpr std::chrono::milliseconds startSpan{15'000};

    struct Entry {
        Entry() = default;
        Entry(QString name, qint64 pid, QString executable, QString pending = {}, qint64 since = 0, QString boot = {})
            : name(std::move(name))
            , pid(pid)
            , executable(std::move(executable))
            , pending(std::move(pending))
            , since(since)
            , boot(std::move(boot)) {}

        QString name;
        qint64 pid = 0; // 0 while pending
        QString executable;
        QString pending;  // the start's mark while its process id is not known yet
        qint64 since = 0; // pending: when the start began (coreprocess::StartMark::time)
        QString boot;     // pending: the boot `since` counts from; none for a wall-clock time

        bool isPending() const { return !pending.isEmpty(); }
        bool operator==(const Entry&) const = default;
    };

    explicit CoreProcessRecord(QString filePath, LogCallback log = {})
        : m_filePath(std::move(filePath))
        , m_log(std::move(log)) {}

    // Puts a start on the record before the process is started; returns its mark for resolve() or drop().
    QString addPending(const QString& name, const QString& executable);
    // The start with that mark runs as that process: recorded so even when the pending entry has gone.
    void resolve(const QString& mark, const Entry& running);
    // The start with that mark left no process running.
    void drop(const QString& mark);
    void add(const Entry& entry);
    void remove(qint64 pid);

    // Ends every recorded core that still runs the executable expected for its name (name → path), and for a
    // pending entry every process of this user running that executable started within startSpan of its mark;
    // then forgets them, all but the entries of another user's cores still running, which it keeps for that
    // user's next run: a process whose record names another core or another file, another user's process and
    // one started outside the span are never touched. Returns the entries it ended, with their ids.
    QList<Entry> endLeftovers(const QHash<QString, QString>& expectedExecutables);
    // The recorded cores with a known id that still run the executable expected for their name; the record is
    // unchanged.
    QList<Entry> running(const QHash<QString, QString>& expectedExecutables) const;
    // Whether a start was under way when the record was last written.
    bool hasPending() const;
    // Those of the given entries that still run their expected executable.
    static QList<Entry> runningOf(const QList<Entry>& entries, const QHash<QString, QString>& expectedExecutables);

    // The file's form, both ways. Reading is lenient: what cannot be read is left out, never ended, and
    // `damaged` (when given) tells that something was left out.
    static QList<Entry> parse(const QByteArray& text, bool* damaged = nullptr);
    static QByteArray serialize(const QList<Entry>& entries);

private:
    QList<Entry> read(bool* damaged = nullptr) const;
    // Reads for a change: a damaged file is kept aside first, so that what could not be read is not lost.
    QList<Entry> readToChange();
    void write(const QList<Entry>& entries) const;
    void log(const QString& line) const;

    QString m_filePath;
    LogCallback m_log;
};
