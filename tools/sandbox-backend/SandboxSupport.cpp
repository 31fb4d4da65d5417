#include "SandboxSupport.h"
#include "SandboxReplies.h"

#include "SandboxServer.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QTimer>

// Support tickets and their chats. A ticket belongs to the token's account, never to a field of the request;
// its messages are reached only through a ticket of the caller's.

namespace {

const QString ticketResource = QStringLiteral("ticket");
const QString messageResource = QStringLiteral("support_message");
constexpr qint64 closedState = 3;
constexpr qint64 supportAdminId = 1;
// Soon enough that the client's reload one second after sending shows it.
constexpr int autoReplyDelayMs = 300;
constexpr int maxNameLength = 200;
constexpr int maxTextLength = 5000;

QString now() { return QDateTime::currentDateTimeUtc().toString(Qt::ISODate); }

using sandbox_reply::error;
using sandbox_reply::ok;

SandboxServer::Reply notFound() { return error(404, QStringLiteral("The requested URL was not found on the server.")); }

std::optional<qint64> wholeNumber(const QJsonValue& value) {
    if (!value.isDouble() || value.toDouble() != static_cast<double>(value.toInteger()))
        return std::nullopt;
    return value.toInteger();
}

// The caller's ticket with this id; none for a missing one and for another account's alike.
std::optional<QJsonObject> ownTicket(const SandboxDatabase& database, qint64 id, qint64 accountId) {
    auto ticket = database.find(ticketResource, id);
    if (!ticket || ticket->value(QStringLiteral("user_id")).toInteger() != accountId)
        return std::nullopt;
    return ticket;
}

// A text the user typed: present and not only blanks.
std::optional<QString> typedText(const QJsonValue& value, int maxLength, QJsonObject& issues, const QString& key) {
    const QString text = value.toString();
    if (!value.isString() || text.trimmed().isEmpty())
        issues.insert(key, QStringLiteral("required"));
    else if (text.size() > maxLength)
        issues.insert(key, QStringLiteral("at most %1 characters").arg(maxLength));
    else
        return text;
    return std::nullopt;
}

qint64 addMessage(SandboxDatabase& database, qint64 ticketId, const QString& text, qint64 userId, qint64 adminId) {
    const QString time = now();
    const qint64 id = database.insert(messageResource, {{QStringLiteral("text"), text},
                                                        {QStringLiteral("attachment"), QString()},
                                                        {QStringLiteral("view_date"), QString()},
                                                        {QStringLiteral("unread"), userId == 0},
                                                        {QStringLiteral("user_id"), userId},
                                                        {QStringLiteral("admin_id"), adminId},
                                                        {QStringLiteral("ticket_id"), ticketId}});
    database.update(ticketResource, ticketId, {{QStringLiteral("last_message_date"), time}});
    return id;
}

QString autoReply(const QByteArray& acceptLanguage) {
    return acceptLanguage.trimmed().toLower().startsWith("ru")
               ? QStringLiteral("Спасибо за сообщение! Специалист поддержки скоро ответит здесь.")
               : QStringLiteral("Thank you for your message! A support agent will answer here soon.");
}

// Whatever sort was asked for, equal keys come newest first, so a message and its reply in the same second
// keep their order.
void newestFirstOnTies(ListQuery& query) { query.sort << QStringLiteral("-_id"); }

} // namespace

void seedSupport(SandboxDatabase& database, const QJsonObject& seed) {
    if (!database.setting(QStringLiteral("support_seeded")).isEmpty())
        return;
    for (const QJsonValue& value :
         seed.value(QStringLiteral("support")).toObject().value(QStringLiteral("tickets")).toArray()) {
        QJsonObject ticket = value.toObject();
        const auto owner = database.credentials(ticket.take(QStringLiteral("owner")).toString());
        const QJsonArray messages = ticket.take(QStringLiteral("messages")).toArray();
        if (!owner)
            continue;
        ticket.insert(QStringLiteral("user_id"), owner->accountId);
        ticket.insert(QStringLiteral("change_state_date"), now());
        const qint64 id = database.insert(ticketResource, ticket);
        for (const QJsonValue& message : messages) {
            const QJsonObject entry = message.toObject();
            const bool fromSupport = entry.value(QStringLiteral("from")).toString() == QLatin1String("support");
            addMessage(database, id, entry.value(QStringLiteral("text")).toString(), fromSupport ? 0 : owner->accountId,
                       fromSupport ? supportAdminId : 0);
        }
    }
    database.setSetting(QStringLiteral("support_seeded"), QStringLiteral("1"));
}

SandboxServer::Reply SandboxServer::tickets(const Request& request, qint64 accountId) {
    ListQuery query;
    try {
        query = ListQuery::fromUrlQuery(request.query);
    } catch (const std::invalid_argument& invalid) {
        return error(400, QStringLiteral("Validation failed"),
                     {{QStringLiteral("query"), QString::fromUtf8(invalid.what())}});
    }
    if (query.sort.isEmpty())
        query.sort = {QStringLiteral("-last_message_date")};
    newestFirstOnTies(query);
    query.where.insert(QStringLiteral("user_id"), accountId);
    return ok(m_database.list(ticketResource, query));
}

SandboxServer::Reply SandboxServer::ticket(const Request& request, qint64 accountId) {
    const auto found = ownTicket(m_database, request.path.section(QLatin1Char('/'), 2).toLongLong(), accountId);
    return found ? ok(*found) : notFound();
}

