/*
 * Holds the state of the billing screens: the top-up with its coupon, payment system and option,
 * the check of a paid invoice, the history search and the plan purchase. Loaded data stays in the
 * service and is read through it. The slow steps are coroutines that check after a wait whether
 * they still matter: a QPointer tells of a destroyed store, m_topUpGeneration of a top-up step
 * left behind, the session of a changed account. A top-up goes from openReplenish through the
 * choice of an option and fetchPaymentUrl to the payment view, whose callback starts
 * fetchPaymentStatus.
 */
#include "BillingStore.h"

#include "BillingQueries.h"
#include "BillingService.h"
#include "EnvConstants.h"
#include "Launch.h"
#include "Log.h"
#include "MainService.h"
#include "NavigationService.h"
#include "Session.h"
#include "TextHelpers.h"
#include "UrlLauncher.h"
#include "UserService.h"

#include <QCoroTimer>
#include <QPointer>
#include <QRegularExpression>

#include <algorithm>
#include <chrono>
#include <cmath>

using namespace std::chrono_literals;

namespace {
const QString tag = QStringLiteral("BillingStore");

// An amount in whole cents; nothing readable counts as 0, and no amount goes beyond what a plan could cost.
qint64 centsOf(double amount) {
    // Rounding an infinity or NaN to an integer has no defined result, so these are turned away
    // before llround.
    if (!std::isfinite(amount))
        return 0;
    // The clamp keeps the product within 1e15, which fits a qint64. Rounding removes the binary
    // remainder: 1.10 × 3 is slightly above 3.3 as a double and still becomes 330.
    return std::llround(std::clamp(amount, -1e13, 1e13) * 100);
}
} // namespace

// The billing service must not be null, as it is used here and in the getters without a check. The
// main and user services may be null and are tested before use.
BillingStore::BillingStore(std::shared_ptr<BillingService> service, std::shared_ptr<MainService> mainService,
                           std::shared_ptr<UserService> userService, NavigationService& navigation, QObject* parent)
    : ObservableObject(parent)
    , m_service(std::move(service))
    , m_mainService(std::move(mainService))
    , m_userService(std::move(userService))
    , m_navigation(navigation) {
    // Taken from the member, because the parameter was moved from and is empty by now.
    BillingService* source = m_service.get();
    // The service's values are read through; its changes are this store's.
    connect(source, &BillingService::isInitBillingChanged, this, &BillingStore::isInitBillingChanged);
    connect(source, &BillingService::isLoadingBillingChanged, this, &BillingStore::isLoadingBillingChanged);
    connect(source, &BillingService::userBalanceChanged, this, &BillingStore::userBalanceChanged);
    // A finished load chooses the first payment system and the first VIP plan.
    connect(source, &BillingService::isInitBillingChanged, this, [this] {
        // The signal also comes when a load begins and the flag drops to false; the lists are not
        // ready to choose from then.
        if (!m_service->isInitBilling())
            return;
        Action action(*this);
        // This happens after each completed load, so a reload replaces an earlier choice with the
        // first entry. An empty list leaves the choice as it was.
        if (!m_service->paymentSystemList().isEmpty())
            selectPaymentSystem(m_service->paymentSystemList().first());
        if (!m_service->vipPlansList().isEmpty())
            setVipPlan(m_service->vipPlansList().first());
    });
    // The service connected to this signal in its own constructor, before this store existed. Qt
    // calls direct connections in the order they were made, so the service's lists are already
    // empty when clearRefillParameters reads them.
    connect(&Session::instance(), &Session::changed, this, &BillingStore::forgetAccount);
    if (m_mainService) {
        // The block open right now is the starting point: a store made while settings is open does
        // not take that for an entry.
        m_lastBlock = int(m_mainService->navigationOpenBlock());
        // Entering the settings block starts the VIP choice afresh.
        connect(m_mainService.get(), &MainService::navigationBlockChanged, this, [this] {
            const int block = int(m_mainService->navigationOpenBlock());
            // Only a change from another block to settings counts. A repeated signal with settings
            // still open finds block equal to m_lastBlock and leaves the VIP choice alone.
            const bool entered = block != m_lastBlock && block == int(SidebarItems::settings);
            m_lastBlock = block;
            if (!entered)
                return;
            Action action(*this);
            if (!m_service->vipPlansList().isEmpty())
                setVipPlan(m_service->vipPlansList().first());
            setVipCountry(ServerCountryModel());
        });
    }
}

