#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

// The cores this program has started, kept in a small file beside them, so that a later run can end cores
// that a crashed run left behind.
class CoreProcessRecord {
public:
    struct Entry {
        QString name;
        qint64 pid = 0;
        QString executable;

        bool operator==(const Entry&) const = default;
    };

    explicit CoreProcessRecord(QString filePath)
        : m_filePath(std::move(filePath)) {}

    void add(const Entry& entry);
    void remove(qint64 pid);

    // Ends every recorded core that still runs the executable expected for its name (name → path), then
    // forgets them all: a process whose record names another core or another file is never touched.
    // Returns the entries it ended.
    QList<Entry> endLeftovers(const QHash<QString, QString>& expectedExecutables);
    // The recorded cores that still run the executable expected for their name; the record is unchanged.
    QList<Entry> running(const QHash<QString, QString>& expectedExecutables) const;
    // Those of the given entries that still run their expected executable.
    static QList<Entry> runningOf(const QList<Entry>& entries, const QHash<QString, QString>& expectedExecutables);

    // The file's form, both ways. Reading is lenient: what cannot be read is left out, never ended.
    static QList<Entry> parse(const QByteArray& text);
    static QByteArray serialize(const QList<Entry>& entries);

private:
    QList<Entry> read() const;
    void write(const QList<Entry>& entries) const;

    QString m_filePath;
};
