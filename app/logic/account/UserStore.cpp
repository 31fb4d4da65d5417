/*
 * Backs the signed-in area's QML with account data, account actions, the password form and support
 * tickets. Account values are read straight from the UserService and its change signals are
 * forwarded, while form text, selections and busy flags live here. QML-facing actions launch a
 * coroutine that checks its preconditions, raises a busy flag, awaits the service and then reports
 * through the navigation service. Because the store can be destroyed during an await, the
 * coroutines hold a QPointer to it and their own shared pointer to the service, and test the
 * QPointer before touching members again. The new-ticket form and the ticket chat share one
 * message field, so it is cleared as either page is entered or left.
 */
#include "UserStore.h"

#include "JsCallback.h"
#include "Launch.h"
#include "MainService.h"
#include "MainStore.h"
#include "NavigationService.h"
#include "ParserBackendErrors.h"
#include "ServiceLocator.h"
#include "SupportTypes.h"
#include "TicketQueries.h"
#include "UserService.h"
#include "VpnService.h"

#include <QCoroTimer>
#include <QPointer>

namespace {
// Named before it is awaited: g++ 12 destroys temporaries inside a co_await expression twice.
using OnError = std::function<void(const RemoteException&)>;
} // namespace

// Used when QML creates the store: it looks the services up in the registry and delegates. A
// lookup may yield null, which the other constructor and the methods allow for.
UserStore::UserStore(QObject* parent)
    : UserStore(ServiceLocator::instance().find<UserService>(), ServiceLocator::instance().find<MainService>(),
                NavigationService::instance(), ServiceLocator::instance().find<VpnService>(), parent) {}

// The services are shared, but navigation is held by reference, so it must outlive the store. A
// null mainService or vpn just skips the steps that need it.
UserStore::UserStore(std::shared_ptr<UserService> service, std::shared_ptr<MainService> mainService,
                     NavigationService& navigation, std::shared_ptr<VpnService> vpn, QObject* parent)
    : ObservableObject(parent)
    , m_service(std::move(service))
    , m_mainService(std::move(mainService))
    , m_vpn(std::move(vpn))
    , m_navigation(navigation) {
    if (!m_service) {
        // Created by QML where no service is registered (a test, a preview): it shows the defaults.
        qWarning("UserStore: no UserService is registered; showing an empty account");
        return;
    }
    // The getters read the service on each call and keep no copy here, so these forwarded signals
    // are what makes QML bindings read again. A new forwarded property needs its own connection,
    // or its bindings go stale.
    UserService* source = m_service.get();
    connect(source, &UserService::isLoadingInitUserChanged, this, &UserStore::isLoadingInitUserChanged);
    connect(source, &UserService::isErrorInitUserChanged, this, &UserStore::isErrorInitUserChanged);
    connect(source, &UserService::currentUserChanged, this, &UserStore::currentUserChanged);
    connect(source, &UserService::personalInfoChanged, this, &UserStore::personalInfoChanged);
    connect(source, &UserService::isUserActiveChanged, this, &UserStore::isUserActiveChanged);
    connect(source, &UserService::currentIpChanged, this, &UserStore::currentIpChanged);
    connect(source, &UserService::currentCountryChanged, this, &UserStore::currentCountryChanged);
    connect(source, &UserService::isUserPlanFreeChanged, this, &UserStore::isUserPlanFreeChanged);
    connect(source, &UserService::activeUserPlanChanged, this, &UserStore::activeUserPlanChanged);
    connect(source, &UserService::isLoadingMessagesTicketChanged, this, &UserStore::isLoadingMessagesTicketChanged);
    // Every load of an account that is not approved, the first one too, and whether or not anything changed.
    connect(source, &UserService::userLoaded, this, [this] {
        // The store is the connection's context object, so Qt drops the connection when the store
        // is destroyed and the captured this cannot dangle.
        if (!m_service->isUserActive())
            showAccountNotActivated();
    });
}

UserStore::~UserStore() = default;