BillingStore::~BillingStore() = default;

bool BillingStore::isInitBilling() const { return m_service->isInitBilling(); }
bool BillingStore::isLoadingBilling() const { return m_service->isLoadingBilling(); }
QVariantMap BillingStore::userBalance() const { return record::toVariantMap(m_service->userBalance()); }
double BillingStore::balanceAmount() const { return m_service->userBalance().amount; }
QString BillingStore::balanceCurrency() const { return m_service->userBalance().currency; }
// The row models are members of the service, so these pointers are good for as long as the service
// lives, beyond the life of one store.
RecordListModel* BillingStore::billingHistoryList() const { return m_service->billingHistoryModel(); }
RecordListModel* BillingStore::paymentSystemList() const { return m_service->paymentSystemModel(); }
RecordListModel* BillingStore::premiumPlansList() const { return m_service->premiumPlansModel(); }
RecordListModel* BillingStore::vipPlansList() const { return m_service->vipPlansModel(); }

RecordJson BillingStore::topUpBody(const QString& amountText, const CheckCouponModel& coupon, const QString& systemName,
                                   const QString& optionName) {
    RecordJson amount;
    // With an applicable coupon the amount is sent as the text calculationResultAmount returns;
    // without one it is sent as a number.
    if (coupon.canApply && coupon.discount != 0) {
        amount = text::calculationResultAmount(double(coupon.discount), amountText.toDouble()).toStdString();
    } else {
        static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
        bool ok = false;
        const qlonglong whole = amountText.toLongLong(&ok);
        // "50" is sent as the integer 50 and "12.5" as a double. The pattern is needed because
        // toLongLong also accepts a sign, as in "+5"; a row of digits too long for 64 bits leaves
        // ok false and goes the double way.
        if (digits.match(amountText).hasMatch() && ok)
            amount = qint64(whole);
        else
            amount = amountText.toDouble(); // 0 for an empty or unreadable text
    }
    RecordJson body = RecordJson::object();
    body["amount"] = amount;
    body["pay_method"] = systemName.toStdString();
    body["payment_system"] = optionName.toStdString();
    body["to_currency"] = optionName.toStdString();
    // Both names joined by a bar: system "A" with option "B" gives "A|B".
    body["selected_option"] = (systemName + QLatin1Char('|') + optionName).toStdString();
    body["pay_from_balance"] = false;
    body["currency"] = "EUR";
    body["user_terms"] = true;
    body["privacy_policy"] = true;
    return body;
}

bool BillingStore::isPaymentUrlAllowed(const QUrl& url) {
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    return scheme == u"https" || (scheme == u"http" && EnvConstants::isDevelop());
}

void BillingStore::init() { launch(initAsync()); }

QCoro::Task<> BillingStore::initAsync() {
    // The history field reports itself through setHistorySearchText.
    const auto service = m_service;
    // The coroutine's own pointer keeps the service alive during the load. Nothing of the store is
    // used afterwards, so there is no check for it.
    co_await service->init();
}

void BillingStore::setHistorySearchText(const QString& text) {
    Action action(*this);
    assign(m_historySearchText, text, &BillingStore::historySearchTextChanged);
}

void BillingStore::setRefillAmountText(const QString& text) {
    if (m_isAmountFixed)
        return; // a fixed amount has no field
    Action action(*this);
    assign(m_refillAmountText, text, &BillingStore::refillAmountTextChanged);
}

