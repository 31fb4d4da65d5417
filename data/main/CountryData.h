#pragma once

#include "Record.h"
#include "ServerCountryModel.h"

// A country as the backend sends it: an element of the country list, and the "_country" of a server.
struct CountryData {
    qint64 id = 0;
    QString created;
    QString updated;
    QString isoName;
    QString name;
    QString nameEN;
    QString nameRU;
    QString isoName3;
    bool withVpn = false;

    bool operator==(const CountryData&) const = default;
};

template <> struct RecordTraits<CountryData> {
    static constexpr const char* name = "CountryData";
    static constexpr auto fields = std::make_tuple(
        field("_id", "id", &CountryData::id), field("_created", "created", &CountryData::created),
        field("_updated", "updated", &CountryData::updated), field("iso_name", "isoName", &CountryData::isoName),
        field("name", "name", &CountryData::name), field("name_en", "nameEN", &CountryData::nameEN),
        field("name_ru", "nameRU", &CountryData::nameRU), field("iso_name_3", "isoName3", &CountryData::isoName3),
        field("with_vpn", "withVpn", &CountryData::withVpn));
};

struct CountryDataMapper {
    // A translation left empty falls back to the plain name.
    static ServerCountryModel toModel(const CountryData& data) {
        return {data.id,
                {{QStringLiteral("EN"), data.nameEN.isEmpty() ? data.name : data.nameEN},
                 {QStringLiteral("RU"), data.nameRU.isEmpty() ? data.name : data.nameRU}},
                data.name,
                data.created,
                data.updated,
                data.isoName,
                data.isoName3,
                data.withVpn,
                data.isoName};
    }
};
