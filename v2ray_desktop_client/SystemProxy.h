#pragma once

#include <QString>

#include <functional>
#include <memory>

// The Windows system proxy: the Internet Settings registry values, the WinHTTP proxy and the proxy
// environment variables, set or cleared through the Windows tools. Where a tool is missing (any machine
// but Windows) its command fails at once and the next one runs.
class SystemProxy {
public:
    using LogCallback = std::function<void(const QString&)>;

    explicit SystemProxy(LogCallback log);

    // Sets, or with an empty text clears, the system proxy; returns without waiting for the commands.
    void set(const QString& proxy);
    // Whether commands of an earlier set() still run.
    bool isBusy() const { return *m_running > 0; }

private:
    LogCallback m_log;
    std::shared_ptr<int> m_running = std::make_shared<int>(0); // shared with the command runs it outlives
};