// An emptied field falls back to "0", the text clearRefillParameters starts with. For a fixed
// amount the setter ignores the call.
void BillingStore::refillAmountFocusLost() {
    if (m_refillAmountText.isEmpty())
        setRefillAmountText(QStringLiteral("0"));
}

void BillingStore::setCouponText(const QString& text) {
    Action action(*this);
    assign(m_couponText, text, &BillingStore::couponTextChanged);
}

void BillingStore::setPaymentOptionSearchText(const QString& text) {
    Action action(*this);
    assign(m_paymentOptionSearchText, text, &BillingStore::paymentOptionSearchTextChanged);
}

void BillingStore::handleBillingHistorySearch(const QString& text) { launch(handleBillingHistorySearchAsync(text)); }

// Waits for a pause in typing. If "1" is followed by "12" within a second, the first call wakes,
// finds "12" in m_historySearchText and stops; the second one searches. The field's text must
// therefore reach setHistorySearchText before the wait is over.
QCoro::Task<> BillingStore::handleBillingHistorySearchAsync(QString text) {
    QPointer<BillingStore> self(this);
    {
        Action action(*this);
        assign(m_isSearchingHistory, true, &BillingStore::isSearchingHistoryChanged);
    }
    co_await QCoro::sleepFor(1s);
    if (!self || text != m_historySearchText)
        co_return; // a later change searches and clears the flag
    const auto service = m_service;
    // Taken after the wait, so it belongs to the account whose invoices are requested.
    const Session::Generation session = Session::current();
    try {
        co_await service->fetchBillingInfo(text);
    } catch (const std::exception& error) {
        Log::e(QStringLiteral("the invoice search failed"), tag, QString::fromUtf8(error.what()));
    }
    // After an account change forgetAccount has already lowered the flag, and lowering it again
    // could end the display of a newer search.
    if (!self || !Session::isCurrent(session))
        co_return;
    Action action(*this);
    assign(m_isSearchingHistory, false, &BillingStore::isSearchingHistoryChanged);
}

void BillingStore::handlePaymentsOptionSearch(const QString& text) { launch(handlePaymentsOptionSearchAsync(text)); }

// The same wait as in the history search, but nothing is requested: the options of the selected
// system are filtered in memory.
QCoro::Task<> BillingStore::handlePaymentsOptionSearchAsync(QString text) {
    QPointer<BillingStore> self(this);
    {
        Action action(*this);
        assign(m_isSearchingPaymentOptions, true, &BillingStore::isSearchingPaymentOptionsChanged);
    }
    co_await QCoro::sleepFor(1s);
    if (!self || text != m_paymentOptionSearchText)
        co_return;
    Action action(*this);
    updatePaymentsOptions(text);
    assign(m_isSearchingPaymentOptions, false, &BillingStore::isSearchingPaymentOptionsChanged);
}

void BillingStore::clearRefillParameters() {
    ++m_topUpGeneration; // answers to requests of the top-up left behind are dropped
    Action action(*this);
    // Unlocks the amount for the next top-up; while this is set, setRefillAmountText ignores what
    // is typed.
    m_isAmountFixed = false;
    assign(m_refillAmountText, QStringLiteral("0"), &BillingStore::refillAmountTextChanged);
    assign(m_couponText, QString(), &BillingStore::couponTextChanged);
    setLoadingRefill(false);
    const auto& systems = m_service->paymentSystemList();
    // The chosen option stays as it is.
    assign(m_selectedPaymentSystem, systems.isEmpty() ? PaymentSystemModel() : systems.first(),
           &BillingStore::selectedPaymentSystemChanged);
    assign(m_appliedCoupon, QString(), &BillingStore::appliedCouponChanged);
    assign(m_checkCouponResult, CheckCouponModel(), &BillingStore::checkCouponResultChanged);
    assign(m_isCheckingPayment, false, &BillingStore::isCheckingPaymentChanged);
    assign(m_statePayment, std::optional<StateInvoicePayment>(), &BillingStore::statePaymentChanged);
    assign(m_fewBalanceAmount, 0.0, &BillingStore::fewBalanceAmountChanged);
}