// Without a service the store counts as still loading, with no error, an inactive user and a free
// plan. Those answers differ per getter, so check which side of the test a new one needs.
bool UserStore::isLoadingInitUser() const { return !m_service || m_service->isLoadingInitUser(); }
bool UserStore::isErrorInitUser() const { return m_service && m_service->isErrorInitUser(); }
QVariantMap UserStore::currentUser() const {
    return record::toVariantMap(m_service ? m_service->currentUser() : UserDetailModel());
}
QVariantMap UserStore::personalInfo() const {
    return record::toVariantMap(m_service ? m_service->personalInfo() : UserService::unknownPersonalInfo());
}
bool UserStore::isUserActive() const { return m_service && m_service->isUserActive(); }
QString UserStore::currentIp() const { return m_service ? m_service->currentIp() : QString(); }
QString UserStore::currentCountry() const { return m_service ? m_service->currentCountry() : QString(); }
bool UserStore::isUserPlanFree() const { return !m_service || m_service->isUserPlanFree(); }
QVariantMap UserStore::activeUserPlan() const {
    return record::toVariantMap(m_service ? m_service->activeUserPlan() : UserPlanModel());
}
// The three list getters return null without a service. They are CONSTANT properties, so QML is
// not told of a later change; m_service is set once in the constructor, which keeps that valid.
RecordListModel* UserStore::couponsList() const { return m_service ? m_service->couponsList() : nullptr; }
RecordListModel* UserStore::ticketsList() const { return m_service ? m_service->ticketsList() : nullptr; }
RecordListModel* UserStore::messageTicketList() const { return m_service ? m_service->messageTicketList() : nullptr; }
bool UserStore::isLoadingMessagesTicket() const { return m_service && m_service->isLoadingMessagesTicket(); }

void UserStore::setEmailAfterRegistration(const QString& email) {
    if (m_isComplete)
        return; // read once, when the store is created; later changes of the route's data do not count
    Action action(*this);
    assign(m_emailAfterRegistration, email, &UserStore::emailAfterRegistrationChanged);
}

// QML calls this after the initial properties have been set, so the e-mail is already in place
// when the dialog's state is derived from it: a non-empty one opens the welcome dialog, an empty
// one leaves it closed. From here on setEmailAfterRegistration ignores writes. A store built
// directly in C++ gets this call only if its creator makes it.
void UserStore::componentComplete() {
    if (m_isComplete)
        return;
    m_isComplete = true;
    Action action(*this);
    assign(m_isShowRegistrationDialog, !m_emailAfterRegistration.isEmpty(),
           &UserStore::isShowRegistrationDialogChanged);
}

void UserStore::closeRegistrationDialog() {
    Action action(*this);
    assign(m_isShowRegistrationDialog, false, &UserStore::isShowRegistrationDialogChanged);
}

void UserStore::showAccountNotActivated() {
    // The dialog's callback is kept by navigation and can run after the store is gone, so it holds
    // a QPointer instead of this.
    QPointer<UserStore> self(this);
    // Shown even while another error is up: the one-error-dialog rule would drop it, and the user would stay
    // in an account that cannot be used.
    QVariantMap properties;
    properties.insert(QStringLiteral("title"), tr("Account not activated"));
    properties.insert(QStringLiteral("message"), tr("Follow the link in the email to use the app."));
    m_navigation.showAlertDialog(
        NavigationService::errorDialogSource(), properties,
        [self](const QVariant&) {
            if (self)
                self->logout();
        },
        false);
}

void UserStore::editOldPassword(const QString& text) {
    Action action(*this);
    assign(m_oldPasswordText, text, &UserStore::oldPasswordTextChanged);
}

void UserStore::editNewPassword(const QString& text) {
    Action action(*this);
    assign(m_newPasswordText, text, &UserStore::newPasswordTextChanged);
}

void UserStore::editConfirmNewPassword(const QString& text) {
    Action action(*this);
    assign(m_confirmNewPasswordText, text, &UserStore::confirmNewPasswordTextChanged);
}

// The two error messages go with the texts, so an old complaint does not appear beside empty
// fields when the page opens again.
void UserStore::clearPasswordFields() {
    Action action(*this);
    assign(m_oldPasswordText, QString(), &UserStore::oldPasswordTextChanged);
    assign(m_newPasswordText, QString(), &UserStore::newPasswordTextChanged);
    assign(m_confirmNewPasswordText, QString(), &UserStore::confirmNewPasswordTextChanged);
    assign(m_errorMessageNewPassword, QString(), &UserStore::errorMessageNewPasswordChanged);
    assign(m_errorMessageConfirmNewPassword, QString(), &UserStore::errorMessageConfirmNewPasswordChanged);
}

// These wrappers start the coroutine and return at once, since QML does not await it. C++ callers
// that need to know when the work is over use the awaitable versions.
void UserStore::logout() { launch(logoutAsync()); }
void UserStore::deleteAccunt() { launch(deleteAccountAsync()); }
void UserStore::setCoupon() { launch(setCouponAsync()); }
void UserStore::recoveryPassword() { launch(recoveryPasswordAsync()); }

