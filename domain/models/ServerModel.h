#pragma once

#include "ServerCountryModel.h"

#include <optional>

// A VPN server as the rest of the program carries it. The default value is the empty server (id 0), which
// stands for "no server".
struct ServerModel {
    qint64 id = 0;
    QString created;
    QString updated;
    bool active = false;
    qint64 countryId = 0;
    QString domain;
    QString description;
    qint64 activeClients = 0;
    qint64 maxClients = 0;
    qint64 proto = 0;
    bool forFreeUse = false;
    bool private_ = false; // "private"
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
    QString flagPathIcon;
    ServerCountryModel country;
    bool isFavourite = false;

    bool operator==(const ServerModel&) const = default;
    bool isEmpty() const { return id == 0; }

    // The stored form: the compact JSON text of the record's JSON object.
    QString toStoredText() const;
    // None for an empty text, a text that is not a JSON object, or one that does not read as a server.
    static std::optional<ServerModel> fromStoredText(const QString& text);
};

template <> struct RecordTraits<ServerModel> {
    static constexpr const char* name = "ServerModel";
    static constexpr auto fields = std::make_tuple(
        field("id", &ServerModel::id), field("created", &ServerModel::created), field("updated", &ServerModel::updated),
        field("active", &ServerModel::active), field("countryId", &ServerModel::countryId),
        field("domain", &ServerModel::domain), field("description", &ServerModel::description),
        field("activeClients", &ServerModel::activeClients), field("maxClients", &ServerModel::maxClients),
        field("proto", &ServerModel::proto), field("forFreeUse", &ServerModel::forFreeUse),
        field("private", &ServerModel::private_), field("privateInUsage", &ServerModel::privateInUsage),
        field("alive", &ServerModel::alive), field("appState", &ServerModel::appState),
        field("activeSessions", &ServerModel::activeSessions), field("connectInfo", &ServerModel::connectInfo),
        field("lastAliveDate", &ServerModel::lastAliveDate), field("deployDate", &ServerModel::deployDate),
        field("deploySucceeded", &ServerModel::deploySucceeded), field("deployManual", &ServerModel::deployManual),
        field("provider", &ServerModel::provider), field("hosting", &ServerModel::hosting),
        field("diskUsagePercent", &ServerModel::diskUsagePercent), field("serverGroupId", &ServerModel::serverGroupId),
        field("flagPathIcon", &ServerModel::flagPathIcon), field("country", &ServerModel::country),
        field("isFavourite", &ServerModel::isFavourite));
};