void BillingStore::forgetAccount() {
    Action action(*this);
    clearRefillParameters();
    // The coroutines that set these flags return without lowering them once their session is over.
    // If they were not lowered here, the next account could not open the balance page or buy a
    // plan.
    m_isOpeningMain = false;
    assign(m_isBuyingPlan, false, &BillingStore::isBuyingPlanChanged);
    assign(m_isSearchingHistory, false, &BillingStore::isSearchingHistoryChanged);
    assign(m_vipPlan, SubDurationModel(), &BillingStore::vipPlanChanged);
    assign(m_vipCountry, ServerCountryModel(), &BillingStore::vipCountryChanged);
    // What was typed and chosen on the way to a top-up, and the options listed for it.
    assign(m_historySearchText, QString(), &BillingStore::historySearchTextChanged);
    assign(m_paymentOptionSearchText, QString(), &BillingStore::paymentOptionSearchTextChanged);
    assign(m_isSearchingPaymentOptions, false, &BillingStore::isSearchingPaymentOptionsChanged);
    assign(m_selectedPaymentOption, PaymentOptionModel(), &BillingStore::selectedPaymentOptionChanged);
    m_paymentOptions.clear();
    m_paymentOptionsModel.setRows({});
}

void BillingStore::openReplenish(double amount) {
    // Has to come first: it resets the amount to "0" and unlocks it, which the block below then
    // overrides.
    clearRefillParameters();
    // Zero leaves the field open for typing, while another value, such as a shortfall of 2.5, is
    // filled in and locked.
    if (amount != 0) {
        Action action(*this);
        assign(m_refillAmountText, text::realText(amount), &BillingStore::refillAmountTextChanged);
        m_isAmountFixed = true;
    }
    QVariantMap extra;
    extra.insert(QStringLiteral("isBack"), true);
    extra.insert(QStringLiteral("amount"), amount);
    // The callback may run after this store has been replaced and destroyed, so it must not hold a
    // plain pointer.
    QPointer<BillingStore> self(this);
    m_navigation.push(QStringLiteral("/select_payment_system"), extra, [self](const QVariant&) {
        if (self)
            self->clearRefillParameters();
    });
}

void BillingStore::selectPaymentSystem(int row) {
    const auto& systems = m_service->paymentSystemList();
    // A row outside the list, such as -1 for no selection, clears the choice instead of reading
    // past the end.
    selectPaymentSystem(row >= 0 && row < systems.size() ? systems[row] : PaymentSystemModel());
}

void BillingStore::selectPaymentSystem(const PaymentSystemModel& system) {
    Action action(*this);
    assign(m_selectedPaymentSystem, system, &BillingStore::selectedPaymentSystemChanged);
    // An option belongs to its system, so a new system brings its own first option, or an empty
    // one if it has none.
    selectPaymentOption(system.options.isEmpty() ? PaymentOptionModel() : system.options.first());
}

void BillingStore::selectPaymentOption(int row) {
    // The row counts within the filtered list on screen, not within the system's full list: if a
    // search leaves two of five options, row 1 is the second of those two.
    selectPaymentOption(row >= 0 && row < m_paymentOptions.size() ? m_paymentOptions[row] : PaymentOptionModel());
}

void BillingStore::selectPaymentOption(const PaymentOptionModel& option) {
    Action action(*this);
    assign(m_selectedPaymentOption, option, &BillingStore::selectedPaymentOptionChanged);
}

void BillingStore::setLoadingRefill(bool value) {
    Action action(*this);
    assign(m_isLoadingRefill, value, &BillingStore::isLoadingRefillChanged);
}

void BillingStore::checkCoupon() { launch(checkCouponAsync()); }

