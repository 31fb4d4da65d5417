#pragma once

#include <memory>

// The common part of every use case: the repository it speaks to. Each use case adds one `execute`.
template <class Repository> class UseCase {
public:
    using RepositoryType = Repository;

    explicit UseCase(std::shared_ptr<Repository> repository)
        : m_repository(std::move(repository)) {}

protected:
    std::shared_ptr<Repository> m_repository;
};
