#pragma once

#include "UserRepository.h"

#include <memory>

class SaveRecommendedUseCase {
public:
    explicit SaveRecommendedUseCase(std::shared_ptr<UserRepository> repository) : m_repository(std::move(repository)) {}
    QCoro::Task<bool> execute(bool value) { return m_repository->saveRecommended(value); }

private:
    std::shared_ptr<UserRepository> m_repository;
};
