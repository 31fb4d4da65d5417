#pragma once

#include "UserRepository.h"

#include <memory>

class SaveLastSelectedServerUseCase {
public:
    explicit SaveLastSelectedServerUseCase(std::shared_ptr<UserRepository> repository) : m_repository(std::move(repository)) {}
    QCoro::Task<bool> execute(ServerModel server) { return m_repository->saveLastSelectedServer(std::move(server)); }

private:
    std::shared_ptr<UserRepository> m_repository;
};
