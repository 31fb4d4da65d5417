#pragma once

#include "AgreementModel.h"
#include "Outcome.h"

#include <QCoroTask>

// Texts the backend publishes for everybody: the user agreement.
class CatalogRepository {
public:
    virtual ~CatalogRepository() = default;
    virtual QCoro::Task<Outcome<AgreementModel>> fetchAgreementText() = 0;
};
