#pragma once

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
    };

    explicit CoreProcessRecord(QString filePath)
        : m_filePath(std::move(filePath)) {}

    void add(const Entry& entry);
    void remove(qint64 pid);

    // Ends every recorded core that still runs the executable expected for its name (name → path), then
    // forgets them all: a process whose record names another core or another file is never touched.
    // Returns the entries it ended.
    QList<Entry> endLeftovers(const QHash<QString, QString>& expectedExecutables);

private:
    QList<Entry> read() const;
    void write(const QList<Entry>& entries) const;

    QString m_filePath;
};
