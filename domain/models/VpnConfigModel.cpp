#include "VpnConfigModel.h"

QString toString(VpnProtocol protocol) {
    return protocol == VpnProtocol::vless ? QStringLiteral("VpnProtocol.vless")
                                          : QStringLiteral("VpnProtocol.shadowsocks");
}

QString VpnConfigModel::toString() const {
    const auto masked = [](const QString& secret) { return secret.isEmpty() ? QString() : QStringLiteral("***"); };
    return QStringLiteral("VpnConfigModel(protocol: %1, config: %2, ip: %3, countryCode: %4, connectionString: %5, "
                          "userIp: %6)")
        .arg(::toString(protocol), masked(config), ip, countryCode, masked(connectionString), userIp);
}
