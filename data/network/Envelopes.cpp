/*
 * Reads the fixed fields of backend answers and writes paging data back to JSON or text. The
 * fromJson functions first check that the value is an object and then read each field with the
 * optional readers. A wrong type throws a DecodeError that names the field and the type found,
 * while a missing field is carried on as an empty optional.
 */
#include "Envelopes.h"

#include <cmath>

namespace envelope {

std::optional<qint64> optionalInteger(const Json& object, const char* key) {
    const auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return std::nullopt;
    if (it->is_number_integer())
        return it->get<qint64>();
    // The range is checked before the cast, because converting a double that does not fit into
    // qint64 is undefined. Fractions are cut towards zero: 20.9 gives 20 and -3.7 gives -3. The
    // text "20" is not converted and throws.
    if (it->is_number_float() && record::detail::fitsInteger(it->get<double>()))
        return static_cast<qint64>(std::trunc(it->get<double>()));
    throw DecodeError(std::string(key) + ": expected a number, got " + it->type_name());
}

std::optional<bool> optionalBool(const Json& object, const char* key) {
    const auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return std::nullopt;
    if (!it->is_boolean())
        throw DecodeError(std::string(key) + ": expected a boolean, got " + it->type_name());
    return it->get<bool>();
}

std::optional<QString> optionalString(const Json& object, const char* key) {
    const auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return std::nullopt;
    if (!it->is_string())
        throw DecodeError(std::string(key) + ": expected a string, got " + it->type_name());
    return QString::fromStdString(it->get<std::string>());
}

// Returns the same reference it was given, so the check can be wrapped around an argument, as
// decodeList does. The result lives no longer than `value`.
const Json& requireObject(const Json& value, const char* what) {
    if (!value.is_object())
        throw DecodeError(std::string(what) + ": expected an object, got " + value.type_name());
    return value;
}

} // namespace envelope

Meta Meta::fromJson(const Json& json) {
    envelope::requireObject(json, "meta");
    return {envelope::optionalInteger(json, "max_results"), envelope::optionalInteger(json, "page"),
            envelope::optionalInteger(json, "total")};
}

Json Meta::toJson() const {
    // A default-constructed Json is null, so an absent number keeps its key: a page of 2 alone
    // gives max_results null, page 2, total null.
    auto value = [](const std::optional<qint64>& number) { return number ? Json(*number) : Json(); };
    return {{"max_results", value(maxResults)}, {"page", value(page)}, {"total", value(total)}};
}

QString Meta::toString() const {
    auto text = [](const std::optional<qint64>& number) {
        return number ? QString::number(*number) : QStringLiteral("null");
    };
    return QStringLiteral("Meta(maxResults: %1, page: %2, total: %3)").arg(text(maxResults), text(page), text(total));
}

// An absent `success` stays empty instead of becoming false, so callers can tell "not stated" from
// "failed". `errors` must be a string; a list there throws.
DataWithoutDataResponse DataWithoutDataResponse::fromJson(const Json& json) {
    envelope::requireObject(json, "response");
    return {envelope::optionalInteger(json, "status"), envelope::optionalBool(json, "success"),
            envelope::optionalString(json, "errors"), envelope::optionalString(json, "message")};
}