QCoro::Task<> BillingStore::checkCouponAsync() {
    QPointer<BillingStore> self(this);
    // Noted before the wait and compared after each await; clearRefillParameters and
    // clearOptionStep raise the counter, which makes this run stop.
    const quint64 generation = m_topUpGeneration;
    setLoadingRefill(true);
    co_await QCoro::sleepFor(1s);
    if (!self || generation != m_topUpGeneration)
        co_return;
    // The code checked is the one applied, whatever is typed meanwhile.
    const QString code = m_couponText;
    const auto service = m_service;
    // Stays empty if the call throws, so an exception and an unsuccessful outcome end in the same
    // message below.
    std::optional<Outcome<CheckCouponModel>> answer;
    try {
        answer = co_await service->checkCoupon(code);
    } catch (const std::exception& error) {
        Log::e(QStringLiteral("the coupon check failed"), tag, QString::fromUtf8(error.what()));
    }
    if (!self || generation != m_topUpGeneration)
        co_return;
    Action action(*this);
    // A code the backend answered is removed from the field, whether it applies or not. After a
    // failed request it stays, so the user can send it again without typing.
    if (answer && answer->isSuccess()) {
        if (answer->value().canApply) {
            assign(m_appliedCoupon, code, &BillingStore::appliedCouponChanged);
            assign(m_checkCouponResult, answer->value(), &BillingStore::checkCouponResultChanged);
        } else {
            m_navigation.showSnackBar(tr("Invalid coupon"));
        }
        assign(m_couponText, QString(), &BillingStore::couponTextChanged);
    } else {
        m_navigation.showSnackBar(tr("There was an error sending your coupon! Please try again later"));
    }
    setLoadingRefill(false);
}

void BillingStore::clearOptionStep() {
    // Leaving or re-entering the option step also drops a payment page or a coupon answer still on
    // its way.
    ++m_topUpGeneration;
    Action action(*this);
    assign(m_selectedPaymentOption, PaymentOptionModel(), &BillingStore::selectedPaymentOptionChanged);
    assign(m_paymentOptionSearchText, QString(), &BillingStore::paymentOptionSearchTextChanged);
    // Without a search text the full list of the selected system's options comes back.
    updatePaymentsOptions();
}

void BillingStore::openSelectPaymentOptional() {
    bool readable = false;
    const double amount = m_refillAmountText.toDouble(&readable);
    // Written as a negated comparison so that NaN is refused too: comparing it with 0 gives false.
    if (!readable || !(amount > 0)) // empty, "0", "00", …
        return;
    // This empties the chosen option, so the first one can be selected only afterwards.
    clearOptionStep();
    const auto& options = m_selectedPaymentSystem.options;
    selectPaymentOption(options.isEmpty() ? PaymentOptionModel() : options.first());
    QVariantMap extra;
    extra.insert(QStringLiteral("isBack"), true);
    QPointer<BillingStore> self(this);
    m_navigation.push(QStringLiteral("/select_option"), extra, [self](const QVariant&) {
        if (self)
            self->clearOptionStep();
    });
}

void BillingStore::updatePaymentsOptions(const QString& searchText) {
    QList<PaymentOptionModel> options;
    // Case does not matter: "car" keeps an option named "Card".
    for (const PaymentOptionModel& option : m_selectedPaymentSystem.options)
        if (searchText.isEmpty() || option.name.contains(searchText, Qt::CaseInsensitive))
            options << option;
    // An unchanged result leaves the rows in QML untouched.
    if (options == m_paymentOptions)
        return;
    m_paymentOptions = options;
    m_paymentOptionsModel.setRows(RecordListModel::toRows(m_paymentOptions));
}

void BillingStore::fetchPaymentUrl() { launch(fetchPaymentUrlAsync()); }

