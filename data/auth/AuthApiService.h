#pragma once

#include "AppServerApiClients.h"
#include "AuthResponseData.h"

#include <memory>

// The three calls of the sign-in area.
class AuthApiService {
public:
    explicit AuthApiService(std::shared_ptr<AuthAppServerApiClient> client)
        : m_client(std::move(client)) {}

    QCoro::Task<AuthResponseData> login(QString username, QString password);
    QCoro::Task<> forgotPassword(QString username);
    // "invite_link" is sent only with a code.
    QCoro::Task<> registration(QString username, QString password, QString inviteLink);

private:
    std::shared_ptr<AuthAppServerApiClient> m_client;
};
