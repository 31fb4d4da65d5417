#pragma once

#include "UniversalBillingRepository.h"
#include "UseCase.h"

class CheckCouponUseCase : public UseCase<UniversalBillingRepository> {
public:
    using UseCase::UseCase;
    QCoro::Task<Outcome<CheckCouponModel>> execute(QString code) { return m_repository->checkCoupon(std::move(code)); }
};
