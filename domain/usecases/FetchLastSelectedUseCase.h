#pragma once

#include "UserRepository.h"

#include <memory>

class FetchLastSelectedUseCase {
public:
    explicit FetchLastSelectedUseCase(std::shared_ptr<UserRepository> repository) : m_repository(std::move(repository)) {}
    bool execute() { return m_repository->getLastSelected(); }

private:
    std::shared_ptr<UserRepository> m_repository;
};
