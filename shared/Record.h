#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

#include <nlohmann/json.hpp>

#include <cmath>
#include <concepts>
#include <optional>
#include <stdexcept>
#include <tuple>

// Records are plain structs described once by a field table, from which lenient reading, ordered writing
// and the text form are made:
//
//   template <> struct RecordTraits<CountryData> {
//       static constexpr const char* name = "CountryData";
//       static constexpr auto fields = std::make_tuple(field("_id", "id", &CountryData::id), ...);
//   };
//
// Reading: a missing or null member keeps the field's default; any JSON number becomes an integer by
// truncation; any other type mismatch makes the whole record fail with RecordError. A field may bring a
// reader of its own for members the backend sends in more than one form. toVariantMap() gives QML the
// record as a map from field names to values.
using RecordJson = nlohmann::ordered_json;

struct RecordError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

template <class Value> using FieldReader = void (*)(const RecordJson& json, const char* key, Value& out);

template <class Record, class Value> struct Field {
    const char* key;  // the JSON member
    const char* name; // the field's name in the text form
    Value Record::*member;
    FieldReader<Value> reader = nullptr; // none: the rules of the field's type
};

template <class Record, class Value>
constexpr Field<Record, Value> field(const char* key, const char* name, Value Record::*member) {
    return {key, name, member};
}
template <class Record, class Value>
constexpr Field<Record, Value> field(const char* key, const char* name, Value Record::*member,
                                     FieldReader<Value> reader) {
    return {key, name, member, reader};
}
// A field whose JSON key is its name.
template <class Record, class Value> constexpr Field<Record, Value> field(const char* name, Value Record::*member) {
    return {name, name, member};
}

template <class T> struct RecordTraits;

template <class T>
concept IsRecord = requires {
    RecordTraits<T>::name;
    RecordTraits<T>::fields;
};

