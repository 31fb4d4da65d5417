#pragma once

#include "UserRepository.h"

#include <memory>

class SaveAutoConnectUseCase {
public:
    explicit SaveAutoConnectUseCase(std::shared_ptr<UserRepository> repository) : m_repository(std::move(repository)) {}
    QCoro::Task<bool> execute(bool value) { return m_repository->saveAutoConnect(value); }

private:
    std::shared_ptr<UserRepository> m_repository;
};
