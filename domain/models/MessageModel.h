/*
 * Holds one chat message as a plain value, tells from the user id which side wrote it, and lists
 * the members by key for the record code.
 */
#pragma once

#include "Record.h"

// One message of a ticket's chat; a userId of 0 means it comes from support.
struct MessageModel {
    qint64 id = 0;
    QString created; // ISO 8601
    QString updated;
    QString text;
    QString attachment;
    QString viewDate;
    bool unread = false;
    qint64 userId = 0;
    qint64 adminId = 0;

    // Looks at userId alone, never at adminId. A default-built message therefore counts as one
    // from support, while userId 7 gives false.
    bool isFromSupport() const { return userId == 0; }

    bool operator==(const MessageModel&) const = default;
};

template <> struct RecordTraits<MessageModel> {
    static constexpr const char* name = "MessageModel";
    static constexpr auto fields =
        std::make_tuple(field("id", &MessageModel::id), field("created", &MessageModel::created),
                        field("updated", &MessageModel::updated), field("text", &MessageModel::text),
                        field("attachment", &MessageModel::attachment), field("viewDate", &MessageModel::viewDate),
                        field("unread", &MessageModel::unread), field("userId", &MessageModel::userId),
                        field("adminId", &MessageModel::adminId));
};
