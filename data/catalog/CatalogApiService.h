#pragma once

#include "AgreementData.h"
#include "AppServerApiClients.h"

#include <memory>

// Texts the backend publishes: the user agreement.
class CatalogApiService {
public:
    explicit CatalogApiService(std::shared_ptr<CatalogAppServerApiClient> client)
        : m_client(std::move(client)) {}

    QCoro::Task<AgreementData> fetchAgreementText();
    // The "data" member of the answer; an answer without it cannot be read (DecodeError, RecordError).
    static AgreementData decodeAgreement(const Json& body);

private:
    std::shared_ptr<CatalogAppServerApiClient> m_client;
};
