/*
 * Stores a server as JSON text and reads it back, turning unusable text into no value.
 */
#include "ServerModel.h"

#include "OutsideJson.h"

QString ServerModel::toStoredText() const { return QString::fromStdString(record::toJson(*this).dump()); }

std::optional<ServerModel> ServerModel::fromStoredText(const QString& text) {
    if (text.isEmpty())
        return std::nullopt;
    const auto json = outsidejson::parse<RecordJson>(text.toStdString());
    if (json.is_discarded() || !json.is_object())
        return std::nullopt;
    // Valid JSON can still fail as a server record; that ends as no value, not an exception.
    try {
        return record::fromJson<ServerModel>(json);
    } catch (const RecordError&) {
        return std::nullopt;
    }
}
