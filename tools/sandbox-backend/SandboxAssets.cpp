#include "SandboxAssets.h"

#include <QHash>

namespace {

QByteArray svg(const char* body) {
    return QByteArray(R"(<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24" viewBox="0 0 24 24" )"
                      R"(fill="none" stroke="#5B9BFF" stroke-width="1.8" stroke-linecap="round" )"
                      R"(stroke-linejoin="round">)") +
           body + "</svg>\n";
}

const QHash<QString, QByteArray>& icons() {
    static const QHash<QString, QByteArray> table{
        {QStringLiteral("/static/features/servers.svg"),
         svg(R"(<rect x="3" y="4" width="18" height="7" rx="2"/><rect x="3" y="13" width="18" height="7" rx="2"/>)"
             R"(<circle cx="7" cy="7.5" r="1"/><circle cx="7" cy="16.5" r="1"/>)")},
        {QStringLiteral("/static/features/server.svg"),
         svg(R"(<rect x="4" y="6" width="16" height="12" rx="2"/><circle cx="8" cy="12" r="1.2"/>)"
             R"(<path d="M12 12h5"/>)")},
        {QStringLiteral("/static/features/crown.svg"), svg(R"(<path d="M3 8l4.5 4L12 5l4.5 7L21 8l-2 11H5z"/>)")},
        {QStringLiteral("/static/features/devices.svg"),
         svg(R"(<rect x="2" y="4" width="14" height="10" rx="1.5"/><path d="M6 18h6"/>)"
             R"(<rect x="17" y="8" width="5" height="12" rx="1"/>)")},
        {QStringLiteral("/static/payments/card.svg"),
         svg(R"(<rect x="2" y="5" width="20" height="14" rx="2"/><path d="M2 10h20M6 15h4"/>)")},
        {QStringLiteral("/static/payments/eur.svg"),
         svg(R"(<path d="M17 6.5A7 7 0 1 0 17 17.5"/><path d="M4 10h9M4 14h9"/>)")},
        {QStringLiteral("/static/payments/crypto.svg"),
         svg(R"(<path d="M12 2l8.5 5v10L12 22l-8.5-5V7z"/><path d="M12 7v10"/>)")},
        {QStringLiteral("/static/payments/usdt.svg"),
         svg(R"(<circle cx="12" cy="12" r="9"/><path d="M7.5 8h9M12 8v9"/>)")},
        {QStringLiteral("/static/payments/btc.svg"),
         svg(R"(<circle cx="12" cy="12" r="9"/><path d="M9.5 7.5v9M9.5 7.5h3.5a2 2 0 0 1 0 4.5H9.5h4a2.2 2.2 0 0 1 0 4.5h-4"/>)")},
        {QStringLiteral("/static/payments/ton.svg"), svg(R"(<path d="M4 6h16l-8 14z"/><path d="M12 6v14"/>)")},
        {QStringLiteral("/static/payments/bank.svg"),
         svg(R"(<path d="M3 9l9-5 9 5z"/><path d="M5 10v7M9.5 10v7M14.5 10v7M19 10v7M3 20h18"/>)")},
        {QStringLiteral("/static/payments/sepa.svg"),
         svg(R"(<circle cx="12" cy="12" r="9"/><path d="M7 10h9l-3-3M17 14H8l3 3"/>)")},
    };
    return table;
}

} // namespace

std::optional<QByteArray> sandboxassets::icon(const QString& path) {
    const auto found = icons().constFind(path);
    if (found == icons().constEnd())
        return std::nullopt;
    return *found;
}
