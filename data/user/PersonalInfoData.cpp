/*
 * Reads the location fields that may arrive as number or text: number() turns either into a finite
 * double, and the two readers fall back to 0 when it gives nothing.
 */
#include "PersonalInfoData.h"

namespace {
std::optional<double> number(const RecordJson& json) {
    double value = 0;
    if (json.is_number()) {
        value = json.get<double>();
    } else if (json.is_string()) {
        bool ok = false;
        value = QString::fromStdString(json.get<std::string>()).toDouble(&ok);
        if (!ok)
            return std::nullopt;
    } else {
        return std::nullopt;
    }
    // A NaN let through would make a record unequal to itself under its defaulted comparison.
    return std::isfinite(value) ? std::optional(value) : std::nullopt; // a text may say "inf" or "nan"
}
} // namespace

void PersonalInfoData::readCountryId(const RecordJson& json, const char*, qint64& out) {
    out = 0;
    // Whole numbers avoid the detour through double, which is inexact beyond 2^53.
    if (json.is_number_integer()) {
        out = json.get<qint64>();
        return;
    }
    if (json.is_string()) {
        bool ok = false;
        const qint64 integer = QString::fromStdString(json.get<std::string>()).toLongLong(&ok);
        if (ok) {
            out = integer;
            return;
        }
    }
    // The range is checked first because casting a double that does not fit is undefined; the text
    // "12.7" gets here and becomes 12.
    if (const auto value = number(json); value && record::detail::fitsInteger(*value))
        out = static_cast<qint64>(std::trunc(*value));
}

void PersonalInfoData::readCoordinate(const RecordJson& json, const char*, double& out) {
    out = number(json).value_or(0.0);
}
