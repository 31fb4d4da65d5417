/*
 * Builds the query parameters and JSON bodies for tickets and their messages. A search text passes
 * through two layers of escaping: namePattern() protects it inside the ilike expression, and
 * where() then serialises the condition as JSON. searchTextOf() undoes the first layer; it shares
 * isEscaped() with namePattern(), so both agree on which characters carry a backslash.
 */
#include "TicketQueries.h"

namespace {
const QString prefix = QStringLiteral("ilike(\"%");
const QString suffix = QStringLiteral("%\")");

std::pair<QString, QString> where(const RecordJson& condition) {
    // Invalid UTF-8 cannot come from a QString; replacing instead of throwing keeps that a non-issue.
    return {QStringLiteral("where"),
            QString::fromStdString(condition.dump(-1, ' ', false, RecordJson::error_handler_t::replace))};
}

bool isEscaped(QChar c) {
    return c == QLatin1Char('"') || c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_');
}
} // namespace

// The characters that would close the quotes or act as wildcards get a backslash, as does the
// backslash itself: 50%_a becomes ilike("%50\%\_a%").
QString TicketQueries::namePattern(const QString& searchText) {
    QString escaped;
    escaped.reserve(searchText.size() + 8);
    for (const QChar c : searchText) {
        if (isEscaped(c))
            escaped += QLatin1Char('\\');
        escaped += c;
    }
    return prefix + escaped + suffix;
}

std::optional<QString> TicketQueries::searchTextOf(const QString& pattern) {
    // The length test stops prefix and suffix from sharing a percent sign: ilike("%") has 10
    // characters and matches at both ends, but 8 + 3 are needed.
    if (!pattern.startsWith(prefix) || !pattern.endsWith(suffix) || pattern.size() < prefix.size() + suffix.size())
        return std::nullopt;
    const QStringView inner = QStringView(pattern).mid(prefix.size(), pattern.size() - prefix.size() - suffix.size());
    QString text;
    for (qsizetype i = 0; i < inner.size(); ++i) {
        QChar c = inner[i];
        if (c == QLatin1Char('\\')) {
            // The end is tested before the next character is read, so a lone trailing backslash is
            // refused, as is one before a character that needs no escape.
            if (++i == inner.size() || !isEscaped(inner[i]))
                return std::nullopt;
            c = inner[i];
        } else if (isEscaped(c)) {
            return std::nullopt; // would end the pattern's quotes or be a wildcard
        }
        text += c;
    }
    return text;
}

QueryParameters TicketQueries::tickets(const QString& searchText) {
    QueryParameters query{{QStringLiteral("sort"), QStringLiteral("-last_message_date")}};
    // An empty text sets no condition, so the query has three parameters instead of four.
    if (!searchText.isEmpty())
        query << where({{"name", namePattern(searchText).toStdString()}});
    query << std::pair(QStringLiteral("page"), QStringLiteral("1"))
          << std::pair(QStringLiteral("max_results"), QStringLiteral("500"));
    return query;
}

QueryParameters TicketQueries::messages(qint64 ticketId) {
    return {{QStringLiteral("sort"), QStringLiteral("-_updated")},
            where({{"ticket_id", ticketId}}),
            {QStringLiteral("page"), QStringLiteral("1")},
            {QStringLiteral("max_results"), QStringLiteral("500")}};
}

RecordJson TicketQueries::ticketBody(const QString& name, const QString& text, qint64 priority, qint64 department) {
    // A braced list of pairs that each start with a string becomes a JSON object, not an array.
    return {
        {"name", name.toStdString()}, {"text", text.toStdString()}, {"priority", priority}, {"department", department}};
}

RecordJson TicketQueries::messageBody(const QString& text, qint64 ticketId) {
    return {{"text", text.toStdString()}, {"ticket_id", ticketId}};
}
