// libFuzzer target: any bytes as a backend answer, read by every envelope kind with the records inside.
// A decoder either yields a value or fails with what the client turns into invalidResponse; a record read
// writes back to JSON that reads as the same record. A text nested past the limit is refused before any of that.
#include "AuthRemoteDataSource.h"
#include "AuthResponseData.h"
#include "Envelopes.h"
#include "HttpExceptionMapper.h"
#include "PrettyLogInterceptor.h"
#include "ServerModel.h"

#include "FuzzCheck.h"
#include "OutsideJson.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace {

template <class T> T readRecord(const Json& json) {
    T value = record::fromJson<T>(json);
    fuzzCheck(record::fromJson<T>(record::toJson(value)) == value);
    return value;
}

template <class Body> void decode(Body&& body) {
    try {
        body();
    } catch (...) {
        fuzzCheck(HttpExceptionMapper::map(std::current_exception()).kind() == RemoteExceptionKind::invalidResponse);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    silenceQtMessages();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The same bytes as a token the backend signed: its expiry reads or counts as not expired, never more.
    const QString token =
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)).trimmed();
    const QDateTime epoch = QDateTime::fromSecsSinceEpoch(0, Qt::UTC);
    if (AuthRemoteDataSource::isJwtExpired(token, epoch))
        fuzzCheck(AuthRemoteDataSource::isJwtExpired(token, epoch.addYears(1000)));

    // Read as the client reads answers: the depth counted without parsing is the depth the parser meets, and a
    // valid text is refused exactly when that passes the limit; otherwise it reads as the parser reads it.
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const Json body = outsidejson::parse<Json>(text);
    int parserDepth = 0;
    const Json plain = Json::parse(
        text,
        [&](int depth, Json::parse_event_t event, Json&) {
            if (event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start)
                parserDepth = std::max(parserDepth, depth + 1);
            return true;
        },
        false);
    if (plain.is_discarded()) {
        fuzzCheck(body.is_discarded());
    } else {
        fuzzCheck(outsidejson::nestingDepth(text) == parserDepth);
        fuzzCheck(body.is_discarded() == (parserDepth > outsidejson::maxDepth));
        fuzzCheck(body.is_discarded() || body == plain);
    }
    // The request log's view of the same bytes as a failed answer: JSON again, and masking it again changes nothing.
    const QString shown = PrettyLogInterceptor::pretty(QByteArray(text.data(), static_cast<qsizetype>(size)), true);
    if (body.is_discarded()) {
        fuzzCheck(shown == QStringLiteral("<%1 bytes, not JSON>").arg(size));
    } else {
        fuzzCheck(!outsidejson::parse<Json>(shown.toStdString()).is_discarded());
        fuzzCheck(PrettyLogInterceptor::pretty(shown.toUtf8(), true) == shown);
    }
    if (body.is_discarded())
        return 0; // not JSON at all: the client fails before any envelope is read
    const Decoder<ServerModel> server = &readRecord<ServerModel>;
    const Decoder<ServerCountryModel> country = &readRecord<ServerCountryModel>;

    decode([&] { (void)server(envelope::requireObject(body, "response")); });
    decode([&] { (void)envelope::decodeList(body, country); });
    decode([&] {
        const auto parts = envelope::decodeListEnvelope(body, "_items", "_meta", server);
        if (parts.meta)
            fuzzCheck(Meta::fromJson(parts.meta->toJson()) == *parts.meta);
    });
    decode([&] { (void)envelope::decodeListEnvelope(body, "data", "meta", country); });
    decode([&] {
        (void)DataWithoutDataResponse::fromJson(body);
        if (body.contains("data") && !body["data"].is_null())
            (void)server(envelope::requireObject(body["data"], "data"));
    });
    decode([&] { (void)Meta::fromJson(body); });
    decode([&] { (void)readRecord<AuthResponseData>(envelope::requireObject(body, "response")); });
    return 0;
}
