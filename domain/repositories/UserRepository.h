#pragma once

#include "ServerModel.h"

#include <QCoroTask>

#include <optional>

// The signed-in user's data. For now: the VPN settings and the remembered servers, kept on this machine.
class UserRepository {
public:
    virtual ~UserRepository() = default;

    virtual bool getKillSwitch() = 0;
    virtual QCoro::Task<bool> saveKillSwitch(bool value) = 0;
    virtual bool getAutoConnect() = 0;
    virtual QCoro::Task<bool> saveAutoConnect(bool value) = 0;
    virtual bool getLastSelected() = 0;
    virtual QCoro::Task<bool> saveLastSelected(bool value) = 0;
    virtual bool getRecommended() = 0;
    virtual QCoro::Task<bool> saveRecommended(bool value) = 0;
    // None when nothing usable is stored.
    virtual std::optional<ServerModel> getLastSelectedServer() = 0;
    virtual QCoro::Task<bool> saveLastSelectedServer(ServerModel server) = 0;
    virtual std::optional<ServerModel> getLastConnectedServer() = 0;
    virtual QCoro::Task<bool> saveLastConnectedServer(ServerModel server) = 0;
};
