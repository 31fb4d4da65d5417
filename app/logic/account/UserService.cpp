#include "UserService.h"

#include "Log.h"
#include "NetworkRequestHandler.h"
#include "Session.h"
#include "TicketQueries.h"

#include <QCoroTimer>
#include <QPointer>
#include <QRandomGenerator>

#include <stdexcept>

namespace {
const QString tag = QStringLiteral("UserService");

[[noreturn]] void raise(const char* operation, const RemoteException& error) {
    throw std::runtime_error(std::string(operation) + ": " + error.toString().toStdString());
}

// The backend's answer for an account without any plan: an answer, not a failure.
bool isNoActivePlan(const RemoteException& error) {
    const QVariantMap messages = error.generalMessages();
    const QString noPlan = QStringLiteral("error.no_active_plan");
    return messages.value(QStringLiteral("message")).toString() == noPlan ||
           messages.value(QStringLiteral("error")).toString() == noPlan;
}
} // namespace

UserService::UserService(std::shared_ptr<AppUseCases> useCases, std::shared_ptr<FetchIsAuthUseCase> fetchIsAuth,
                         std::shared_ptr<RequestLogoutUseCase> logout)
    : m_useCases(std::move(useCases))
    , m_fetchIsAuth(std::move(fetchIsAuth))
    , m_logout(std::move(logout)) {
    m_currentUser.activePlans = QList<UserPlanModel>();
    // Another account (or none) from now on: nothing of the one before stays on screen or goes into a request.
    connect(&Session::instance(), &Session::changed, this, &UserService::forgetAccount);
}

void UserService::forgetAccount() {
    // Loads still under way belong to the account that left; their runs drop what they bring.
    ++m_initRun;
    ++m_ticketsRun;
    ++m_messagesRun;
    m_messagesTicketId = 0;
    UserDetailModel nobody;
    nobody.activePlans = QList<UserPlanModel>();
    {
        Action action(*this);
        assign(m_isLoadingInitUser, true, &UserService::isLoadingInitUserChanged);
        assign(m_isErrorInitUser, false, &UserService::isErrorInitUserChanged);
        assign(m_currentUser, nobody, &UserService::currentUserChanged);
        assign(m_isUserActive, false, &UserService::isUserActiveChanged);
        assign(m_personalInfo, unknownPersonalInfo(), &UserService::personalInfoChanged);
        assign(m_currentIp, QString(), &UserService::currentIpChanged);
        assign(m_currentCountry, QString(), &UserService::currentCountryChanged);
        assign(m_activeUserPlan, UserPlanModel(), &UserService::activeUserPlanChanged);
        assign(m_isUserPlanFree, true, &UserService::isUserPlanFreeChanged);
        assign(m_isLoadingMessagesTicket, false, &UserService::isLoadingMessagesTicketChanged);
    }
    m_coupons.clear();
    m_couponsList.setRows({});
    m_tickets.clear();
    m_ticketsList.setRows({});
    m_messages.clear();
    m_messageTicketList.setRows({});
}

PersonalInfoModel UserService::unknownPersonalInfo() {
    PersonalInfoModel info;
    info.status = QStringLiteral("OK");
    info.city = QStringLiteral("None");
    info.country = QStringLiteral("Unknown");
    info.ip = QStringLiteral("0.0.0.0");
    info.platform = QStringLiteral("android/ios");
    info.provider = QStringLiteral("Unknown");
    return info;
}

QString UserService::newCouponCode() {
    // A byte below 248 (= 4 × 62) taken modulo 62 is uniform; the others are drawn again.
    constexpr quint32 limit = 256 - 256 % 62;
    QRandomGenerator* random = QRandomGenerator::system();
    QString code;
    code.reserve(couponCodeLength);
    while (code.size() < couponCodeLength) {
        const quint32 byte = random->generate() & 0xFF;
        if (byte < limit)
            code.append(couponAlphabet.at(byte % 62));
    }
    return code;
}

