/*
 * Reads the answer of a connection start member by member into a VpnConfigModel. The helpers
 * absorb missing members and undecodable text by giving empty strings, and toModel picks the
 * protocol, tidies the share link and decodes the Base64 configuration.
 */
#include "VpnConfigData.h"

#include <QRegularExpression>
#include <QStringDecoder>

namespace {

// A member as text: strings as they are, numbers and booleans written out; absent or null is empty.
QString textForm(const Json& object, const char* key) {
    if (!object.is_object())
        return {};
    const auto member = object.find(key);
    if (member == object.end() || member->is_null())
        return {};
    if (member->is_string())
        return QString::fromStdString(member->get<std::string>());
    return QString::fromStdString(member->dump());
}

bool hasText(const Json& object, const char* key) {
    return object.is_object() && object.contains(key) && !object[key].is_null();
}

QString decodeConfig(const QString& text) {
    const QByteArray encoded = text.toLatin1();
    // Base64 text with its padding has a length divisible by 4: "YWI=" goes on and gives "ab",
    // "YWI" gives an empty result.
    if (text.size() % 4 != 0 || encoded.size() != text.size())
        return {};
    const auto decoded = QByteArray::fromBase64Encoding(encoded, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return {};
    // Stateless makes a multi-byte character cut off at the end count as an error, instead of
    // being held back for a next decode call.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString result = utf8.decode(*decoded);
    return utf8.hasError() ? QString() : result;
}

} // namespace

VpnConfigModel VpnConfigDataMapper::toModel(const Json& response) {
    VpnConfigModel model;
    // Case and outer spaces do not matter, so " VLESS " is vless; any other text, or none, falls
    // back to shadowsocks.
    model.protocol = textForm(response, "protocol").trimmed().toLower() == QLatin1String("vless")
                         ? VpnProtocol::vless
                         : VpnProtocol::shadowsocks;
    model.ip = textForm(response, "ip");
    model.countryCode = textForm(response, "country_code");
    model.userIp = textForm(response, "user_ip");
    // The snake_case key wins whenever it has text; absent, null or "" lets the camelCase key take
    // over.
    const char* linkKey = textForm(response, "connection_string").isEmpty() ? "connectionString" : "connection_string";
    QString link = textForm(response, linkKey).trimmed();
    // Trimming handles only the ends; this also joins a link that was broken across lines.
    link.remove(QRegularExpression(QStringLiteral("\\s+")));
    model.connectionString = link;
    if (hasText(response, "config"))
        model.config = decodeConfig(textForm(response, "config"));
    return model;
}