SandboxServer::Reply SandboxServer::createTicket(const Request& request, qint64 accountId) {
    QJsonObject issues;
    const auto name =
        typedText(request.body.value(QStringLiteral("name")), maxNameLength, issues, QStringLiteral("name"));
    const auto text =
        typedText(request.body.value(QStringLiteral("text")), maxTextLength, issues, QStringLiteral("text"));
    const auto priority = wholeNumber(request.body.value(QStringLiteral("priority")));
    if (!priority || *priority < 1 || *priority > 4)
        issues.insert(QStringLiteral("priority"), QStringLiteral("1 to 4"));
    const auto department = wholeNumber(request.body.value(QStringLiteral("department")));
    if (!department || *department < 1 || *department > 4)
        issues.insert(QStringLiteral("department"), QStringLiteral("1 to 4"));
    if (!issues.isEmpty())
        return error(422, QStringLiteral("Validation failed"), issues);
    const QString time = now();
    const qint64 id = m_database.insert(ticketResource, {{QStringLiteral("name"), *name},
                                                         {QStringLiteral("state"), 1},
                                                         {QStringLiteral("priority"), *priority},
                                                         {QStringLiteral("department"), *department},
                                                         {QStringLiteral("change_state_date"), time},
                                                         {QStringLiteral("last_message_date"), time},
                                                         {QStringLiteral("user_id"), accountId}});
    addMessage(m_database, id, *text, accountId, 0);
    answerLater(id, request.acceptLanguage);
    return ok({{QStringLiteral("_status"), QStringLiteral("OK")}, {QStringLiteral("_id"), id}}, 201);
}

SandboxServer::Reply SandboxServer::ticketMessages(const Request& request, qint64 accountId) {
    ListQuery query;
    try {
        query = ListQuery::fromUrlQuery(request.query);
    } catch (const std::invalid_argument& invalid) {
        return error(400, QStringLiteral("Validation failed"),
                     {{QStringLiteral("query"), QString::fromUtf8(invalid.what())}});
    }
    const auto ticketId = wholeNumber(query.where.value(QStringLiteral("ticket_id")));
    if (!ticketId)
        return error(400, QStringLiteral("Validation failed"),
                     {{QStringLiteral("query"), QStringLiteral("where: a ticket_id is required")}});
    if (query.sort.isEmpty())
        query.sort = {QStringLiteral("-_updated")};
    newestFirstOnTies(query);
    // Another account's ticket has no messages for this caller, as if it did not exist.
    if (!ownTicket(m_database, *ticketId, accountId))
        query.where.insert(QStringLiteral("ticket_id"), -1);
    return ok(m_database.list(messageResource, query));
}

SandboxServer::Reply SandboxServer::createTicketMessage(const Request& request, qint64 accountId) {
    const auto ticketId = wholeNumber(request.body.value(QStringLiteral("ticket_id")));
    const auto ticket = ticketId ? ownTicket(m_database, *ticketId, accountId) : std::nullopt;
    if (!ticket)
        return error(404, QStringLiteral("error.ticket_not_found"));
    if (ticket->value(QStringLiteral("state")).toInteger() == closedState)
        return error(422, QStringLiteral("error.ticket_closed"));
    QJsonObject issues;
    const auto text =
        typedText(request.body.value(QStringLiteral("text")), maxTextLength, issues, QStringLiteral("text"));
    if (!text)
        return error(422, QStringLiteral("Validation failed"), issues);
    const qint64 id = addMessage(m_database, *ticketId, *text, accountId, 0);
    answerLater(*ticketId, request.acceptLanguage);
    const auto message = m_database.find(messageResource, id);
    return ok({{QStringLiteral("_status"), QStringLiteral("OK")},
               {QStringLiteral("_id"), id},
               {QStringLiteral("_created"), message->value(QStringLiteral("_created"))},
               {QStringLiteral("_updated"), message->value(QStringLiteral("_updated"))}},
              201);
}

void SandboxServer::answerLater(qint64 ticketId, const QByteArray& acceptLanguage) {
    const QString text = autoReply(acceptLanguage);
    QTimer::singleShot(autoReplyDelayMs, this, [this, ticketId, text] {
        // The account, and its tickets with it, may have gone meanwhile.
        const auto ticket = m_database.find(ticketResource, ticketId);
        if (ticket && ticket->value(QStringLiteral("state")).toInteger() != closedState)
            addMessage(m_database, ticketId, text, 0, supportAdminId);
    });
}

void SandboxServer::removeTicketMessages(qint64 accountId) {
    ListQuery owned;
    owned.where = {{QStringLiteral("user_id"), accountId}};
    owned.maxResults = 200;
    for (int page = 1;; ++page) {
        owned.page = page;
        const QJsonArray tickets = m_database.list(ticketResource, owned).value(QStringLiteral("_items")).toArray();
        if (tickets.isEmpty())
            break;
        for (const QJsonValue& ticket : tickets) {
            ListQuery ofTicket;
            ofTicket.where = {{QStringLiteral("ticket_id"), ticket.toObject().value(QStringLiteral("_id"))}};
            ofTicket.maxResults = 200;
            for (bool more = true; more;) {
                const QJsonArray items =
                    m_database.list(messageResource, ofTicket).value(QStringLiteral("_items")).toArray();
                for (const QJsonValue& item : items)
                    m_database.remove(messageResource, item.toObject().value(QStringLiteral("_id")).toInteger());
                more = !items.isEmpty();
            }
        }
    }
}
