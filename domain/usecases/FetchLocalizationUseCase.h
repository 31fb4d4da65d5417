#pragma once

#include "MainRepository.h"
#include "UseCase.h"

class FetchLocalizationUseCase : public UseCase<MainRepository> {
public:
    using UseCase::UseCase;
    QString execute() { return m_repository->fetchLocalization(); }
};