QCoro::Task<> BillingStore::fetchPaymentUrlAsync() {
    if (m_isCheckingPayment)
        co_return; // the invoice just paid is being checked: no second invoice meanwhile
    QPointer<BillingStore> self(this);
    const quint64 generation = m_topUpGeneration;
    setLoadingRefill(true);
    co_await QCoro::sleepFor(1s);
    if (!self || generation != m_topUpGeneration)
        co_return; // the user left the top-up while it waited
    // Built after the wait, so an amount, coupon or option changed during that second is the one
    // sent.
    const RecordJson body =
        topUpBody(m_refillAmountText, m_checkCouponResult, m_selectedPaymentSystem.name, m_selectedPaymentOption.name);
    const auto service = m_service;
    // Empty after an exception, which is then reported to the user like an unsuccessful answer.
    std::optional<Outcome<FundBalanceModel>> answer;
    try {
        answer = co_await service->fetchPaymentUrl(body);
    } catch (const std::exception& error) {
        Log::e(QStringLiteral("the top-up request failed"), tag, QString::fromUtf8(error.what()));
    }
    if (!self || generation != m_topUpGeneration)
        co_return; // no payment page for a top-up the user has left
    if (answer && answer->isSuccess())
        openPaymentUrl(answer->value());
    else
        m_navigation.showSnackBar(tr("An error occurred while refill. Please try again later."));
    setLoadingRefill(false);
}

void BillingStore::openPaymentUrl(const FundBalanceModel& details) {
    // Without an action there is no page to pay on: the payment view tells so, and no browser opens.
    const bool hasPage = !details.action.isEmpty();
    if (hasPage) {
        // Strict mode makes a malformed address invalid instead of letting Qt repair it, and
        // isPaymentUrlAllowed then refuses it.
        const QUrl url(details.paymentUrl, QUrl::StrictMode);
        // The address comes from the backend: only a web page is ever handed to the browser.
        if (!isPaymentUrlAllowed(url) || !UrlLauncher::instance().open(url)) {
            Log::w(QStringLiteral("a payment page address was refused"), tag);
            m_navigation.showSnackBar(tr("An error occurred while refill. Please try again later."));
            return;
        }
        Action action(*this);
        // Raised only after the browser has opened. While it is up, fetchPaymentUrlAsync makes no
        // further invoice; the status check started from the callback lowers it.
        assign(m_isCheckingPayment, true, &BillingStore::isCheckingPaymentChanged);
    }
    QVariantMap extra;
    extra.insert(QStringLiteral("paymentDetails"), record::toVariantMap(details));
    QPointer<BillingStore> self(this);
    const QString uuid = details.invoiceUUID;
    // The callback gets copies of the invoice id and hasPage, since details is a reference that
    // may be gone by then. Without a page there was nothing to pay, so no status is requested.
    const bool shown = m_navigation.push(QStringLiteral("/payment_url"), extra, [self, uuid, hasPage](const QVariant&) {
        if (self && hasPage)
            launch(self->fetchPaymentStatus(uuid));
    });
    if (!shown) {
        // Without the payment view there is nothing to come back from: the check must not stay on screen.
        Action action(*this);
        assign(m_isCheckingPayment, false, &BillingStore::isCheckingPaymentChanged);
    }
}

QCoro::Task<> BillingStore::fetchPaymentStatus(QString uuid) {
    QPointer<BillingStore> self(this);
    const quint64 generation = m_topUpGeneration; // a sign-out ends the top-up too
    const auto service = m_service;
    std::optional<StateInvoicePayment> state;
    try {
        const auto query = BillingQueries::invoiceByUuid(uuid);
        state = co_await service->fetchPaymentStatus(query);
    } catch (const std::exception& error) {
        Log::e(QStringLiteral("the invoice state could not be read"), tag, QString::fromUtf8(error.what()));
    }
    if (!self || generation != m_topUpGeneration)
        co_return;
    // Nothing found or a failure: no state, and the check leaves the screen.
    Action action(*this);
    assign(m_isCheckingPayment, false, &BillingStore::isCheckingPaymentChanged);
    assign(m_statePayment, state, &BillingStore::statePaymentChanged);
}

