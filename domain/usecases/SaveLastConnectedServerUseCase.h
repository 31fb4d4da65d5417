#pragma once

#include "UserRepository.h"

#include <memory>

class SaveLastConnectedServerUseCase {
public:
    explicit SaveLastConnectedServerUseCase(std::shared_ptr<UserRepository> repository) : m_repository(std::move(repository)) {}
    QCoro::Task<bool> execute(ServerModel server) { return m_repository->saveLastConnectedServer(std::move(server)); }

private:
    std::shared_ptr<UserRepository> m_repository;
};
