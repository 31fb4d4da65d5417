#pragma once

#include "AuthRemoteDataSource.h"
#include "AuthRepository.h"

#include <memory>

class AuthRepositoryImpl : public AuthRepository {
public:
    explicit AuthRepositoryImpl(std::shared_ptr<AuthRemoteDataSource> source)
        : m_source(std::move(source)) {}

    QCoro::Task<Outcome<bool>> login(QString username, QString password) override {
        return m_source->login(std::move(username), std::move(password));
    }
    QCoro::Task<Outcome<bool>> registration(QString username, QString password, QString inviteLink) override {
        return m_source->registration(std::move(username), std::move(password), std::move(inviteLink));
    }
    QCoro::Task<Outcome<bool>> forgetPassword(QString username) override {
        return m_source->forgetPassword(std::move(username));
    }
    QCoro::Task<bool> fetchIsAuth() override { return m_source->fetchIsAuth(); }
    QCoro::Task<bool> requestLogout() override { return m_source->requestLogout(); }
    std::optional<QString> fetchUsername() override {
        auto name = m_source->fetchUsername();
        return name && !name->isEmpty() ? name : std::nullopt;
    }
    QCoro::Task<std::optional<QString>> fetchPassword() override {
        const auto source = m_source;
        const QString password = co_await source->fetchPassword();
        co_return password.isEmpty() ? std::nullopt : std::optional<QString>(password);
    }
    QCoro::Task<bool> saveSpParam() override { return m_source->saveSpParam(); }
    QString fetchSpParam() override { return m_source->fetchSpParam(); }

private:
    std::shared_ptr<AuthRemoteDataSource> m_source;
};
