/*
 * Runs the account and support-ticket calls of the backend and hands back an Outcome in place of a
 * thrown RemoteException. A method copies the shared pointers it needs, wraps one service call in
 * a lambda and passes it to attempt, which maps the answer to a model, or to attemptVoid, when the
 * call gives no value. Lists are mapped item by item and keep the paging data of the answer.
 * Account deletion and password change also touch the stored preferences and the session
 * generation, and there the order of the steps matters.
 */
#include "UserRemoteDataSource.h"

#include "SecretFilter.h"
#include "Session.h"

namespace {

// Runs a backend call and gives its value mapped, or its RemoteException. Callers name the call first:
// g++ 12 destroys temporaries inside a co_await expression twice.
template <class Model, class Call, class Map> QCoro::Task<Outcome<Model>> attempt(Call call, Map map) {
    // Only RemoteException becomes a failure; any other exception passes through to whoever awaits
    // the task. The mapping runs inside the try as well, so a RemoteException thrown by a mapper
    // is reported in the same way.
    try {
        co_return Outcome<Model>::success(map(co_await call()));
    } catch (const RemoteException& error) {
        co_return Outcome<Model>::failure(error);
    }
}

// The result reads the other way round from a success flag: an engaged optional is the failure, an
// empty one means the call finished.
template <class Call> QCoro::Task<std::optional<RemoteException>> attemptVoid(Call call) {
    try {
        co_await call();
    } catch (const RemoteException& error) {
        co_return error;
    }
    co_return std::nullopt;
}

} // namespace

UserRemoteDataSource::UserRemoteDataSource(std::shared_ptr<UserApiService> api,
                                           std::shared_ptr<AppPreferences> preferences)
    : m_api(std::move(api))
    , m_preferences(std::move(preferences)) {}

QCoro::Task<Outcome<UserDetailModel>> UserRemoteDataSource::fetchUser() {
    // The local copy lives in the coroutine's frame, so the service outlives every suspension even
    // if this object is destroyed meanwhile. After the first co_await no member is touched; the
    // other methods follow the same rule.
    const auto api = m_api;
    const auto call = [api] { return api->fetchUser(); };
    co_return co_await attempt<UserDetailModel>(call, &UserDetailDataMapper::toModel);
}

QCoro::Task<Outcome<PersonalInfoModel>> UserRemoteDataSource::fetchPersonalInfo() {
    const auto api = m_api;
    const auto call = [api] { return api->fetchPersonalInfo(); };
    co_return co_await attempt<PersonalInfoModel>(call, &PersonalInfoDataMapper::toModel);
}

QCoro::Task<Outcome<UserPlanModel>> UserRemoteDataSource::fetchActiveUserPlan() {
    const auto api = m_api;
    const auto call = [api] { return api->fetchActiveUserPlan(); };
    co_return co_await attempt<UserPlanModel>(call, &UserPlanDataMapper::toModel);
}

QCoro::Task<Outcome<PaginationModel<CouponModel>>> UserRemoteDataSource::fetchCouponsList(Query query) {
    const auto api = m_api;
    const auto call = [api, query] { return api->fetchCouponsList(query); };
    // Unlike the single-record calls, a page needs its own mapper: an empty page gives an empty
    // list, still with its paging data.
    const auto map = [](const ItemArrayResponse<CouponData>& page) {
        QList<CouponModel> items;
        for (const CouponData& coupon : page.items)
            items << CouponDataMapper::toModel(coupon);
        return paginationMapper(std::move(items), page.meta);
    };
    co_return co_await attempt<PaginationModel<CouponModel>>(call, map);
}

QCoro::Task<Outcome<bool>> UserRemoteDataSource::setCoupon(Json body) {
    const auto api = m_api;
    const auto call = [api, body] { return api->setCoupon(body); };
    const auto failure = co_await attemptVoid(call);
    // The optional is dereferenced only when engaged. The value is true on success, never false: a
    // refusal arrives as the failure.
    co_return failure ? Outcome<bool>::failure(*failure) : Outcome<bool>::success(true);
}

