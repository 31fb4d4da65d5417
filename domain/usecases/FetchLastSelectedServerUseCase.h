#pragma once

#include "UserRepository.h"

#include <memory>

class FetchLastSelectedServerUseCase {
public:
    explicit FetchLastSelectedServerUseCase(std::shared_ptr<UserRepository> repository) : m_repository(std::move(repository)) {}
    std::optional<ServerModel> execute() { return m_repository->getLastSelectedServer(); }

private:
    std::shared_ptr<UserRepository> m_repository;
};
