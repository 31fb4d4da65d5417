#pragma once

#include "UserRepository.h"

#include <memory>

class FetchAutoConnectUseCase {
public:
    explicit FetchAutoConnectUseCase(std::shared_ptr<UserRepository> repository) : m_repository(std::move(repository)) {}
    bool execute() { return m_repository->getAutoConnect(); }

private:
    std::shared_ptr<UserRepository> m_repository;
};