QCoro::Task<> UserService::init() {
    QPointer<UserService> self(this);
    const int run = ++m_initRun; // a sign-out or a newer run replaces it
    {
        Action action(*this);
        assign(m_isLoadingInitUser, true, &UserService::isLoadingInitUserChanged);
    }
    bool failed = false;
    try {
        // A run that a sign-out or a newer run has replaced stops at its next step.
        co_await fetchIsAuth();
        if (!self || run != m_initRun)
            co_return;
        co_await fetchUser();
        if (!self || run != m_initRun)
            co_return;
        co_await fetchTickets(); // never raises: its failures are the request handler's
        if (!self || run != m_initRun)
            co_return;
        co_await fetchPersonalInfo();
        if (!self || run != m_initRun)
            co_return;
        co_await fetchCouponsList();
        if (!self || run != m_initRun)
            co_return;
        co_await fetchActivePlan();
    } catch (const std::exception& error) {
        failed = true;
        Log::e(QStringLiteral("loading the account failed"), tag, QString::fromUtf8(error.what()));
    }
    // A later load that has started since speaks for the account now.
    if (!self || run != m_initRun)
        co_return;
    Action action(*this);
    assign(m_isErrorInitUser, failed, &UserService::isErrorInitUserChanged);
    assign(m_isLoadingInitUser, false, &UserService::isLoadingInitUserChanged);
}

QCoro::Task<> UserService::fetchIsAuth() {
    QPointer<UserService> self(this);
    const Session::Generation session = Session::current();
    const auto useCase = m_fetchIsAuth;
    const bool stored = co_await useCase->execute();
    if (!self || !Session::isCurrent(session))
        co_return;
    Action action(*this);
    assign(m_isAuth, stored, &UserService::isAuthChanged);
}

QCoro::Task<> UserService::fetchUser() {
    QPointer<UserService> self(this);
    const Session::Generation session = Session::current();
    const auto useCase = m_useCases->fetchUserUseCase;
    const Outcome<UserDetailModel> outcome = co_await useCase->execute();
    // An answer for an account that has signed out since is dropped, before anything is assigned.
    if (!self || !Session::isCurrent(session))
        co_return;
    if (!outcome.isSuccess())
        raise("fetchUser", outcome.error());
    {
        Action action(*this);
        assign(m_currentUser, outcome.value(), &UserService::currentUserChanged);
        assign(m_isUserActive, outcome.value().approved, &UserService::isUserActiveChanged);
    }
    m_loadedSession = session;
    Q_EMIT userLoaded();
}

QCoro::Task<> UserService::fetchPersonalInfo() {
    QPointer<UserService> self(this);
    const Session::Generation session = Session::current();
    const auto useCase = m_useCases->fetchPersonalInfoUseCase;
    const Outcome<PersonalInfoModel> outcome = co_await useCase->execute();
    if (!self || !Session::isCurrent(session))
        co_return;
    if (!outcome.isSuccess())
        raise("fetchPersonalInfo", outcome.error());
    Action action(*this);
    assign(m_personalInfo, outcome.value(), &UserService::personalInfoChanged);
    assign(m_currentIp, outcome.value().ip, &UserService::currentIpChanged);
    assign(m_currentCountry, outcome.value().countryCode, &UserService::currentCountryChanged);
}

QCoro::Task<> UserService::fetchActivePlan() {
    QPointer<UserService> self(this);
    const Session::Generation session = Session::current();
    const auto useCase = m_useCases->fetchActiveUserPlan;
    const Outcome<UserPlanModel> outcome = co_await useCase->execute();
    if (!self || !Session::isCurrent(session))
        co_return;
    // No plan at all shows no plan, not the one shown before (an expired plan, or nothing paid yet).
    if (!outcome.isSuccess() && !isNoActivePlan(outcome.error()))
        raise("fetchActivePlan", outcome.error());
    const UserPlanModel plan = outcome.isSuccess() ? outcome.value() : UserPlanModel();
    Action action(*this);
    assign(m_activeUserPlan, plan, &UserService::activeUserPlanChanged);
    assign(m_isUserPlanFree, outcome.isSuccess() ? plan.isFree() : true, &UserService::isUserPlanFreeChanged);
}

