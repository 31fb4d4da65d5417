/*
 * Turns each account, coupon and support call into one request on the client and decodes JSON
 * answers into data records. Methods with a result hand a Decoder to requestObject for a single
 * record or to requestItems for a page of them; the others use request and give back nothing. No
 * exception is caught here, so a failed call reaches whoever awaits the task, which is how
 * UserRemoteDataSource learns of it. Bodies and queries are taken by value and moved into the
 * options, so a suspended call does not depend on the caller's objects.
 */
#include "UserApiService.h"

// Decoders and options are named before they are awaited: g++ 12 destroys temporaries inside a co_await
// expression twice and rejects braced lists there.

QCoro::Task<UserDetailData> UserApiService::fetchUser() {
    // The two keys are the backend names of lastPlan and activePlans in
    // RecordTraits<UserDetailData>, so a rename has to be made in both places. dump() without an
    // indent writes compact text, which lets the whole object travel as the value of the single
    // query parameter "embedded".
    const Json embedded{{"_last_plan", 1}, {"_active_plans", 1}};
    RequestOptions options;
    options.queryParameters << std::pair(QStringLiteral("embedded"), QString::fromStdString(embedded.dump()));
    const Decoder<UserDetailData> decoder = [](const Json& body) { return record::fromJson<UserDetailData>(body); };
    co_return co_await m_client->requestObject<UserDetailData>(RestMethod::get, QStringLiteral("/account/own"),
                                                               std::move(options), decoder);
}

QCoro::Task<PersonalInfoData> UserApiService::fetchPersonalInfo() {
    // There is nothing to send, yet the options are still a named object: a temporary in the
    // co_await expression below would run into the compiler problem described above.
    RequestOptions options;
    const Decoder<PersonalInfoData> decoder = [](const Json& body) { return record::fromJson<PersonalInfoData>(body); };
    co_return co_await m_client->requestObject<PersonalInfoData>(RestMethod::get, QStringLiteral("/user/info"),
                                                                 std::move(options), decoder);
}

QCoro::Task<UserPlanData> UserApiService::fetchActiveUserPlan() {
    RequestOptions options;
    const Decoder<UserPlanData> decoder = [](const Json& body) { return record::fromJson<UserPlanData>(body); };
    co_return co_await m_client->requestObject<UserPlanData>(RestMethod::get, QStringLiteral("/subscription/active"),
                                                             std::move(options), decoder);
}

// The decoder reads a single coupon, not the whole answer; requestItems returns the decoded items
// together with the page's meta. Paging and filters depend on the query alone, since nothing is
// added to it here.
QCoro::Task<ItemArrayResponse<CouponData>> UserApiService::fetchCouponsList(Query query) {
    RequestOptions options;
    options.queryParameters = std::move(query);
    const Decoder<CouponData> decoder = [](const Json& body) { return record::fromJson<CouponData>(body); };
    co_return co_await m_client->requestItems<CouponData>(RestMethod::get, QStringLiteral("/promo"), std::move(options),
                                                          decoder);
}

// Shares its path with fetchCouponsList and differs by the POST method. The answer is not decoded,
// so returning without an exception is the only sign of success.
QCoro::Task<> UserApiService::setCoupon(Json body) {
    RequestOptions options;
    options.body = std::move(body);
    co_await m_client->request(RestMethod::post, QStringLiteral("/promo"), std::move(options));
}

// Neither an id nor a body is sent, so nothing in these arguments says which account is meant.
// Data stored on the device is not touched here; UserRemoteDataSource::deleteAccount clears it
// once this call has succeeded.
QCoro::Task<> UserApiService::removeUser() {
    RequestOptions options;
    co_await m_client->request(RestMethod::delete_, QStringLiteral("/user/remove"), std::move(options));
}

QCoro::Task<> UserApiService::changePassword(qint64 id, QString password, QString oldPassword) {
    RequestOptions options;
    // toStdString() gives UTF-8, the encoding JSON text needs, so passwords with non-Latin letters
    // arrive intact.
    options.body = Json{{"password", password.toStdString()}, {"old_password", oldPassword.toStdString()}};
    // Named first: g++ 12 destroys a temporary inside a co_await expression twice.
    const QString path = QStringLiteral("/account/") + QString::number(id);
    co_await m_client->request(RestMethod::patch, path, std::move(options));
}

QCoro::Task<ItemArrayResponse<TicketData>> UserApiService::fetchTickets(Query query) {
    RequestOptions options;
    options.queryParameters = std::move(query);
    const Decoder<TicketData> decoder = [](const Json& body) { return record::fromJson<TicketData>(body); };
    co_return co_await m_client->requestItems<TicketData>(RestMethod::get, QStringLiteral("/support"),
                                                          std::move(options), decoder);
}

// The id becomes the last part of the path: 7 asks for /support/7. The answer is one object, hence
// requestObject where the ticket list uses requestItems.
QCoro::Task<TicketData> UserApiService::fetchTicketDetail(qint64 id) {
    RequestOptions options;
    const QString path = QStringLiteral("/support/") + QString::number(id);
    const Decoder<TicketData> decoder = [](const Json& body) { return record::fromJson<TicketData>(body); };
    co_return co_await m_client->requestObject<TicketData>(RestMethod::get, path, std::move(options), decoder);
}

QCoro::Task<> UserApiService::createTicket(Json body) {
    RequestOptions options;
    options.body = std::move(body);
    co_await m_client->request(RestMethod::post, QStringLiteral("/support"), std::move(options));
}

// The path names no ticket, so the query has to pick one, as TicketQueries::messages does from a
// ticket id.
QCoro::Task<ItemArrayResponse<MessageData>> UserApiService::fetchTicketMessages(Query query) {
    RequestOptions options;
    options.queryParameters = std::move(query);
    const Decoder<MessageData> decoder = [](const Json& body) { return record::fromJson<MessageData>(body); };
    co_return co_await m_client->requestItems<MessageData>(RestMethod::get, QStringLiteral("/support_message"),
                                                           std::move(options), decoder);
}

QCoro::Task<MessageSubmitData> UserApiService::createMessageTicket(Json body) {
    RequestOptions options;
    options.body = std::move(body);
    // The lambda's body is the answer, while the method's own body is the request and has already
    // been moved into the options.
    const Decoder<MessageSubmitData> decoder = [](const Json& body) {
        return record::fromJson<MessageSubmitData>(body);
    };
    co_return co_await m_client->requestObject<MessageSubmitData>(RestMethod::post, QStringLiteral("/support_message"),
                                                                  std::move(options), decoder);
}
