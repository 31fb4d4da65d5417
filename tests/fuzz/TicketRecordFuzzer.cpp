// libFuzzer target: any bytes as the backend's support answers: a ticket list, one ticket, a message list and the
// answer to a posted message. Each either reads or fails with what the client turns into invalidResponse; a
// record read writes back to JSON that reads as the same record, and its model keeps the fields the screens use.
// The same bytes as a search text make a filter with the one member "name" whose pattern gives the text back.
#include "Envelopes.h"
#include "HttpExceptionMapper.h"
#include "MessageData.h"
#include "PriorityFeedback.h"
#include "SupportDepartmentType.h"
#include "TicketData.h"
#include "TicketQueries.h"

#include "FuzzCheck.h"
#include "OutsideJson.h"

#include <cstddef>
#include <cstdint>

namespace {

template <class T> T readRecord(const Json& json) {
    T value = record::fromJson<T>(json);
    fuzzCheck(record::fromJson<T>(record::toJson(value)) == value);
    (void)record::toString(value);
    return value;
}

template <class Body> void decode(Body&& body) {
    try {
        body();
    } catch (...) {
        fuzzCheck(HttpExceptionMapper::map(std::current_exception()).kind() == RemoteExceptionKind::invalidResponse);
    }
}

void checkTicket(const TicketData& data) {
    const TicketModel model = TicketDataMapper::toModel(data);
    fuzzCheck(model.id == data.id && model.name == data.name && model.priority == data.priority);
    fuzzCheck(model.isClosed() == (data.state == 3));
    // Any number names a value or nothing chosen; it never reads as some other code.
    const qint64 priority = code(priorityFeedbackFromCode(model.priority));
    fuzzCheck(priority == model.priority || priority == 0);
    const qint64 department = code(supportDepartmentTypeFromCode(model.department));
    fuzzCheck(department == model.department || department == 0);
    (void)record::toVariantMap(model);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    silenceQtMessages();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    if (!text.isEmpty()) {
        const QueryParameters query = TicketQueries::tickets(text);
        int filters = 0;
        for (const auto& [key, value] : query) {
            if (key != QLatin1String("where"))
                continue;
            ++filters;
            const Json where = Json::parse(value.toStdString());
            fuzzCheck(where.is_object() && where.size() == 1 && where.at("name").is_string());
            const QString pattern = QString::fromStdString(where.at("name").get<std::string>());
            fuzzCheck(TicketQueries::searchTextOf(pattern) == text);
        }
        fuzzCheck(filters == 1);
    }

    const Json body = outsidejson::parse<Json>(std::string_view(reinterpret_cast<const char*>(data), size));
    if (body.is_discarded())
        return 0;

    decode([&] {
        const Decoder<TicketData> ticket = &readRecord<TicketData>;
        const auto parts = envelope::decodeListEnvelope(body, "_items", "_meta", ticket);
        for (const TicketData& item : parts.items.value_or(QList<TicketData>()))
            checkTicket(item);
    });
    decode([&] { checkTicket(readRecord<TicketData>(envelope::requireObject(body, "response"))); });
    decode([&] {
        const Decoder<MessageData> message = &readRecord<MessageData>;
        const auto parts = envelope::decodeListEnvelope(body, "_items", "_meta", message);
        for (const MessageData& item : parts.items.value_or(QList<MessageData>())) {
            const MessageModel model = MessageDataMapper::toModel(item);
            fuzzCheck(model.text == item.text && model.created == item.created);
            fuzzCheck(model.isFromSupport() == (item.userId == 0));
            (void)record::toVariantMap(model);
        }
    });
    decode([&] { (void)readRecord<MessageSubmitData>(envelope::requireObject(body, "response")); });
    return 0;
}
