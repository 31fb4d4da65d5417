#include "CatalogApiService.h"

QCoro::Task<AgreementData> CatalogApiService::fetchAgreementText() {
    // Named first: g++ 12 destroys temporaries inside a co_await expression twice.
    const Decoder<AgreementData> decoder = &CatalogApiService::decodeAgreement;
    RequestOptions options;
    const auto client = m_client;
    co_return co_await client->requestObject<AgreementData>(RestMethod::get, QStringLiteral("/blog/private-policy"),
                                                            std::move(options), decoder);
}

AgreementData CatalogApiService::decodeAgreement(const Json& body) {
    const auto data = body.find("data");
    if (data == body.end())
        throw DecodeError("data: missing");
    return record::fromJson<AgreementData>(envelope::requireObject(*data, "data"));
}
