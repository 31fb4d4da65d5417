#pragma once

#include "Log.h"

#include <QObject>

#include <chrono>
#include <deque>

struct LogEntry {
    std::chrono::system_clock::time_point time; // microsecond resolution or better
    Log::Level level = Log::Level::debug;
    QString tag;
    QString message;
};

// In-memory ring of the most recent log entries. Never written to disk.
class LogBuffer : public QObject {
    Q_OBJECT
    Q_PROPERTY(qint64 changeCounter READ changeCounter NOTIFY changeCounterChanged)
    Q_PROPERTY(int length READ length NOTIFY changeCounterChanged)

public:
    static constexpr std::size_t capacity = 1000;

    static LogBuffer& instance();

    void add(LogEntry entry);
    const std::deque<LogEntry>& entries() const { return m_entries; }
    int length() const { return static_cast<int>(m_entries.size()); }
    qint64 changeCounter() const { return m_changeCounter; }

Q_SIGNALS:
    void changeCounterChanged();

private:
    LogBuffer() = default;

    std::deque<LogEntry> m_entries;
    qint64 m_changeCounter = 0;
};
