#pragma once

#include "UserRepository.h"

#include <memory>

class FetchKillSwitchUseCase {
public:
    explicit FetchKillSwitchUseCase(std::shared_ptr<UserRepository> repository) : m_repository(std::move(repository)) {}
    bool execute() { return m_repository->getKillSwitch(); }

private:
    std::shared_ptr<UserRepository> m_repository;
};
