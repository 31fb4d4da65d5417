#include "LogBuffer.h"

LogBuffer& LogBuffer::instance() {
    static LogBuffer buffer;
    return buffer;
}

void LogBuffer::add(LogEntry entry) {
    m_entries.push_back(std::move(entry));
    while (m_entries.size() > capacity)
        m_entries.pop_front();
    ++m_changeCounter;
    Q_EMIT changeCounterChanged();
}
