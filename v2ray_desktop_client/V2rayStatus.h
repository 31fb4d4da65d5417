#pragma once

#include <QString>

#include <chrono>
#include <cstdint>

// How traffic reaches the Xray core: through the system proxy settings or through sing-box's TUN device.
enum class ConnectionType { systemProxy, vpn };
enum class ConnectionState { connected, disconnected };

QString toString(ConnectionType type);
QString toString(ConnectionState state);

// One report of the core controller: uptime, the traffic since the previous report and since the start.
struct V2rayStatus {
    std::chrono::seconds duration{0};
    ConnectionState state = ConnectionState::disconnected;
    std::int64_t download = 0;
    std::int64_t upload = 0;
    std::int64_t totalDownload = 0;
    std::int64_t totalUpload = 0;

    static V2rayStatus disconnected() { return {}; }
    QString toString() const;
    bool operator==(const V2rayStatus&) const = default;
};
