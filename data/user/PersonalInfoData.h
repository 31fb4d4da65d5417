#pragma once

#include "PersonalInfoModel.h"
#include "Record.h"

// What the backend sees of the caller's connection. Geolocation services send "country_id", "latitude" and
// "longitude" as numbers or as texts, so those three are read more leniently than the rest.
struct PersonalInfoData {
    QString status;
    QString browser;
    QString city;
    QString country;
    QString countryCode;
    QString countryCode3;
    qint64 countryId = 0;
    QString ip;
    double latitude = 0;
    double longitude = 0;
    QString platform;
    QString provider;

    bool operator==(const PersonalInfoData&) const = default;

    // A number (truncated), or a text holding an integer or else a decimal number (truncated); anything else 0.
    static void readCountryId(const RecordJson& json, const char* key, qint64& out);
    // A number, or a text holding one; anything else, and anything not finite, 0.
    static void readCoordinate(const RecordJson& json, const char* key, double& out);
};

template <> struct RecordTraits<PersonalInfoData> {
    static constexpr const char* name = "PersonalInfoData";
    static constexpr auto fields = std::make_tuple(
        field("_status", "status", &PersonalInfoData::status), field("browser", &PersonalInfoData::browser),
        field("city", &PersonalInfoData::city), field("country", &PersonalInfoData::country),
        field("country_code", "countryCode", &PersonalInfoData::countryCode),
        field("country_code_3", "countryCode3", &PersonalInfoData::countryCode3),
        field("country_id", "countryId", &PersonalInfoData::countryId, &PersonalInfoData::readCountryId),
        field("ip", &PersonalInfoData::ip),
        field("latitude", "latitude", &PersonalInfoData::latitude, &PersonalInfoData::readCoordinate),
        field("longitude", "longitude", &PersonalInfoData::longitude, &PersonalInfoData::readCoordinate),
        field("platform", &PersonalInfoData::platform), field("provider", &PersonalInfoData::provider));
};

struct PersonalInfoDataMapper {
    static PersonalInfoModel toModel(const PersonalInfoData& data) {
        return {data.status,    data.browser, data.city,     data.country,   data.countryCode, data.countryCode3,
                data.countryId, data.ip,      data.latitude, data.longitude, data.platform,    data.provider};
    }
};