void BillingStore::setStatePayment(int state) {
    // The range is checked before the cast, so the enum gets no number above closed. A value
    // outside it, such as -1, clears the state.
    setStatePayment(state >= 0 && state <= int(StateInvoicePayment::closed)
                        ? std::optional<StateInvoicePayment>(StateInvoicePayment(state))
                        : std::nullopt);
}

void BillingStore::setStatePayment(std::optional<StateInvoicePayment> state) {
    Action action(*this);
    assign(m_statePayment, state, &BillingStore::statePaymentChanged);
}

void BillingStore::openMainBalanceScreen() { launch(openMainBalanceScreenAsync()); }

QCoro::Task<> BillingStore::openMainBalanceScreenAsync() {
    if (m_isOpeningMain)
        co_return; // already on its way
    // Set before the first await, so a second press during the reload finds it and returns.
    m_isOpeningMain = true;
    QPointer<BillingStore> self(this);
    {
        // The dialog gives way to the wait while everything is read again.
        Action action(*this);
        assign(m_statePayment, std::optional<StateInvoicePayment>(), &BillingStore::statePaymentChanged);
        assign(m_isCheckingPayment, true, &BillingStore::isCheckingPaymentChanged);
    }
    const auto service = m_service;
    const Session::Generation session = Session::current();
    try {
        // The finished reload also makes the constructor's handler choose the first payment system
        // and VIP plan again.
        co_await service->init();
    } catch (const std::exception& error) {
        Log::e(QStringLiteral("the billing data could not be read again"), tag, QString::fromUtf8(error.what()));
    }
    if (!self || !Session::isCurrent(session))
        co_return; // signed out meanwhile: the balance page is no longer this account's
    // Lowered only after the session check: on an account change forgetAccount has done it, and
    // the flag may already belong to the new account's opening.
    m_isOpeningMain = false;
    {
        Action action(*this);
        assign(m_isCheckingPayment, false, &BillingStore::isCheckingPaymentChanged);
    }
    m_navigation.go(QStringLiteral("/balance"), QVariant());
}

std::optional<SubDurationModel> BillingStore::planById(qint64 id) const {
    // Premium plans are searched first, so they win if an id is in both lists. The plan is
    // returned as a copy, which stays valid when a reload replaces the lists.
    for (const auto* list : {&m_service->premiumPlansList(), &m_service->vipPlansList()})
        for (const SubDurationModel& plan : *list)
            if (plan.id == id)
                return plan;
    return std::nullopt;
}

void BillingStore::setNewPlan(qint64 planId, bool isVip) {
    // The id is resolved at once and the plan handed over by value, so a reload during the
    // purchase cannot change what is bought.
    if (const auto plan = planById(planId))
        launch(setNewPlanAsync(*plan, isVip));
    else
        Log::w(QStringLiteral("no plan with this id to buy: ") + QString::number(planId), tag);
}

