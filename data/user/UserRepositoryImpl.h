/*
 * Implements the repository interface by forwarding, with no state beyond two shared pointers.
 * Account, coupon and support calls return the remote source's task, with failures already turned
 * into an Outcome there. Settings are read from the preferences at once but saved through a task
 * that has to be awaited for its result. Servers are kept in the preferences as text, written by
 * toStoredText and read back by fromStoredText through readServer.
 */
#pragma once

#include "AppPreferences.h"
#include "UserRemoteDataSource.h"
#include "UserRepository.h"

#include <memory>

// The account's calls go to the remote data source; the user's settings and remembered servers are thin calls
// onto the preferences.
class UserRepositoryImpl final : public UserRepository {
public:
    UserRepositoryImpl(std::shared_ptr<AppPreferences> preferences, std::shared_ptr<UserRemoteDataSource> source)
        : m_preferences(std::move(preferences))
        , m_source(std::move(source)) {}

    // This and the other forwarding methods are plain functions, not coroutines: they hand on the
    // task they are given, so nothing of this object is used once they have returned.
    QCoro::Task<Outcome<UserDetailModel>> fetchUser() override { return m_source->fetchUser(); }
    QCoro::Task<Outcome<PersonalInfoModel>> fetchPersonalInfo() override { return m_source->fetchPersonalInfo(); }
    QCoro::Task<Outcome<UserPlanModel>> fetchActiveUserPlan() override { return m_source->fetchActiveUserPlan(); }
    QCoro::Task<Outcome<PaginationModel<CouponModel>>> fetchCouponsList(Query query) override {
        // The query is this method's own copy, so moving it on spares a second copy.
        return m_source->fetchCouponsList(std::move(query));
    }
    // The interface speaks of RecordJson and the source of Json; forwarding works only while the
    // first can be passed as the second.
    QCoro::Task<Outcome<bool>> setCoupon(RecordJson body) override { return m_source->setCoupon(std::move(body)); }
    QCoro::Task<Outcome<bool>> deleteAccount() override { return m_source->deleteAccount(); }
    QCoro::Task<Outcome<bool>> changePassword(qint64 id, QString password, QString oldPassword) override {
        // The new password comes before the old one. Both are QString, so swapping them would
        // compile, and the source would then compare the new password with the stored one.
        return m_source->changePassword(id, std::move(password), std::move(oldPassword));
    }
    QCoro::Task<Outcome<PaginationModel<TicketModel>>> fetchTickets(Query query) override {
        return m_source->fetchTickets(std::move(query));
    }
    QCoro::Task<Outcome<TicketModel>> fetchTicketDetail(qint64 id) override { return m_source->fetchTicketDetail(id); }
    QCoro::Task<Outcome<bool>> createTicket(RecordJson body) override {
        return m_source->createTicket(std::move(body));
    }
    QCoro::Task<Outcome<PaginationModel<MessageModel>>> fetchTicketMessages(Query query) override {
        return m_source->fetchTicketMessages(std::move(query));
    }
    QCoro::Task<Outcome<bool>> createMessageTicket(RecordJson body) override {
        return m_source->createMessageTicket(std::move(body));
    }

    // No default is given here, so what an unset switch reads as is up to getBool. The getter and
    // the setter have to use the same key, which holds for each pair below.
    bool getKillSwitch() override { return m_preferences->getBool(SettingsPrefKey::isKillSwitch); }
    QCoro::Task<bool> saveKillSwitch(bool value) override {
        return m_preferences->saveBool(SettingsPrefKey::isKillSwitch, value);
    }
    bool getAutoConnect() override { return m_preferences->getBool(SettingsPrefKey::isAutoConnect); }
    QCoro::Task<bool> saveAutoConnect(bool value) override {
        return m_preferences->saveBool(SettingsPrefKey::isAutoConnect, value);
    }
    // A flag under isLastSelected, separate from the server itself, which is kept under
    // lastSelectedServer. Saving one does not write the other.
    bool getLastSelected() override { return m_preferences->getBool(SettingsPrefKey::isLastSelected); }
    QCoro::Task<bool> saveLastSelected(bool value) override {
        return m_preferences->saveBool(SettingsPrefKey::isLastSelected, value);
    }
    bool getRecommended() override { return m_preferences->getBool(SettingsPrefKey::isRecommended); }
    QCoro::Task<bool> saveRecommended(bool value) override {
        return m_preferences->saveBool(SettingsPrefKey::isRecommended, value);
    }

    // The last selected and the last connected server have a key each, so choosing a server
    // without connecting leaves the connected one as it was.
    std::optional<ServerModel> getLastSelectedServer() override {
        return readServer(SettingsPrefKey::lastSelectedServer);
    }
    QCoro::Task<bool> saveLastSelectedServer(ServerModel server) override {
        // Has to stay the counterpart of the reading in readServer: a change to the stored text
        // also meets text saved earlier.
        return m_preferences->saveSettingsString(SettingsPrefKey::lastSelectedServer, server.toStoredText());
    }
    std::optional<ServerModel> getLastConnectedServer() override {
        return readServer(SettingsPrefKey::lastConnectedServer);
    }
    QCoro::Task<bool> saveLastConnectedServer(ServerModel server) override {
        return m_preferences->saveSettingsString(SettingsPrefKey::lastConnectedServer, server.toStoredText());
    }

private:
    // Shared by both server getters. The optional is empty when fromStoredText makes no server of
    // the text, so callers have to check it before use.
    std::optional<ServerModel> readServer(SettingsPrefKey key) {
        return ServerModel::fromStoredText(m_preferences->getSettingsString(key));
    }

    std::shared_ptr<AppPreferences> m_preferences;
    std::shared_ptr<UserRemoteDataSource> m_source;
};
