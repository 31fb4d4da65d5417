#pragma once

#include "AppPreferences.h"
#include "UserRepository.h"

#include <memory>

// The user's settings and remembered servers are thin calls onto the preferences.
class UserRepositoryImpl final : public UserRepository {
public:
    explicit UserRepositoryImpl(std::shared_ptr<AppPreferences> preferences)
        : m_preferences(std::move(preferences)) {}

    bool getKillSwitch() override { return m_preferences->getBool(SettingsPrefKey::isKillSwitch); }
    QCoro::Task<bool> saveKillSwitch(bool value) override {
        return m_preferences->saveBool(SettingsPrefKey::isKillSwitch, value);
    }
    bool getAutoConnect() override { return m_preferences->getBool(SettingsPrefKey::isAutoConnect); }
    QCoro::Task<bool> saveAutoConnect(bool value) override {
        return m_preferences->saveBool(SettingsPrefKey::isAutoConnect, value);
    }
    bool getLastSelected() override { return m_preferences->getBool(SettingsPrefKey::isLastSelected); }
    QCoro::Task<bool> saveLastSelected(bool value) override {
        return m_preferences->saveBool(SettingsPrefKey::isLastSelected, value);
    }
    bool getRecommended() override { return m_preferences->getBool(SettingsPrefKey::isRecommended); }
    QCoro::Task<bool> saveRecommended(bool value) override {
        return m_preferences->saveBool(SettingsPrefKey::isRecommended, value);
    }

    std::optional<ServerModel> getLastSelectedServer() override {
        return readServer(SettingsPrefKey::lastSelectedServer);
    }
    QCoro::Task<bool> saveLastSelectedServer(ServerModel server) override {
        return m_preferences->saveSettingsString(SettingsPrefKey::lastSelectedServer, server.toStoredText());
    }
    std::optional<ServerModel> getLastConnectedServer() override {
        return readServer(SettingsPrefKey::lastConnectedServer);
    }
    QCoro::Task<bool> saveLastConnectedServer(ServerModel server) override {
        return m_preferences->saveSettingsString(SettingsPrefKey::lastConnectedServer, server.toStoredText());
    }

private:
    std::optional<ServerModel> readServer(SettingsPrefKey key) {
        return ServerModel::fromStoredText(m_preferences->getSettingsString(key));
    }

    std::shared_ptr<AppPreferences> m_preferences;
};
