#pragma once

#include "MainRepository.h"

#include <memory>

class UpdateLocalizationUseCase {
public:
    explicit UpdateLocalizationUseCase(std::shared_ptr<MainRepository> repository) : m_repository(std::move(repository)) {}
    QCoro::Task<bool> execute(QString code) { return m_repository->updateLocalization(std::move(code)); }

private:
    std::shared_ptr<MainRepository> m_repository;
};