QCoro::Task<> UserService::fetchCouponsList() {
    QPointer<UserService> self(this);
    const Session::Generation session = Session::current();
    const auto useCase = m_useCases->fetchCouponsListUseCase;
    const UserRepository::Query query{{QStringLiteral("page"), QStringLiteral("1")},
                                      {QStringLiteral("max_results"), QStringLiteral("10")}};
    const Outcome<PaginationModel<CouponModel>> outcome = co_await useCase->execute(query);
    if (!self || !Session::isCurrent(session))
        co_return;
    if (!outcome.isSuccess())
        raise("fetchCouponsList", outcome.error());
    m_coupons = outcome.value().items;
    m_couponsList.setRows(RecordListModel::toRows(m_coupons));
}

QCoro::Task<bool> UserService::setCoupon() {
    QPointer<UserService> self(this);
    const Session::Generation session = Session::current();
    // Only for the account loaded in this session: before it has loaded there is no owner to name.
    if (m_currentUser.id == 0) {
        Log::w(QStringLiteral("no promo code before the account has loaded"), tag);
        co_return false;
    }
    const auto useCase = m_useCases->setCouponUseCase;
    const RecordJson body{
        {"code", newCouponCode().toStdString()}, {"user_id", m_currentUser.id}, {"active", true}, {"usage_count", 0}};
    const Outcome<bool> outcome = co_await useCase->execute(body);
    if (!outcome.isSuccess()) {
        Log::w(QStringLiteral("a new promo code was refused: ") + outcome.error().toString(), tag);
        co_return false;
    }
    if (!self || !Session::isCurrent(session))
        co_return true;
    try {
        co_await fetchCouponsList();
    } catch (const std::exception& error) {
        // The code exists; only the list is behind until the next load.
        Log::w(QStringLiteral("the promo codes could not be reloaded: ") + QString::fromUtf8(error.what()), tag);
    }
    co_return true;
}

QCoro::Task<bool> UserService::deleteAccount() {
    QPointer<UserService> self(this);
    const auto useCase = m_useCases->deleteAccountUseCase;
    const Outcome<bool> outcome = co_await useCase->execute(); // a deletion forgets the account at once
    if (!outcome.isSuccess()) {
        Log::w(QStringLiteral("the account could not be deleted: ") + outcome.error().toString(), tag);
        co_return false;
    }
    if (self)
        co_await fetchIsAuth();
    co_return true;
}

QCoro::Task<bool> UserService::recoveryPassword(QString newPassword, QString oldPassword,
                                                std::function<void(const RemoteException&)> onError) {
    const auto useCase = m_useCases->recoveryPasswordUseCase;
    const qint64 id = m_currentUser.id;
    if (id == 0) { // the account of this session has not loaded: no other account's id is ever sent
        if (onError)
            onError(RemoteException(RemoteExceptionKind::unknown));
        co_return false;
    }
    // Named before they are awaited: g++ 12 destroys temporaries inside a co_await expression twice.
    const std::function<QCoro::Task<Outcome<bool>>()> request = [useCase, id, newPassword, oldPassword] {
        return useCase->execute(id, newPassword, oldPassword);
    };
    const std::optional<bool> changed = co_await NetworkRequestHandler::handle<bool>(request, onError);
    co_return changed.has_value();
}

QCoro::Task<bool> UserService::logout() {
    // The sign-out ends the session first thing, and with it every value of the account (forgetAccount).
    QPointer<UserService> self(this);
    const auto useCase = m_logout;
    const bool done = co_await useCase->execute();
    if (self)
        co_await fetchIsAuth();
    co_return done;
}

QCoro::Task<> UserService::fetchTickets(QString searchTicketText) {
    QPointer<UserService> self(this);
    const int run = ++m_ticketsRun; // a sign-out replaces it too
    const auto useCase = m_useCases->fetchTicketsUseCase;
    if (!useCase)
        co_return; // a bundle made without the support calls (tests of other areas) has no tickets to load
    const UserRepository::Query query = TicketQueries::tickets(searchTicketText);
    const std::function<QCoro::Task<Outcome<PaginationModel<TicketModel>>>()> request = [useCase, query] {
        return useCase->execute(query);
    };
    const auto page = co_await NetworkRequestHandler::handle<PaginationModel<TicketModel>>(request);
    // An answer to an older search than the latest one is not what the user asked for any more.
    if (!self || !page || run != m_ticketsRun)
        co_return;
    m_tickets = page->items;
    m_ticketsList.setRows(RecordListModel::toRows(m_tickets));
}

