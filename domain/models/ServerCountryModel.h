#pragma once

#include "Record.h"

// A country as the screens see it. The default value is the empty country (id 0).
struct ServerCountryModel {
    qint64 id = 0;
    QMap<QString, QString> names; // language code ("EN", "RU") → name
    QString name;
    QString created;
    QString updated;
    QString isoName; // two-letter code
    QString isoName3;
    bool withVpn = false;
    QString flagPathIcon; // the code the flag is drawn from

    bool operator==(const ServerCountryModel&) const = default;
};

template <> struct RecordTraits<ServerCountryModel> {
    static constexpr const char* name = "ServerCountryModel";
    static constexpr auto fields = std::make_tuple(
        field("id", &ServerCountryModel::id), field("names", &ServerCountryModel::names),
        field("name", &ServerCountryModel::name), field("created", &ServerCountryModel::created),
        field("updated", &ServerCountryModel::updated), field("isoName", &ServerCountryModel::isoName),
        field("isoName3", &ServerCountryModel::isoName3), field("withVpn", &ServerCountryModel::withVpn),
        field("flagPathIcon", &ServerCountryModel::flagPathIcon));
};
