#pragma once

#include "Record.h"

// A support ticket. An id of 0 is no ticket; state 3 is closed.
struct TicketModel {
    qint64 id = 0;
    QString created;
    QString updated;
    QString name; // the subject
    QString changeStateDate;
    QString lastMessageDate;
    qint64 state = 0;
    qint64 priority = 0;   // a PriorityFeedback code
    qint64 department = 0; // a SupportDepartmentType code

    static constexpr qint64 closedState = 3;
    bool isClosed() const { return state == closedState; }

    bool operator==(const TicketModel&) const = default;
};

template <> struct RecordTraits<TicketModel> {
    static constexpr const char* name = "TicketModel";
    static constexpr auto fields = std::make_tuple(
        field("id", &TicketModel::id), field("created", &TicketModel::created), field("updated", &TicketModel::updated),
        field("name", &TicketModel::name), field("changeStateDate", &TicketModel::changeStateDate),
        field("lastMessageDate", &TicketModel::lastMessageDate), field("state", &TicketModel::state),
        field("priority", &TicketModel::priority), field("department", &TicketModel::department));
};
