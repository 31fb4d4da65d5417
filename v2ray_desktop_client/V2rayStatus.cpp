#include "V2rayStatus.h"

QString toString(ConnectionType type) {
    return type == ConnectionType::systemProxy ? QStringLiteral("ConnectionType.systemProxy")
                                               : QStringLiteral("ConnectionType.vpn");
}

QString toString(ConnectionState state) {
    return state == ConnectionState::connected ? QStringLiteral("ConnectionState.connected")
                                               : QStringLiteral("ConnectionState.disconnected");
}

QString V2rayStatus::toString() const {
    // Durations print the way the rest of the product shows them: hours:minutes:seconds.microseconds.
    const auto seconds = duration.count();
    const QString time = QStringLiteral("%1:%2:%3.000000")
                             .arg(seconds / 3600)
                             .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
                             .arg(seconds % 60, 2, 10, QLatin1Char('0'));
    return QStringLiteral("V2rayStatus(duration: %1, state: %2, download: %3, upload: %4, totalDownload: %5, "
                          "totalUpload: %6)")
        .arg(time, ::toString(state))
        .arg(download)
        .arg(upload)
        .arg(totalDownload)
        .arg(totalUpload);
}
