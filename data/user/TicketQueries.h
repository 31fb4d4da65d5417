#pragma once

#include "PaginationModel.h"
#include "Record.h"

// The queries and bodies of the support calls. Filters are JSON made by the JSON library, never pasted together
// as text, so no search text can change their shape.
struct TicketQueries {
    // Newest last message first, all at once; with a search text, only tickets whose name contains it.
    static QueryParameters tickets(const QString& searchText);
    // A ticket's messages, newest first, all at once.
    static QueryParameters messages(qint64 ticketId);
    // ilike("%text%") with `"`, `\`, `%` and `_` escaped by a backslash, so the text matches only itself.
    static QString namePattern(const QString& searchText);
    // The search text a pattern was made from; none when the pattern is not of namePattern's shape.
    static std::optional<QString> searchTextOf(const QString& pattern);
    static RecordJson ticketBody(const QString& name, const QString& text, qint64 priority, qint64 department);
    static RecordJson messageBody(const QString& text, qint64 ticketId);
};
