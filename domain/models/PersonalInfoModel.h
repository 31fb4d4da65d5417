/*
 * Holds the connection details as a plain value with its table of record keys. Every member has an
 * empty or zero default, so a fresh object is fully defined before anything is read into it.
 */
#pragma once

#include "Record.h"

// What the backend sees of the caller's connection.
struct PersonalInfoModel {
    QString status;
    QString browser;
    QString city;
    QString country;
    QString countryCode;
    QString countryCode3;
    qint64 countryId = 0;
    QString ip;
    // 0 is both the default and a real coordinate, so the value alone cannot tell an unknown place
    // from one on the equator or the prime meridian.
    double latitude = 0;
    double longitude = 0;
    QString platform;
    QString provider;

    // The coordinates are compared exactly, with no tolerance for rounding.
    bool operator==(const PersonalInfoModel&) const = default;
};

template <> struct RecordTraits<PersonalInfoModel> {
    static constexpr const char* name = "PersonalInfoModel";
    static constexpr auto fields = std::make_tuple(
        field("status", &PersonalInfoModel::status), field("browser", &PersonalInfoModel::browser),
        field("city", &PersonalInfoModel::city), field("country", &PersonalInfoModel::country),
        field("countryCode", &PersonalInfoModel::countryCode), field("countryCode3", &PersonalInfoModel::countryCode3),
        field("countryId", &PersonalInfoModel::countryId), field("ip", &PersonalInfoModel::ip),
        field("latitude", &PersonalInfoModel::latitude), field("longitude", &PersonalInfoModel::longitude),
        field("platform", &PersonalInfoModel::platform), field("provider", &PersonalInfoModel::provider));
};
