#pragma once

#include <QString>

enum class VpnProtocol { shadowsocks, vless };

QString toString(VpnProtocol protocol);

// What the backend hands out for one connection: the exit server and the share link to reach it.
struct VpnConfigModel {
    VpnProtocol protocol = VpnProtocol::shadowsocks;
    QString config; // decoded text; carries the user's credential
    QString ip;
    QString countryCode;
    QString connectionString; // the share link; carries the user's credential
    QString userIp;

    bool operator==(const VpnConfigModel&) const = default;

    // The configuration and the share link are shown masked: they are credentials.
    QString toString() const;
};