QCoro::Task<Outcome<bool>> UserRemoteDataSource::deleteAccount() {
    const auto api = m_api;
    const auto preferences = m_preferences;
    const auto call = [api] { return api->removeUser(); };
    const auto failure = co_await attemptVoid(call);
    // A failed request returns here, before the session or the preferences are touched, so the
    // user stays signed in with all data in place.
    if (failure)
        co_return Outcome<bool>::failure(*failure);
    Session::advance(); // the account is gone: nothing of it may land or be stored from here on
    // Runs after the session has advanced because this await can suspend, and work resumed in
    // between must already find its session outdated.
    co_await preferences->removeCurrentUserData();
    co_return Outcome<bool>::success(true);
}

// Built here without a request, yet shaped like a backend error, with the message key under
// "error".
RemoteException UserRemoteDataSource::oldPasswordIncorrect() {
    return RemoteException(RemoteExceptionKind::invalidResponse, std::nullopt,
                           ServerError{std::nullopt,
                                       std::nullopt,
                                       {{QStringLiteral("error"), QStringLiteral("error.old_password_incorrect")}}});
}

QCoro::Task<Outcome<bool>> UserRemoteDataSource::changePassword(qint64 id, QString password, QString oldPassword) {
    // Both are in the request, which the request log may show.
    secrets::add(password);
    secrets::add(oldPassword);
    const auto api = m_api;
    const auto preferences = m_preferences;
    // Taken before the first co_await, so a session change during the password read or the request
    // is noticed afterwards.
    const Session::Generation session = Session::current();
    const QString stored = co_await preferences->password();
    if (stored != oldPassword)
        co_return Outcome<bool>::failure(oldPasswordIncorrect());
    const auto call = [api, id, password, oldPassword] { return api->changePassword(id, password, oldPassword); };
    const auto failure = co_await attemptVoid(call);
    if (failure)
        co_return Outcome<bool>::failure(*failure);
    // Kept only for the sign-in it was changed under: a sign-out meanwhile cleared the stored one, and writing
    // it back would let the token renewal sign the user in again (or sign the next account in with it).
    const QString storedNow = co_await preferences->password();
    // With "a" stored and "b" as the new password, "b" is saved if "a" is still stored; if "c" has
    // replaced it meanwhile, "c" stays.
    if (Session::isCurrent(session) && storedNow == oldPassword)
        co_await preferences->savePassword(password);
    // True means the backend accepted the change, even when the stored password was left alone.
    co_return Outcome<bool>::success(true);
}

QCoro::Task<Outcome<PaginationModel<TicketModel>>> UserRemoteDataSource::fetchTickets(Query query) {
    const auto api = m_api;
    const auto call = [api, query] { return api->fetchTickets(query); };
    const auto map = [](const ItemArrayResponse<TicketData>& page) {
        QList<TicketModel> items;
        for (const TicketData& ticket : page.items)
            items << TicketDataMapper::toModel(ticket);
        return paginationMapper(std::move(items), page.meta);
    };
    co_return co_await attempt<PaginationModel<TicketModel>>(call, map);
}

QCoro::Task<Outcome<TicketModel>> UserRemoteDataSource::fetchTicketDetail(qint64 id) {
    const auto api = m_api;
    const auto call = [api, id] { return api->fetchTicketDetail(id); };
    co_return co_await attempt<TicketModel>(call, &TicketDataMapper::toModel);
}

QCoro::Task<Outcome<bool>> UserRemoteDataSource::createTicket(Json body) {
    const auto api = m_api;
    const auto call = [api, body] { return api->createTicket(body); };
    const auto failure = co_await attemptVoid(call);
    co_return failure ? Outcome<bool>::failure(*failure) : Outcome<bool>::success(true);
}

QCoro::Task<Outcome<PaginationModel<MessageModel>>> UserRemoteDataSource::fetchTicketMessages(Query query) {
    const auto api = m_api;
    const auto call = [api, query] { return api->fetchTicketMessages(query); };
    const auto map = [](const ItemArrayResponse<MessageData>& page) {
        QList<MessageModel> items;
        for (const MessageData& message : page.items)
            items << MessageDataMapper::toModel(message);
        return paginationMapper(std::move(items), page.meta);
    };
    co_return co_await attempt<PaginationModel<MessageModel>>(call, map);
}

QCoro::Task<Outcome<bool>> UserRemoteDataSource::createMessageTicket(Json body) {
    const auto api = m_api;
    const auto call = [api, body] { return api->createMessageTicket(body); };
    // The answer's content is dropped, but the call does return a value, so it goes through
    // attempt with a mapper that yields true.
    const auto map = [](const MessageSubmitData&) { return true; };
    co_return co_await attempt<bool>(call, map);
}
