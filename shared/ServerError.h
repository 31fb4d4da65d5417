#pragma once

#include <QString>
#include <QVariantMap>

#include <optional>

// What the backend said about a failure: its status code and its messages.
struct ServerError {
    std::optional<int> generalServerStatusCode;
    std::optional<QString> generalServerErrorId; // never filled by this client
    QVariantMap generalMessages;

    QString toString() const;
    // Equality looks at the status code and the messages only.
    bool operator==(const ServerError& other) const {
        return generalServerStatusCode == other.generalServerStatusCode && generalMessages == other.generalMessages;
    }
};
