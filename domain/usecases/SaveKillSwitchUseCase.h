#pragma once

#include "UserRepository.h"

#include <memory>

class SaveKillSwitchUseCase {
public:
    explicit SaveKillSwitchUseCase(std::shared_ptr<UserRepository> repository) : m_repository(std::move(repository)) {}
    QCoro::Task<bool> execute(bool value) { return m_repository->saveKillSwitch(value); }

private:
    std::shared_ptr<UserRepository> m_repository;
};
