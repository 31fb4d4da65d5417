#pragma once

#include "UserRepository.h"

#include <memory>

class FetchRecommendedUseCase {
public:
    explicit FetchRecommendedUseCase(std::shared_ptr<UserRepository> repository) : m_repository(std::move(repository)) {}
    bool execute() { return m_repository->getRecommended(); }

private:
    std::shared_ptr<UserRepository> m_repository;
};
