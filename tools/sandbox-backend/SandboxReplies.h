#pragma once

#include "SandboxServer.h"

#include <QJsonDocument>
#include <QJsonObject>

// The answers every sandbox handler gives: a JSON body, or Eve's error shape (a status outside 2xx with
// "_error" and "_issues").
namespace sandbox_reply {

inline QByteArray json(const QJsonObject& object) { return QJsonDocument(object).toJson(QJsonDocument::Compact); }

inline SandboxServer::Reply ok(const QJsonObject& body, int status = 200) { return {status, json(body)}; }

inline SandboxServer::Reply error(int status, const QString& message, const QJsonObject& issues = {}) {
    QJsonObject body{{QStringLiteral("_status"), QStringLiteral("ERR")},
                     {QStringLiteral("_error"),
                      QJsonObject{{QStringLiteral("code"), status}, {QStringLiteral("message"), message}}}};
    if (!issues.isEmpty())
        body.insert(QStringLiteral("_issues"), issues);
    return {status, json(body)};
}

} // namespace sandbox_reply
