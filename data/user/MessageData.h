/*
 * Holds a received ticket message and the reply to sending one, each with a table from JSON keys
 * to members. Only the message goes on to a model; the reply has no mapper.
 */
#pragma once

#include "MessageModel.h"
#include "Record.h"

// One message of a ticket as the backend sends it.
struct MessageData {
    qint64 id = 0;
    QString created;
    QString updated;
    QString text;
    QString attachment;
    QString viewDate;
    bool unread = false;
    qint64 userId = 0;
    qint64 adminId = 0;

    bool operator==(const MessageData&) const = default;
};

template <> struct RecordTraits<MessageData> {
    static constexpr const char* name = "MessageData";
    // The first name is the JSON key and the second the member's, so view_date fills viewDate; a
    // single name, as for text, stands for both.
    static constexpr auto fields = std::make_tuple(
        field("_id", "id", &MessageData::id), field("_created", "created", &MessageData::created),
        field("_updated", "updated", &MessageData::updated), field("text", &MessageData::text),
        field("attachment", &MessageData::attachment), field("view_date", "viewDate", &MessageData::viewDate),
        field("unread", &MessageData::unread), field("user_id", "userId", &MessageData::userId),
        field("admin_id", "adminId", &MessageData::adminId));
};

struct MessageDataMapper {
    static MessageModel toModel(const MessageData& data) {
        // Values go in by position. Five strings run from created to viewDate and two integers
        // close the list, so a swapped pair there would compile and put, say, the user's id in
        // place of the admin's.
        return {data.id,       data.created, data.updated, data.text,   data.attachment,
                data.viewDate, data.unread,  data.userId,  data.adminId};
    }
};

// The answer to a posted message; read, then not used.
struct MessageSubmitData {
    qint64 id = 0;
    QString created;
    QString updated;
    QString status;

    bool operator==(const MessageSubmitData&) const = default;
};

template <> struct RecordTraits<MessageSubmitData> {
    static constexpr const char* name = "MessageSubmitData";
    // The status key carries a leading underscore here, like the other three.
    static constexpr auto fields = std::make_tuple(field("_id", "id", &MessageSubmitData::id),
                                                   field("_created", "created", &MessageSubmitData::created),
                                                   field("_updated", "updated", &MessageSubmitData::updated),
                                                   field("_status", "status", &MessageSubmitData::status));
};