namespace {
// The area's start-up load must not go on for an account that is leaving.
void endAreaLoad() {
    // The store may not be registered, as when the area was never started, so a null result simply
    // means there is no load to end.
    if (const auto main = ServiceLocator::instance().find<MainStore>())
        main->endInit();
}
} // namespace

QCoro::Task<> UserStore::logoutAsync() {
    if (!m_service)
        co_return;
    endAreaLoad();
    QPointer<UserStore> self(this);
    // The local copies of the service and the VPN keep both alive across the awaits, even if the
    // store and its own pointers go away meanwhile.
    const auto service = m_service;
    // A connection, an attempt at one, or a pending automatic one never outlives the account.
    if (const auto vpn = m_vpn) {
        co_await vpn->endForSignOut();
        if (!self)
            co_return;
    }
    // The connection has ended by now. If the sign-out does not succeed, the user stays where they
    // are, because navigation happens only after a true result.
    const bool signedOut = co_await service->logout();
    if (!self || !signedOut)
        co_return;
    // Leaving the area may end this store, so nothing of it is touched after go().
    if (const auto mainService = m_mainService)
        mainService->setNavigationBlock(SidebarItems::home, 0);
    m_navigation.go(QStringLiteral("/auth"), QVariant());
}

QCoro::Task<> UserStore::deleteAccountAsync() {
    if (!m_service)
        co_return;
    QPointer<UserStore> self(this);
    const auto service = m_service;
    // A second request while one is running stops here. The flag is raised before the first await,
    // so there is no gap in which two deletions could start.
    if (m_isDeletingAccount)
        co_return;
    setDeletingAccount(true);
    endAreaLoad();
    if (const auto vpn = m_vpn) // the tunnel ends before the account it belongs to
        co_await vpn->endForSignOut();
    // The store is not tested between the two awaits: vpn and service are local copies, so the
    // deletion the user confirmed is still requested if the store goes away while the tunnel is
    // ending.
    const bool deleted = co_await service->deleteAccount();
    if (!self)
        co_return;
    // Lowered before the result is looked at, so the button is usable again after a failure.
    setDeletingAccount(false);
    // The user asked for it and confirmed it: a failure is never silent.
    if (!deleted) {
        m_navigation.showSnackBar(tr("The account could not be deleted. Please try again later."));
        co_return;
    }
    // Deletion ends in the ordinary sign-out, which clears the session and leaves the area. It
    // runs the area-load and VPN steps a second time, so both have to tolerate being repeated.
    co_await logoutAsync();
}

// Emits only on a real change, so setting the same value twice does not wake the bindings.
// setChangingPassword follows the same pattern.
void UserStore::setDeletingAccount(bool value) {
    if (m_isDeletingAccount == value)
        return;
    m_isDeletingAccount = value;
    Q_EMIT isDeletingAccountChanged();
}

void UserStore::setChangingPassword(bool value) {
    if (m_isChangingPassword == value)
        return;
    m_isChangingPassword = value;
    Q_EMIT isChangingPasswordChanged();
}

QCoro::Task<> UserStore::setCouponAsync() {
    // The flag keeps a second press from asking for another coupon while the first request is
    // under way.
    if (!m_service || m_isSettingCoupon)
        co_return;
    if (m_service->currentUser().id == 0) { // the code names its owner, who has not loaded yet
        m_navigation.showSnackBar(tr("Your account is still loading. Please try again in a moment."));
        co_return;
    }
    QPointer<UserStore> self(this);
    const auto service = m_service;
    m_isSettingCoupon = true;
    Q_EMIT isSettingCouponChanged();
    const bool created = co_await service->setCoupon();
    if (!self)
        co_return;
    m_isSettingCoupon = false;
    Q_EMIT isSettingCouponChanged();
    if (!created)
        m_navigation.showSnackBar(tr("You have reached the coupon limit"));
}

// The fields are cleared on the way in and again in push's callback, so typed passwords do not
// stay in the store after the page or show up on the next visit.
void UserStore::openRecoveryView() {
    clearPasswordFields();
    QPointer<UserStore> self(this);
    m_navigation.push(QStringLiteral("/recovery_password"), QVariant(), [self](const QVariant&) {
        if (self)
            self->clearPasswordFields();
    });
}

