#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <string>

// Points the DNS resolution of the proxy server's domain at sing-box's "local_local" server, so the tunnel
// can reach its own server. With strictRoute given, every TUN inbound routes strictly (nothing bypasses the
// tunnel: the kill switch) or not. Returns the log lines it produced; never throws.
QStringList updateTunConfig(const QString& tunJsonPath, const QString& coreConfiguration,
                            std::optional<bool> strictRoute = std::nullopt);

// The same on the file's text: the new text (none when the file is to stay as it is) and the log line
// (empty when there is nothing to say). Never throws.
struct TunConfigUpdate {
    std::optional<std::string> text;
    QString line;
    QString routeLine; // when the strict routing changed
};
TunConfigUpdate updatedTunConfig(const std::string& tunText, const QString& coreConfiguration,
                                 std::optional<bool> strictRoute = std::nullopt);

// The proxy server's domain in a core configuration, or empty when the server is an IP address or unknown.
QString proxyServerDomain(const QString& coreConfiguration);
