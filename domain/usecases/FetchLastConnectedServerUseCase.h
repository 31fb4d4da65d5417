#pragma once

#include "UserRepository.h"

#include <memory>

class FetchLastConnectedServerUseCase {
public:
    explicit FetchLastConnectedServerUseCase(std::shared_ptr<UserRepository> repository) : m_repository(std::move(repository)) {}
    std::optional<ServerModel> execute() { return m_repository->getLastConnectedServer(); }

private:
    std::shared_ptr<UserRepository> m_repository;
};
