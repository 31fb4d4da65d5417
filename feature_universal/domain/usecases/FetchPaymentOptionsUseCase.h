#pragma once

#include "UniversalBillingRepository.h"
#include "UseCase.h"

class FetchPaymentOptionsUseCase : public UseCase<UniversalBillingRepository> {
public:
    using UseCase::UseCase;
    QCoro::Task<Outcome<QList<PaymentSystemModel>>> execute() { return m_repository->fetchPaymentOptions(); }
};
