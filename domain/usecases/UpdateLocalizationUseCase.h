#pragma once

#include "MainRepository.h"
#include "UseCase.h"

class UpdateLocalizationUseCase : public UseCase<MainRepository> {
public:
    using UseCase::UseCase;
    QCoro::Task<bool> execute(QString code) { return m_repository->updateLocalization(std::move(code)); }
};