QCoro::Task<> BillingStore::setNewPlanAsync(SubDurationModel plan, bool isVip) {
    if (m_isBuyingPlan)
        co_return; // one purchase at a time: a second press must not spend the balance twice
    // Money is compared in whole cents: 1.10 × 3 must equal a balance of 3.30.
    const qint64 cost = centsOf(double(plan.duration) * plan.price);
    const qint64 balance = centsOf(m_service->userBalance().amount);
    // A duration of 3 at 1.10 costs 330 cents. With a balance of 2.50 the shortfall is 330 - 250 =
    // 80, reported as 0.80, and nothing is bought; a balance of exactly 3.30 is enough.
    if (cost > balance) {
        setIsFewBalance(double(cost - balance) / 100);
        co_return;
    }
    QPointer<BillingStore> self(this);
    {
        Action action(*this);
        assign(m_isBuyingPlan, true, &BillingStore::isBuyingPlanChanged);
    }
    const auto service = m_service;
    const auto userService = m_userService;
    const Session::Generation session = Session::current();
    bool bought = false;
    try {
        // The request carries the plan's typE, not the id it was looked up by.
        const auto outcome = co_await service->setNewPlan(plan.typE);
        bought = outcome.isSuccess();
    } catch (const std::exception& error) {
        Log::e(QStringLiteral("the plan purchase failed"), tag, QString::fromUtf8(error.what()));
    }
    // The purchase was the account's that has signed out since: the next one is told nothing of it.
    if (!self || !Session::isCurrent(session))
        co_return;
    if (bought) {
        m_navigation.showSnackBar(
            isVip ? tr("Thank you for purchasing the VIP plan! Your personal server will be assigned by a manager "
                       "shortly. We will notify you as soon as everything is ready.")
                  : tr("Tariff successfully changed!"),
            NavigationService::SnackBarType::success);
        // The purchase is already done, so each read that follows has its own try: a failure in
        // one neither stops the other nor keeps the buying flag from being lowered.
        try {
            if (userService)
                co_await userService->fetchActivePlan();
        } catch (const std::exception& error) {
            Log::e(QStringLiteral("the active plan could not be read"), tag, QString::fromUtf8(error.what()));
        }
        // The purchase spent from the balance: the shown balance and the next check must know it.
        try {
            co_await service->fetchUserBalance();
        } catch (const std::exception& error) {
            Log::e(QStringLiteral("the balance could not be read again"), tag, QString::fromUtf8(error.what()));
        }
        // Asked again because two awaits lie in between. Until here they use only the local
        // service pointers, so the store itself may have gone meanwhile.
        if (!self || !Session::isCurrent(session))
            co_return;
    } else {
        m_navigation.showSnackBar(tr("An error occurred while purchasing the plan. Please try again later."));
    }
    Action action(*this);
    // Lowered only after the balance was read again, so that the next purchase is not compared
    // with the amount before this one.
    assign(m_isBuyingPlan, false, &BillingStore::isBuyingPlanChanged);
}

// Takes the missing sum in currency units, 0.80 for 80 cents; clearRefillParameters sets it back
// to 0.
void BillingStore::setIsFewBalance(double amount) {
    Action action(*this);
    assign(m_fewBalanceAmount, amount, &BillingStore::fewBalanceAmountChanged);
}

void BillingStore::setVipPlan(qint64 planId) {
    // An unknown id leaves the present VIP plan in place.
    if (const auto plan = planById(planId))
        setVipPlan(*plan);
}

void BillingStore::setVipPlan(const SubDurationModel& plan) {
    Action action(*this);
    assign(m_vipPlan, plan, &BillingStore::vipPlanChanged);
}

void BillingStore::setVipCountry(const QVariantMap& row) {
    ServerCountryModel country;
    // A key absent from the map gives an invalid QVariant, which converts to 0, an empty text or
    // false, so an incomplete row is accepted without an error.
    country.id = row.value(QStringLiteral("id")).toLongLong();
    const QVariantMap names = row.value(QStringLiteral("names")).toMap();
    // The names arrive as a nested map and are copied entry by entry, each value turned into text.
    for (auto it = names.begin(); it != names.end(); ++it)
        country.names.insert(it.key(), it.value().toString());
    country.name = row.value(QStringLiteral("name")).toString();
    country.created = row.value(QStringLiteral("created")).toString();
    country.updated = row.value(QStringLiteral("updated")).toString();
    country.isoName = row.value(QStringLiteral("isoName")).toString();
    country.isoName3 = row.value(QStringLiteral("isoName3")).toString();
    country.withVpn = row.value(QStringLiteral("withVpn")).toBool();
    country.flagPathIcon = row.value(QStringLiteral("flagPathIcon")).toString();
    setVipCountry(country);
}

void BillingStore::setVipCountry(const ServerCountryModel& country) {
    Action action(*this);
    assign(m_vipCountry, country, &BillingStore::vipCountryChanged);
}

void BillingStore::openSelectVipCountryScreen() {
    // Pushed without a callback, unlike the top-up pages: leaving this page resets nothing, and
    // the chosen country stays.
    m_navigation.push(QStringLiteral("/select_vip_country"), QVariant());
}