QCoro::Task<TicketModel> UserService::fetchDetailsTicket(TicketModel ticket) {
    const Session::Generation session = Session::current();
    const auto useCase = m_useCases->fetchTicketDetailUseCase;
    const qint64 id = ticket.id;
    const std::function<QCoro::Task<Outcome<TicketModel>>()> request = [useCase, id] { return useCase->execute(id); };
    const std::function<void(const RemoteException&)> onError = [](const RemoteException& error) {
        Log::w(QStringLiteral("a ticket could not be fetched: ") + error.toString(), tag);
    };
    const std::optional<TicketModel> detail = co_await NetworkRequestHandler::handle<TicketModel>(request, onError);
    if (!Session::isCurrent(session))
        co_return TicketModel(); // the account it belongs to has signed out
    co_return detail.value_or(TicketModel());
}

QCoro::Task<bool> UserService::setTicket(RecordJson body) {
    QPointer<UserService> self(this);
    const auto useCase = m_useCases->createTicketUseCase;
    const std::function<QCoro::Task<Outcome<bool>>()> request = [useCase, body] { return useCase->execute(body); };
    const std::function<void(const RemoteException&)> onError = [](const RemoteException& error) {
        Log::w(QStringLiteral("a ticket was refused: ") + error.toString(), tag);
    };
    const Session::Generation session = Session::current();
    const std::optional<bool> created = co_await NetworkRequestHandler::handle<bool>(request, onError);
    if (!created)
        co_return false;
    if (self && Session::isCurrent(session))
        co_await fetchTickets();
    co_return true;
}

QCoro::Task<> UserService::fetchMessagesSelectedTicket(qint64 ticketId, bool isUpdate) {
    // A reload for a chat that is no longer the open one (its send finished late) must neither fill the list
    // nor stop the open chat's own load.
    if (isUpdate && ticketId != m_messagesTicketId)
        co_return;
    QPointer<UserService> self(this);
    const int run = ++m_messagesRun;
    if (!isUpdate) {
        m_messagesTicketId = ticketId;
        m_messagesLoadingRun = run;
        setLoadingMessageTicket(true);
        // Another ticket's chat must not show under this one's name, not even when this load fails.
        m_messages.clear();
        m_messageTicketList.setRows({});
    }
    co_await QCoro::sleepFor(std::chrono::seconds(1));
    if (!self)
        co_return;
    std::optional<PaginationModel<MessageModel>> page;
    if (run == m_messagesRun) { // a later load would replace it anyway
        const auto useCase = m_useCases->fetchTicketMessagesUseCase;
        const UserRepository::Query query = TicketQueries::messages(ticketId);
        const std::function<QCoro::Task<Outcome<PaginationModel<MessageModel>>>()> request = [useCase, query] {
            return useCase->execute(query);
        };
        page = co_await NetworkRequestHandler::handle<PaginationModel<MessageModel>>(request);
        if (!self)
            co_return;
    }
    if (!isUpdate && run == m_messagesLoadingRun)
        setLoadingMessageTicket(false);
    if (!page || run != m_messagesRun)
        co_return;
    m_messages = page->items;
    m_messageTicketList.setRows(RecordListModel::toRows(m_messages));
}

QCoro::Task<bool> UserService::setMessage(RecordJson body, qint64 ticketId) {
    QPointer<UserService> self(this);
    const auto useCase = m_useCases->sendMessageToTicketUseCase;
    const std::function<QCoro::Task<Outcome<bool>>()> request = [useCase, body] { return useCase->execute(body); };
    const std::function<void(const RemoteException&)> onError = [](const RemoteException& error) {
        Log::w(QStringLiteral("a message was refused: ") + error.toString(), tag);
    };
    const Session::Generation session = Session::current();
    const std::optional<bool> sent = co_await NetworkRequestHandler::handle<bool>(request, onError);
    if (!sent)
        co_return false;
    if (self && Session::isCurrent(session))
        co_await fetchMessagesSelectedTicket(ticketId, true);
    co_return true;
}

void UserService::setLoadingMessageTicket(bool flag) {
    Action action(*this);
    assign(m_isLoadingMessagesTicket, flag, &UserService::isLoadingMessagesTicketChanged);
}
