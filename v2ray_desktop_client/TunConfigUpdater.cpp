#include "TunConfigUpdater.h"

#include "OutsideJson.h"

#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>

#include <nlohmann/json.hpp>

using OrderedJson = nlohmann::ordered_json;

namespace {

bool isDomain(const std::string& address) {
    static const QRegularExpression ipv4(
        QStringLiteral("^((25[0-5]|2[0-4]\\d|1\\d\\d|[1-9]?\\d)\\.){3}(25[0-5]|2[0-4]\\d|1\\d\\d|[1-9]?\\d)$"));
    if (address.empty() || address.find(':') != std::string::npos)
        return false;
    return !ipv4.match(QString::fromStdString(address)).hasMatch();
}

std::string firstAddress(const OrderedJson& settings, const char* list) {
    const auto it = settings.find(list);
    if (it == settings.end() || !it->is_array() || it->empty() || !it->front().is_object())
        return {};
    const auto address = it->front().find("address");
    return address != it->front().end() && address->is_string() ? address->get<std::string>() : std::string();
}

std::string domainOf(const OrderedJson& configuration) {
    const auto outbounds = configuration.find("outbounds");
    if (outbounds == configuration.end() || !outbounds->is_array() || outbounds->empty())
        return {};
    // The first outbound is the fallback when none is tagged "proxy". The null default lets the
    // comparison below fail quietly for an outbound without a tag.
    const OrderedJson* proxy = &outbounds->front();
    for (const auto& outbound : *outbounds)
        if (outbound.is_object() && outbound.value("tag", OrderedJson()) == "proxy") {
            proxy = &outbound;
            break;
        }
    if (!proxy->is_object() || !proxy->contains("settings") || !(*proxy)["settings"].is_object())
        return {};
    const auto& settings = (*proxy)["settings"];
    std::string domain;
    if (const auto vnext = firstAddress(settings, "vnext"); isDomain(vnext))
        domain = vnext;
    // When both lists name a domain, the one from "servers" wins.
    if (const auto server = firstAddress(settings, "servers"); isDomain(server))
        domain = server;
    return domain;
}

QString errorLine(const QString& error) { return QStringLiteral("[TUN] Error updating tun.json: ") + error; }

} // namespace

QString proxyServerDomain(const QString& coreConfiguration) {
    try {
        const auto configuration = outsidejson::parseOrThrow<OrderedJson>(coreConfiguration.toStdString());
        return configuration.is_object() ? QString::fromStdString(domainOf(configuration)) : QString();
    } catch (const std::exception&) {
        return {};
    }
}

namespace {

// Sets strict_route on every TUN inbound; true when anything changed.
bool setStrictRoute(OrderedJson& tun, bool strict) {
    const auto inbounds = tun.find("inbounds");
    if (inbounds == tun.end() || !inbounds->is_array())
        return false;
    bool changed = false;
    for (auto& inbound : *inbounds) {
        if (!inbound.is_object() || inbound.value("type", OrderedJson()) != "tun")
            continue;
        const auto current = inbound.find("strict_route");
        if (current != inbound.end() && current->is_boolean() && current->get<bool>() == strict)
            continue;
        inbound["strict_route"] = strict;
        changed = true;
    }
    return changed;
}

// The DNS rule for the proxy server's domain; the log line, or empty when the file has no rule list.
QString pointDnsAtServer(OrderedJson& tun, const OrderedJson& configuration) {
    auto dns = tun.find("dns");
    if (dns == tun.end() || !dns->is_object())
        return {};
    auto rules = dns->find("rules");
    if (rules == dns->end() || !rules->is_array())
        return {};
    std::erase_if(rules->get_ref<OrderedJson::array_t&>(), [](const OrderedJson& rule) {
        return rule.is_object() && rule.value("server", OrderedJson()) == "local_local" && rule.contains("domain");
    });
    if (const std::string domain = domainOf(configuration); !domain.empty()) {
        OrderedJson rule = OrderedJson::object();
        rule["server"] = "local_local";
        rule["domain"] = OrderedJson::array({domain});
        rules->insert(rules->begin(), std::move(rule));
        return QStringLiteral("[TUN] Added domain to tun.json: ") + QString::fromStdString(domain);
    }
    return QStringLiteral("[TUN] No domain found, removed domain rule from tun.json");
}

} // namespace

TunConfigUpdate updatedTunConfig(const std::string& tunText, const QString& coreConfiguration,
                                 std::optional<bool> strictRoute) {
    try {
        auto tun = outsidejson::parseOrThrow<OrderedJson>(tunText);
        const auto configuration = outsidejson::parseOrThrow<OrderedJson>(coreConfiguration.toStdString());
        if (!tun.is_object() || !configuration.is_object())
            throw std::runtime_error("not a JSON object");
        TunConfigUpdate update;
        update.line = pointDnsAtServer(tun, configuration);
        if (strictRoute && setStrictRoute(tun, *strictRoute))
            update.routeLine = *strictRoute ? QStringLiteral("[TUN] Kill switch on: strict routing in tun.json")
                                            : QStringLiteral("[TUN] Kill switch off: no strict routing in tun.json");
        if (!update.line.isEmpty() || !update.routeLine.isEmpty())
            update.text = tun.dump(2, ' ', false, OrderedJson::error_handler_t::replace);
        return update;
    } catch (const std::exception& error) {
        return {std::nullopt, errorLine(QString::fromUtf8(error.what())), {}};
    }
}

QStringList updateTunConfig(const QString& tunJsonPath, const QString& coreConfiguration,
                            std::optional<bool> strictRoute) {
    QFile file(tunJsonPath);
    if (!file.exists())
        return {QStringLiteral("[TUN] tun.json not found")};
    if (!file.open(QIODevice::ReadOnly))
        return {errorLine(file.errorString())};
    const TunConfigUpdate update = updatedTunConfig(file.readAll().toStdString(), coreConfiguration, strictRoute);
    file.close();
    if (update.text) {
        QSaveFile out(tunJsonPath);
        if (!out.open(QIODevice::WriteOnly))
            return {errorLine(out.errorString())};
        out.write(update.text->data(), static_cast<qint64>(update.text->size()));
        if (!out.commit())
            return {errorLine(out.errorString())};
    }
    QStringList lines;
    for (const QString& line : {update.line, update.routeLine})
        if (!line.isEmpty())
            lines << line;
    return lines;
}
