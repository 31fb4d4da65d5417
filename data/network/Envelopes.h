/*
 * Defines the shapes of backend answers and the templates that decode lists. decodeListEnvelope
 * accepts a bare array or an object, sends the items through decodeList with the caller's decoder
 * and reads the paging part with Meta. paginationMapper then joins items and paging numbers into
 * the model used by the rest of the program. Absent values stay optional until that last step,
 * where they become 0.
 */
#pragma once

#include "HttpExceptionMapper.h"
#include "PaginationModel.h"

#include <QList>
#include <QString>

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>

using Json = nlohmann::ordered_json;
// Builds one T from one list element; decodeList has already made sure that the element is an
// object.
template <class T> using Decoder = std::function<T(const Json&)>;

// Lenient readers of envelope fields: absent or null gives none, another JSON type is a decoding failure.
namespace envelope {
std::optional<qint64> optionalInteger(const Json& object, const char* key);
std::optional<bool> optionalBool(const Json& object, const char* key);
std::optional<QString> optionalString(const Json& object, const char* key);
const Json& requireObject(const Json& value, const char* what);
} // namespace envelope

// Paging numbers of a list answer.
struct Meta {
    std::optional<qint64> maxResults;
    std::optional<qint64> page;
    std::optional<qint64> total;

    static Meta fromJson(const Json& json);
    Json toJson() const;
    QString toString() const;
    // Compares the optionals, so an absent number equals another absent one but not 0.
    bool operator==(const Meta&) const = default;
};

template <class T> struct ItemArrayResponse {
    // A plain list: unlike DataListResponse::data, it cannot tell a missing list from an empty
    // one.
    QList<T> items;
    std::optional<Meta> meta;
};

template <class T> struct DataListResponse {
    std::optional<QList<T>> data;
    std::optional<Meta> meta;
};

struct DataWithoutDataResponse {
    std::optional<qint64> status;
    std::optional<bool> success;
    std::optional<QString> errors;
    std::optional<QString> message;

    static DataWithoutDataResponse fromJson(const Json& json);
};

// The inherited fromJson returns the base type and does not fill `data`.
template <class T> struct DataResponse : DataWithoutDataResponse { std::optional<T> data; };

// A 0 in the result can mean "not sent": maxResults 20, no page and total 45 give 20, 0, 45. Zero
// must not be read as a real total without care.
template <class T> PaginationModel<T> paginationMapper(QList<T> items, const std::optional<Meta>& meta) {
    return {meta && meta->maxResults ? *meta->maxResults : 0, meta && meta->page ? *meta->page : 0,
            meta && meta->total ? *meta->total : 0, std::move(items)};
}

namespace envelope {
// All or nothing: one element that is not an object, or that the decoder rejects by throwing,
// fails the whole list.
template <class T> QList<T> decodeList(const Json& array, const Decoder<T>& decoder) {
    if (!array.is_array())
        throw DecodeError("expected a list");
    QList<T> items;
    items.reserve(static_cast<qsizetype>(array.size()));
    for (const Json& element : array)
        items << decoder(requireObject(element, "list element"));
    return items;
}

// A list answer: {itemsKey: [...], metaKey: {...}} with either part absent, or a bare list without meta.
template <class T> struct ListParts {
    // Empty optional when the key is absent or null; an empty array gives an empty list instead.
    std::optional<QList<T>> items;
    std::optional<Meta> meta;
};
template <class T>
ListParts<T> decodeListEnvelope(const Json& body, const char* itemsKey, const char* metaKey,
                                const Decoder<T>& decoder) {
    if (body.is_array())
        return {decodeList(body, decoder), std::nullopt};
    requireObject(body, "response");
    ListParts<T> parts;
    // The contains test has to come first, since operator[] on a const object requires the key to
    // exist.
    if (body.contains(itemsKey) && !body[itemsKey].is_null())
        parts.items = decodeList(body[itemsKey], decoder);
    if (body.contains(metaKey) && !body[metaKey].is_null())
        parts.meta = Meta::fromJson(body[metaKey]);
    return parts;
}
} // namespace envelope
