/*
 * Describes a ticket record, the table from its JSON keys to its members, and the copy into a
 * TicketModel.
 */
#pragma once

#include "Record.h"
#include "TicketModel.h"

// A support ticket as the backend sends it.
struct TicketData {
    qint64 id = 0;
    QString created;
    QString updated;
    QString name;
    // Dates stay the texts that were received; nothing here parses them.
    QString changeStateDate;
    // Comes from last_message_date, the key TicketQueries::tickets() sorts by.
    QString lastMessageDate;
    qint64 state = 0;
    qint64 priority = 0;
    qint64 department = 0;

    bool operator==(const TicketData&) const = default;
};

template <> struct RecordTraits<TicketData> {
    static constexpr const char* name = "TicketData";
    static constexpr auto fields = std::make_tuple(
        field("_id", "id", &TicketData::id), field("_created", "created", &TicketData::created),
        field("_updated", "updated", &TicketData::updated), field("name", &TicketData::name),
        field("change_state_date", "changeStateDate", &TicketData::changeStateDate),
        field("last_message_date", "lastMessageDate", &TicketData::lastMessageDate), field("state", &TicketData::state),
        field("priority", &TicketData::priority), field("department", &TicketData::department));
};

struct TicketDataMapper {
    static TicketModel toModel(const TicketData& data) {
        // Positional: five strings in a row from created to lastMessageDate, then three integers,
        // so the compiler would not notice two swapped within either run.
        return {data.id,    data.created,  data.updated,   data.name, data.changeStateDate, data.lastMessageDate,
                data.state, data.priority, data.department};
    }
};
