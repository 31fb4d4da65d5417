#pragma once

#include "UseCase.h"
#include "UserRepository.h"

class FetchCouponsListUseCase : public UseCase<UserRepository> {
public:
    using UseCase::UseCase;
    QCoro::Task<Outcome<PaginationModel<CouponModel>>> execute(UserRepository::Query query) {
        return m_repository->fetchCouponsList(std::move(query));
    }
};
