/*
 * Decodes one server of the backend's list and maps it to the app's ServerModel. RecordTraits
 * names the JSON key of each member, and the embedded country is decoded as a CountryData of its
 * own. ServerDataMapper then fills the model field by field, settles the country and derives the
 * flag icon from it. The flag depends on the mapped country, so these two steps have to keep their
 * order.
 */
#pragma once

#include "CountryData.h"
#include "Record.h"
#include "ServerModel.h"

// A VPN server as the backend lists it: one element of the server list.
struct ServerData {
    qint64 id = 0;
    QString created;
    QString updated;
    bool active = false;
    // Separate from the embedded country and copied on its own, so the id can be set while country
    // is empty.
    qint64 countryId = 0;
    QString domain;
    QString description;
    CountryData country; // the empty country when the list was fetched without it
    qint64 activeClients = 0;
    qint64 maxClients = 0;
    qint64 proto = 0;
    qint64 bandwidthLimit = 0;
    bool forFreeUse = false;
    // The underscore is needed because private is a C++ keyword; the backend's key is still
    // "private".
    bool private_ = false;
    bool isFavourite = false;
    bool privateInUsage = false;
    bool alive = false;
    bool appState = false;
    qint64 activeSessions = 0;
    QString connectInfo;
    QString lastAliveDate;
    QString deployDate;
    bool deploySucceeded = false;
    bool deployManual = false;
    QString provider;
    QString hosting;
    qint64 diskUsagePercent = 0;
    qint64 serverGroupId = 0;

    // Takes in the embedded country, so CountryData has to be comparable; toModel relies on that
    // as well to recognise an empty one.
    bool operator==(const ServerData&) const = default;
};

// Several keys cannot be guessed from the member: "desc" fills description, "_country" fills
// country, and "is_favorite" is spelt without the u that isFavourite has. The first string has to
// match the backend exactly, whatever the member is called.
template <> struct RecordTraits<ServerData> {
    static constexpr const char* name = "ServerData";
    static constexpr auto fields = std::make_tuple(
        field("_id", "id", &ServerData::id), field("_created", "created", &ServerData::created),
        field("_updated", "updated", &ServerData::updated), field("active", &ServerData::active),
        field("country_id", "countryId", &ServerData::countryId), field("domain", &ServerData::domain),
        field("desc", "description", &ServerData::description), field("_country", "country", &ServerData::country),
        field("active_clients", "activeClients", &ServerData::activeClients),
        field("max_clients", "maxClients", &ServerData::maxClients), field("proto", &ServerData::proto),
        field("bandwidth_limit", "bandwidthLimit", &ServerData::bandwidthLimit),
        field("for_free_use", "forFreeUse", &ServerData::forFreeUse), field("private", &ServerData::private_),
        field("is_favorite", "isFavourite", &ServerData::isFavourite),
        field("private_in_usage", "privateInUsage", &ServerData::privateInUsage), field("alive", &ServerData::alive),
        field("app_state", "appState", &ServerData::appState),
        field("active_sessions", "activeSessions", &ServerData::activeSessions),
        field("connect_info", "connectInfo", &ServerData::connectInfo),
        field("last_alive_date", "lastAliveDate", &ServerData::lastAliveDate),
        field("deploy_date", "deployDate", &ServerData::deployDate),
        field("deploy_succeeded", "deploySucceeded", &ServerData::deploySucceeded),
        field("deploy_manual", "deployManual", &ServerData::deployManual), field("provider", &ServerData::provider),
        field("hosting", &ServerData::hosting),
        field("disk_usage_percent", "diskUsagePercent", &ServerData::diskUsagePercent),
        field("server_group_id", "serverGroupId", &ServerData::serverGroupId));
};

struct ServerDataMapper {
    static ServerModel toModel(const ServerData& data) {
        // Fields are assigned by name, so their order is free and two of one type cannot trade
        // places unnoticed, unlike in the positional mappers of the user's records. In return, a
        // field left out here still compiles and keeps the model's default.
        ServerModel model;
        model.id = data.id;
        model.created = data.created;
        model.updated = data.updated;
        model.active = data.active;
        model.countryId = data.countryId;
        model.domain = data.domain;
        model.description = data.description;
        model.activeClients = data.activeClients;
        model.maxClients = data.maxClients;
        model.proto = data.proto;
        model.forFreeUse = data.forFreeUse;
        model.private_ = data.private_;
        model.privateInUsage = data.privateInUsage;
        model.alive = data.alive;
        model.appState = data.appState;
        model.activeSessions = data.activeSessions;
        model.connectInfo = data.connectInfo;
        model.lastAliveDate = data.lastAliveDate;
        model.deployDate = data.deployDate;
        model.deploySucceeded = data.deploySucceeded;
        model.deployManual = data.deployManual;
        model.provider = data.provider;
        model.hosting = data.hosting;
        model.diskUsagePercent = data.diskUsagePercent;
        model.serverGroupId = data.serverGroupId;
        // A country equal to a default CountryData counts as not sent and becomes a default
        // ServerCountryModel without going through the mapper. One differing field is enough to
        // have it mapped, so a country with nothing but its ISO name set is still used.
        model.country = data.country == CountryData{} ? ServerCountryModel{} : CountryDataMapper::toModel(data.country);
        // Has to follow the line above, or it would copy the ISO name of a country not yet set.
        // The name is taken as it is: "DE" gives "DE", with no folder or file ending added.
        // Without a country it is the default model's isoName.
        model.flagPathIcon = model.country.isoName;
        model.isFavourite = data.isFavourite;
        return model;
    }
};
