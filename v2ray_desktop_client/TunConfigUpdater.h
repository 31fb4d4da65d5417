#pragma once

#include <QString>
#include <QStringList>

// Points the DNS resolution of the proxy server's domain at sing-box's "local_local" server, so the tunnel
// can reach its own server. Returns the log lines it produced; never throws.
QStringList updateTunConfig(const QString& tunJsonPath, const QString& coreConfiguration);

// The proxy server's domain in a core configuration, or empty when the server is an IP address or unknown.
QString proxyServerDomain(const QString& coreConfiguration);
