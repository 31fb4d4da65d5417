#pragma once

#include "MainRepository.h"

#include <memory>

class FetchLocalizationUseCase {
public:
    explicit FetchLocalizationUseCase(std::shared_ptr<MainRepository> repository) : m_repository(std::move(repository)) {}
    QString execute() { return m_repository->fetchLocalization(); }

private:
    std::shared_ptr<MainRepository> m_repository;
};
