#pragma once

#include "Envelopes.h"
#include "HttpClient.h"

#include <QCoroTask>

enum class RestMethod { get, post, put, patch, delete_ };
QString toString(RestMethod method);

// The envelope shapes an answer can come in.
enum class SuccessResponseMapperType {
    dataJsonObject,
    dataJsonObjectWithoutData,
    dataJsonArray,
    jsonObject,
    jsonArray,
    itemArray
};

struct RequestOptions {
    QList<std::pair<QString, QString>> queryParameters; // structured values are encoded by the caller
    std::optional<Json> body;                           // not sent with GET
    QList<std::pair<QByteArray, QByteArray>> headers;
};

// The client of one backend area. Every failure leaves it as a RemoteException.
class RestApiClient {
public:
    static HttpClient::Options defaultOptions();

    // The interceptors run in this order; the develop flavour adds the request log last.
    explicit RestApiClient(QList<std::shared_ptr<Interceptor>> interceptors,
                           HttpClient::Options options = defaultOptions());
    virtual ~RestApiClient() = default;
    RestApiClient(const RestApiClient&) = delete;
    RestApiClient& operator=(const RestApiClient&) = delete;

    HttpClient& httpClient() { return m_http; }

    // jsonObject without a decoder: the JSON body as it came.
    QCoro::Task<Json> request(RestMethod method, QString path, RequestOptions options = {});

    // jsonObject with a decoder.
    template <class T>
    QCoro::Task<T> requestObject(RestMethod method, QString path, RequestOptions options, Decoder<T> decoder) {
        return mapped<T>(method, std::move(path), std::move(options),
                         [decoder](const Json& body) { return decoder(envelope::requireObject(body, "response")); });
    }
    // jsonArray: a bare list of records.
    template <class T>
    QCoro::Task<QList<T>> requestArray(RestMethod method, QString path, RequestOptions options, Decoder<T> decoder) {
        return mapped<QList<T>>(method, std::move(path), std::move(options),
                                [decoder](const Json& body) { return envelope::decodeList(body, decoder); });
    }
    // itemArray: {"_items", "_meta"}, or a bare list.
    template <class T>
    QCoro::Task<ItemArrayResponse<T>> requestItems(RestMethod method, QString path, RequestOptions options,
                                                   Decoder<T> decoder) {
        return mapped<ItemArrayResponse<T>>(method, std::move(path), std::move(options), [decoder](const Json& body) {
            auto parts = envelope::decodeListEnvelope(body, "_items", "_meta", decoder);
            return ItemArrayResponse<T>{parts.items.value_or(QList<T>()), std::move(parts.meta)};
        });
    }
    // dataJsonArray: {"data", "meta"}, or a bare list.
    template <class T>
    QCoro::Task<DataListResponse<T>> requestDataList(RestMethod method, QString path, RequestOptions options,
                                                     Decoder<T> decoder) {
        return mapped<DataListResponse<T>>(method, std::move(path), std::move(options), [decoder](const Json& body) {
            auto parts = envelope::decodeListEnvelope(body, "data", "meta", decoder);
            return DataListResponse<T>{std::move(parts.items), std::move(parts.meta)};
        });
    }
    // dataJsonObject: {"status", "success", "errors", "message", "data"}.
    template <class T>
    QCoro::Task<DataResponse<T>> requestData(RestMethod method, QString path, RequestOptions options,
                                             Decoder<T> decoder) {
        return mapped<DataResponse<T>>(method, std::move(path), std::move(options), [decoder](const Json& body) {
            DataResponse<T> result;
            static_cast<DataWithoutDataResponse&>(result) = DataWithoutDataResponse::fromJson(body);
            if (body.contains("data") && !body["data"].is_null())
                result.data = decoder(envelope::requireObject(body["data"], "data"));
            return result;
        });
    }
    // dataJsonObjectWithoutData.
    QCoro::Task<DataWithoutDataResponse> requestDataWithoutData(RestMethod method, QString path,
                                                                RequestOptions options = {});

private:
    QCoro::Task<Json> exchange(RestMethod method, QString path, RequestOptions options);
    // Builds the one failure the caller sees: the mapped kind with the backend's message and status.
    [[noreturn]] static void fail(std::exception_ptr error);

    template <class T, class Mapper>
    QCoro::Task<T> mapped(RestMethod method, QString path, RequestOptions options, Mapper mapper) {
        const Json body = co_await exchange(method, std::move(path), std::move(options));
        std::optional<T> result;
        try {
            result = mapper(body);
        } catch (...) {
            fail(std::current_exception());
        }
        co_return std::move(*result);
    }

    HttpClient m_http;
};