QCoro::Task<> UserStore::recoveryPasswordAsync() {
    {
        // Validation runs before the other checks, so the messages refresh even while a request is
        // under way. The mismatch is tested first: "abc" and "abd" give "Passwords don't match"
        // although both are also too short. Two equal texts of 7 characters give "Check your
        // password", and 8 pass. An empty error clears the messages of the previous attempt.
        Action action(*this);
        QString error;
        if (m_newPasswordText != m_confirmNewPasswordText)
            error = tr("Passwords don't match");
        else if (m_newPasswordText.size() < 8)
            error = tr("Check your password");
        assign(m_errorMessageNewPassword, error, &UserStore::errorMessageNewPasswordChanged);
        assign(m_errorMessageConfirmNewPassword, error, &UserStore::errorMessageConfirmNewPasswordChanged);
    }
    // The message just assigned doubles as the validation result: anything but an empty text stops
    // the request.
    if (!m_service || m_isChangingPassword || !m_errorMessageNewPassword.isEmpty())
        co_return;
    QPointer<UserStore> self(this);
    const auto service = m_service;
    // Bound before the await so that the error handler can capture navigation itself and needs the
    // store only for its liveness test.
    NavigationService& navigation = m_navigation;
    // Only while the page's store is there to say it about.
    const OnError onError = [self, &navigation](const RemoteException& error) {
        if (self)
            navigation.showSnackBar(error.serverError() ? ParserBackendErrors::parserError(error.generalMessages())
                                                        : tr("Error while password changing"));
    };
    setChangingPassword(true);
    const bool changed = co_await service->recoveryPassword(m_newPasswordText, m_oldPasswordText, onError);
    if (!self)
        co_return;
    setChangingPassword(false);
    // Failures are reported through onError, so nothing more is said here. The fields keep their
    // text, which lets the user correct it and try again.
    if (!changed)
        co_return;
    clearPasswordFields();
    navigation.showSnackBar(tr("Password changed"), NavigationService::SnackBarType::success);
}

QColor UserStore::priorityColor(qint64 priorityCode) { return SupportTypes::priorityColor(priorityCode); }
QString UserStore::chatTime(const QString& created) { return SupportTypes::chatTime(created); }

// Derives both enabling flags from the form and the busy state. The coroutines test these flags as
// their guard, so a method that changes one of the inputs must call this afterwards, or a button
// and its action work from a stale answer. A subject of "  " trims to nothing and keeps creation
// disabled. Sending needs a selected ticket, where id 0 means none: "Hi" to open ticket 12 while
// idle enables it, and the same text to a closed ticket does not.
void UserStore::updateTicketRules() {
    const auto filled = [](const QString& text) { return !text.trimmed().isEmpty(); };
    assign(m_canCreateTicket,
           filled(m_ticketSubjectText) && filled(m_ticketMessageText) &&
               m_selectedPriority != PriorityFeedback::empty && m_selectedDepartment != SupportDepartmentType::empty &&
               !m_isCreatingTicket,
           &UserStore::canCreateTicketChanged);
    assign(m_canSendMessage,
           filled(m_ticketMessageText) && m_selectedTicket.id != 0 && !m_selectedTicket.isClosed() &&
               !m_isSendingMessage,
           &UserStore::canSendMessageChanged);
}

void UserStore::handleTaskSearch(const QString& text) { launch(handleTaskSearchAsync(text)); }

QCoro::Task<> UserStore::handleTaskSearchAsync(QString text) {
    QPointer<UserStore> self(this);
    // A run number, not the text: typing "a", "ab", "a" must still search once, after the last edit.
    const int run = ++m_searchRun;
    {
        // The text and the busy state show at once, before the wait, so the field follows the
        // typing although the search itself is delayed.
        Action action(*this);
        assign(m_searchTicketText, text, &UserStore::searchTicketTextChanged);
        assign(m_isSearchingTickets, true, &UserStore::isSearchingTicketsChanged);
    }
    co_await QCoro::sleepFor(std::chrono::seconds(1));
    // With edits at 0 s and 0.4 s, run 1 wakes at 1 s, sees that m_searchRun is 2 and stops; run 2
    // wakes at 1.4 s and searches.
    if (!self || run != m_searchRun || !m_service)
        co_return; // a later edit searches and ends the wait
    const auto service = m_service;
    co_await service->fetchTickets(text);
    // An edit made during the fetch has started a newer run, which now owns the busy state, so the
    // older one must not lower it.
    if (!self || run != m_searchRun)
        co_return;
    Action action(*this);
    assign(m_isSearchingTickets, false, &UserStore::isSearchingTicketsChanged);
}