namespace record {

template <IsRecord T> T fromJson(const RecordJson& object);
template <IsRecord T> RecordJson toJson(const T& value);
template <IsRecord T> QString toString(const T& value);
template <IsRecord T> QVariantMap toVariantMap(const T& value);

namespace detail {

[[noreturn]] inline void mismatch(const char* key, const char* expected) {
    throw RecordError(std::string("\"") + key + "\" is not " + expected);
}

// Whether a JSON number with a fraction truncates to a 64-bit integer (beyond that the cast is undefined).
inline bool fitsInteger(double value) { return std::isfinite(value) && value > -9.2e18 && value < 9.2e18; }

inline void read(const RecordJson& json, const char* key, qint64& out) {
    if (json.is_number_integer())
        out = json.get<qint64>();
    else if (json.is_number_float() && fitsInteger(json.get<double>()))
        out = static_cast<qint64>(std::trunc(json.get<double>()));
    else
        mismatch(key, "a number");
}
inline void read(const RecordJson& json, const char* key, bool& out) {
    if (!json.is_boolean())
        mismatch(key, "a boolean");
    out = json.get<bool>();
}
inline void read(const RecordJson& json, const char* key, QString& out) {
    if (!json.is_string())
        mismatch(key, "a string");
    out = QString::fromStdString(json.get<std::string>());
}
inline void read(const RecordJson& json, const char* key, QMap<QString, QString>& out) {
    if (!json.is_object())
        mismatch(key, "an object");
    out.clear();
    for (const auto& [name, value] : json.items()) {
        QString text;
        read(value, key, text);
        out.insert(QString::fromStdString(name), text);
    }
}
// Any JSON number; one beyond the range of a double is no position or amount anybody meant, so it reads as 0.
inline void read(const RecordJson& json, const char* key, double& out) {
    if (!json.is_number())
        mismatch(key, "a number");
    const double value = json.get<double>();
    out = std::isfinite(value) ? value : 0.0;
}
// Declared ahead: an optional list finds them only so.
template <class V> void read(const RecordJson& json, const char* key, QList<V>& out);
template <class V> RecordJson write(const QList<V>& value);
template <class V> QString text(const QList<V>& value);
template <class V> QVariant variant(const QList<V>& value);
template <IsRecord T> void read(const RecordJson& json, const char* key, T& out) {
    if (!json.is_object())
        mismatch(key, "an object");
    out = fromJson<T>(json);
}
// A present value of an optional field; absence and null are handled by the caller and leave it empty.
template <class V> void read(const RecordJson& json, const char* key, std::optional<V>& out) {
    V value{};
    read(json, key, value);
    out = std::move(value);
}
template <class V> void read(const RecordJson& json, const char* key, QList<V>& out) {
    if (!json.is_array())
        mismatch(key, "a list");
    QList<V> items;
    items.reserve(static_cast<qsizetype>(json.size()));
    for (const RecordJson& element : json) {
        V value{};
        read(element, key, value);
        items << std::move(value);
    }
    out = std::move(items);
}

inline RecordJson write(qint64 value) { return value; }
inline RecordJson write(double value) { return value; }
inline RecordJson write(bool value) { return value; }
inline RecordJson write(const QString& value) { return value.toStdString(); }
inline RecordJson write(const QMap<QString, QString>& value) {
    RecordJson object = RecordJson::object();
    for (auto it = value.cbegin(); it != value.cend(); ++it)
        object[it.key().toStdString()] = it.value().toStdString();
    return object;
}
template <IsRecord T> RecordJson write(const T& value) { return toJson(value); }
template <class V> RecordJson write(const std::optional<V>& value) { return value ? write(*value) : RecordJson(); }
template <class V> RecordJson write(const QList<V>& value) {
    RecordJson array = RecordJson::array();
    for (const V& element : value)
        array.push_back(write(element));
    return array;
}

inline QString text(qint64 value) { return QString::number(value); }
inline QString text(double value) { return QString::number(value); }
inline QString text(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }
inline QString text(const QString& value) { return value; }
inline QString text(const QMap<QString, QString>& value) {
    QStringList entries;
    for (auto it = value.cbegin(); it != value.cend(); ++it)
        entries << it.key() + QStringLiteral(": ") + it.value();
    return QLatin1Char('{') + entries.join(QStringLiteral(", ")) + QLatin1Char('}');
}
template <IsRecord T> QString text(const T& value) { return toString(value); }
template <class V> QString text(const std::optional<V>& value) { return value ? text(*value) : QStringLiteral("null"); }
template <class V> QString text(const QList<V>& value) {
    QStringList entries;
    for (const V& element : value)
        entries << text(element);
    return QLatin1Char('[') + entries.join(QStringLiteral(", ")) + QLatin1Char(']');
}

inline QVariant variant(qint64 value) { return QVariant::fromValue<qlonglong>(value); }
inline QVariant variant(double value) { return value; }
inline QVariant variant(bool value) { return value; }
inline QVariant variant(const QString& value) { return value; }
inline QVariant variant(const QMap<QString, QString>& value) {
    QVariantMap map;
    for (auto it = value.cbegin(); it != value.cend(); ++it)
        map.insert(it.key(), it.value());
    return map;
}
template <IsRecord T> QVariant variant(const T& value) { return toVariantMap(value); }
template <class V> QVariant variant(const std::optional<V>& value) { return value ? variant(*value) : QVariant(); }
template <class V> QVariant variant(const QList<V>& value) {
    QVariantList list;
    for (const V& element : value)
        list << variant(element);
    return list;
}

} // namespace detail

template <IsRecord T> T fromJson(const RecordJson& object) {
    if (!object.is_object())
        throw RecordError(std::string(RecordTraits<T>::name) + " is not a JSON object");
    T value{};
    std::apply(
        [&](const auto&... fields) {
            const auto readOne = [&](const auto& f) {
                const auto member = object.find(f.key);
                if (member == object.end() || member->is_null())
                    return;
                if (f.reader)
                    f.reader(*member, f.key, value.*(f.member));
                else
                    detail::read(*member, f.key, value.*(f.member));
            };
            (readOne(fields), ...);
        },
        RecordTraits<T>::fields);
    return value;
}

template <IsRecord T> RecordJson toJson(const T& value) {
    RecordJson object = RecordJson::object();
    std::apply([&](const auto&... fields) { ((object[fields.key] = detail::write(value.*(fields.member))), ...); },
               RecordTraits<T>::fields);
    return object;
}

// "Name(field: value, field: value)"
template <IsRecord T> QString toString(const T& value) {
    QStringList parts;
    std::apply(
        [&](const auto&... fields) {
            ((parts << QString::fromLatin1(fields.name) + QStringLiteral(": ") + detail::text(value.*(fields.member))),
             ...);
        },
        RecordTraits<T>::fields);
    return QString::fromLatin1(RecordTraits<T>::name) + QLatin1Char('(') + parts.join(QStringLiteral(", ")) +
           QLatin1Char(')');
}

// {"field": value, ...} by the fields' names: nested records become maps, lists lists, an absent value undefined.
template <IsRecord T> QVariantMap toVariantMap(const T& value) {
    QVariantMap map;
    std::apply(
        [&](const auto&... fields) {
            ((map[QString::fromLatin1(fields.name)] = detail::variant(value.*(fields.member))), ...);
        },
        RecordTraits<T>::fields);
    return map;
}

} // namespace record