// Leaves m_isCreatingTicket alone on purpose of the rules below: while a ticket is still being
// created, a reopened form stays disabled until that request has answered.
void UserStore::clearTicketParameters() {
    Action action(*this);
    assign(m_selectedDepartment, SupportDepartmentType::empty, &UserStore::selectedDepartmentChanged);
    assign(m_selectedPriority, PriorityFeedback::empty, &UserStore::selectedPriorityChanged);
    assign(m_ticketSubjectText, QString(), &UserStore::ticketSubjectTextChanged);
    assign(m_ticketMessageText, QString(), &UserStore::ticketMessageTextChanged);
    updateTicketRules();
}

// With isUpdate true the chat stays open on its ticket and only the input and busy state are
// reset, as after a send. With false the chat is being left, so the ticket is dropped too.
// Lowering the busy flag lets the next chat send at once, even if this one's request has not
// answered; sendMessageAsync's run number allows for that.
void UserStore::clearChatParameters(bool isUpdate) {
    Action action(*this);
    if (!isUpdate)
        assign(m_selectedTicket, TicketModel(), &UserStore::selectedTicketChanged);
    assign(m_ticketMessageText, QString(), &UserStore::ticketMessageTextChanged);
    assign(m_isSendingMessage, false, &UserStore::isSendingMessageChanged);
    updateTicketRules();
}

void UserStore::openCreateTicket() {
    // Cleared before the push because the message field is shared with the chat, and text from
    // there must not appear in a new ticket.
    clearTicketParameters();
    QPointer<UserStore> self(this);
    m_navigation.push(QStringLiteral("/create_ticket"), QVariant(), [self](const QVariant&) {
        if (self)
            self->clearTicketParameters();
    });
}

void UserStore::editTicketSubject(const QString& text) {
    Action action(*this);
    assign(m_ticketSubjectText, text, &UserStore::ticketSubjectTextChanged);
    updateTicketRules();
}

void UserStore::editTicketMessage(const QString& text) {
    Action action(*this);
    assign(m_ticketMessageText, text, &UserStore::ticketMessageTextChanged);
    updateTicketRules();
}

void UserStore::changeSelectedPriority(int code) {
    Action action(*this);
    assign(m_selectedPriority, priorityFeedbackFromCode(code), &UserStore::selectedPriorityChanged);
    updateTicketRules();
}

void UserStore::changeSelectedDepartment(int code) {
    Action action(*this);
    assign(m_selectedDepartment, supportDepartmentTypeFromCode(code), &UserStore::selectedDepartmentChanged);
    updateTicketRules();
}

void UserStore::openSelectOption(const QString& typeOption) {
    // No callback is passed: a choice reaches this store only through changeSelectedPriority or
    // changeSelectedDepartment.
    m_navigation.push(QStringLiteral("/selecte_option_create_ticket"),
                      QVariantMap{{QStringLiteral("typeOption"), typeOption}});
}

void UserStore::createTicket(const QJSValue& onCreated) {
    const auto callback = jsCallback(this, onCreated);
    // The wrapper itself is never empty, so a missing script callback has to be tested inside it.
    // The test in createTicketAsync serves C++ callers that pass an empty function.
    launch(createTicketAsync([callback] {
        if (callback)
            callback(QVariant());
    }));
}

QCoro::Task<> UserStore::createTicketAsync(std::function<void()> onCreated) {
    if (!m_service || !m_canCreateTicket)
        co_return; // the button is disabled then; a key press or a second press must not send anyway
    QPointer<UserStore> self(this);
    const auto service = m_service;
    NavigationService& navigation = m_navigation;
    // Built before the await, so what is sent is the form as it stood at the press, whatever is
    // edited or cleared while the request runs.
    const RecordJson body = TicketQueries::ticketBody(m_ticketSubjectText, m_ticketMessageText,
                                                      code(m_selectedPriority), code(m_selectedDepartment));
    {
        Action action(*this);
        // Raising the flag and recomputing the rules together turns m_canCreateTicket off before
        // the await, which is what stops a second press at the guard above.
        assign(m_isCreatingTicket, true, &UserStore::isCreatingTicketChanged);
        updateTicketRules();
    }
    const bool created = co_await service->setTicket(body);
    if (!self)
        co_return;
    {
        Action action(*this);
        assign(m_isCreatingTicket, false, &UserStore::isCreatingTicketChanged);
        updateTicketRules();
    }
    // The form keeps its texts and choices after a failure, so the user can send it again.
    if (!created) {
        navigation.showSnackBar(tr("There was an error creating the ticket! Please try again later."));
        co_return;
    }
    // Only the form's own page closes: the user may have left it meanwhile.
    if (navigation.router() && navigation.router()->location() == QLatin1String("/create_ticket"))
        navigation.pop();
    // Runs for a created ticket even when the page was already left and nothing was popped.
    if (onCreated)
        onCreated();
}

void UserStore::openDetailsTicket(qint64 id) {
    if (!m_service)
        return;
    // An id that is not in the loaded list does nothing.
    for (const TicketModel& ticket : m_service->tickets())
        if (ticket.id == id)
            return launch(openDetailsTicketAsync(ticket));
}

// The ticket is taken by value so that it lives in the coroutine: the list it came from may be
// reloaded while the details are fetched.
QCoro::Task<> UserStore::openDetailsTicketAsync(TicketModel ticket) {
    if (!m_service)
        co_return;
    QPointer<UserStore> self(this);
    const auto service = m_service;
    // Of two tickets clicked in a row only the later one opens.
    const int run = ++m_openRun;
    const TicketModel detail = co_await service->fetchDetailsTicket(ticket);
    // Clicking ticket 5 and then ticket 9 makes runs 1 and 2. When the answer for 5 arrives, 1 is
    // no longer the latest run and it is dropped, in whichever order the two answers come.
    if (!self || run != m_openRun)
        co_return;
    // The user may have gone elsewhere while the ticket was read: the chat opens only over the ticket list.
    if (m_navigation.router() && m_navigation.router()->location() != QLatin1String("/support"))
        co_return;
    // An id of 0 marks a failed read. It is tested after the run and the location, so a user who
    // has moved on is not shown an error for a ticket they no longer wait for.
    if (detail.id == 0) {
        m_navigation.showSnackBar(tr("There was an error!"));
        co_return;
    }
    {
        Action action(*this);
        // The fresh state where it is this ticket's: one closed since the list loaded shows as closed.
        assign(m_selectedTicket, detail.id == ticket.id ? detail : ticket, &UserStore::selectedTicketChanged);
        updateTicketRules();
    }
    // The ticket is selected before the push, so the chat page finds it from the start. Leaving
    // the page drops the selection through the callback.
    m_navigation.push(QStringLiteral("/ticket_chat"), QVariant(), [self](const QVariant&) {
        if (self)
            self->clearChatParameters(false);
    });
    // The messages load after the page is pushed, so the chat opens without waiting for them. Only
    // the local service and ticket are used here, and nothing of the store is touched afterwards.
    co_await service->fetchMessagesSelectedTicket(ticket.id);
}

void UserStore::sendMessage() { launch(sendMessageAsync()); }

QCoro::Task<> UserStore::sendMessageAsync() {
    // A blank message is not sent, nor one to a closed ticket, nor a second one while the first is on its way.
    if (!m_service || !m_canSendMessage)
        co_return;
    QPointer<UserStore> self(this);
    const auto service = m_service;
    NavigationService& navigation = m_navigation;
    // Remembered because m_selectedTicket can change during the await; the answer must be matched
    // to the ticket the message was written for.
    const qint64 ticketId = m_selectedTicket.id;
    const quint64 sendRun = ++m_sendRun;
    {
        Action action(*this);
        assign(m_isSendingMessage, true, &UserStore::isSendingMessageChanged);
        updateTicketRules();
    }
    RecordJson body = TicketQueries::messageBody(m_ticketMessageText, ticketId);
    const bool sent = co_await service->setMessage(std::move(body), ticketId);
    if (!self)
        co_return;
    // If a send to ticket 5 is run 1 and the user leaves, opens ticket 9 and sends there as run 2,
    // the answer to run 1 finds 1 against 2 and leaves the flag up for the send still under way.
    // The ticket test further down then keeps 9's input from being cleared.
    if (sendRun == m_sendRun) { // a later send in another chat keeps its own busy state
        Action action(*this);
        assign(m_isSendingMessage, false, &UserStore::isSendingMessageChanged);
        updateTicketRules();
    }
    if (!sent) {
        navigation.showSnackBar(tr("There was an error creating the ticket! Please try again later."));
        co_return;
    }
    if (m_selectedTicket.id != ticketId)
        co_return; // the chat was left or another one opened meanwhile: its input is not this message's
    // Reached only when the message went out and its chat is still the selected one; true keeps
    // that ticket selected for the next message.
    clearChatParameters(true);
    Q_EMIT scrollChatToNewest();
}
