/*
 * Loads billing data through the use cases and keeps it for the current account, as plain lists
 * for C++ and as row models for QML. The four loads share one pattern: note the session, await the
 * request handler, and write only if the service still exists and the session is the same. init
 * runs them together and counts overlapping runs in m_loads, while forgetAccount resets the count
 * and the data when the session changes. The coupon, payment page and purchase calls store nothing
 * and pass the outcome to the caller.
 */
#include "BillingService.h"

#include "BillingQueries.h"
#include "CheckCouponUseCase.h"
#include "FetchBillingInfoUseCase.h"
#include "FetchPaymentOptionsUseCase.h"
#include "FetchPaymentStatusUseCase.h"
#include "FetchPaymentUrlUseCase.h"
#include "FetchPlansUseCase.h"
#include "FetchUserBalanceUseCase.h"
#include "Log.h"
#include "NetworkRequestHandler.h"
#include "Session.h"
#include "SetNewPlanUseCase.h"
#include "TextHelpers.h"

#include <QPointer>

#include <algorithm>

namespace {
const QString tag = QStringLiteral("BillingService");

// Named before they are awaited: g++ 12 destroys temporaries inside a co_await expression twice.
template <class T> using Request = std::function<QCoro::Task<Outcome<T>>()>;
} // namespace

BillingService::BillingService(UseCases useCases)
    : m_useCases(std::move(useCases)) {
    // Another account (or none) from now on: its balance and invoices start empty until its own answers come.
    connect(&Session::instance(), &Session::changed, this, &BillingService::forgetAccount);
}

void BillingService::forgetAccount() {
    m_loads = 0; // the loads under way belong to the account that left and end nothing now
    {
        Action action(*this);
        assign(m_isLoadingBilling, false, &BillingService::isLoadingBillingChanged);
        assign(m_isInitBilling, false, &BillingService::isInitBillingChanged);
        assign(m_userBalance, UserBalanceModel(), &BillingService::userBalanceChanged);
        assign(m_billingHistory, QList<BillingInfoModel>(), &BillingService::billingHistoryListChanged);
        assign(m_paymentSystems, QList<PaymentSystemModel>(), &BillingService::paymentSystemListChanged);
        assign(m_vipPlans, QList<SubDurationModel>(), &BillingService::vipPlansListChanged);
        assign(m_premiumPlans, QList<SubDurationModel>(), &BillingService::premiumPlansListChanged);
    }
    // The row models hold rows of their own, so emptying the lists is not enough: the former
    // account's invoices would stay visible in QML.
    m_billingHistoryModel.setRows({});
    m_paymentSystemModel.setRows({});
    m_vipPlansModel.setRows({});
    m_premiumPlansModel.setRows({});
}

BillingService::~BillingService() = default;

QCoro::Task<> BillingService::init() {
    QPointer<BillingService> self(this);
    // Noted before the first await, so that it names the account the loads were started for.
    const Session::Generation session = Session::current();
    ++m_loads;
    {
        Action action(*this);
        assign(m_isLoadingBilling, true, &BillingService::isLoadingBillingChanged);
        // Going back to false lets the end of this load change the flag again; BillingStore makes
        // its default choices on that change.
        assign(m_isInitBilling, false, &BillingService::isInitBillingChanged);
    }
    // The four loads are independent: all are on their way at once. Each on its own: an answer that cannot be
    // read must not keep the others from loading, nor leave the service loading.
    QCoro::Task<> loads[] = {fetchUserBalance(), fetchBillingInfo(), fetchPaymentOptions(), fetchPlans()};
    // QCoro tasks start when they are called, so awaiting them in turn takes about as long as the
    // slowest one, not the sum.
    for (QCoro::Task<>& load : loads) {
        try {
            co_await std::move(load);
        } catch (const std::exception& error) {
            Log::e(QStringLiteral("a billing load failed"), tag, QString::fromUtf8(error.what()));
        }
    }
    // This check has to come before the count goes down. After forgetAccount the count is 0 and a
    // new account's load makes it 1; an old run that still subtracted would bring it to 0 and end
    // the new load's waiting state too early.
    if (!self || !Session::isCurrent(session))
        co_return; // the account signed out meanwhile; its end reset the loading
    // With two overlapping runs the count is 2: the first to finish makes it 1 and leaves, the
    // second makes it 0 and goes on.
    if (--m_loads > 0)
        co_return; // a later load is still running and ends the loading itself
    Action action(*this);
    assign(m_isLoadingBilling, false, &BillingService::isLoadingBillingChanged);
    // Set even if some loads failed: the flag says that the attempts are over, so readers still
    // have to check for empty lists.
    assign(m_isInitBilling, true, &BillingService::isInitBillingChanged);
}

QCoro::Task<> BillingService::fetchUserBalance() {
    // The lambda holds the use case by shared pointer, which keeps it alive if the service is
    // destroyed during the request.
    const Request<UserBalanceModel> request = [useCase = m_useCases.fetchUserBalance] { return useCase->execute(); };
    const Session::Generation session = Session::current();
    QPointer<BillingService> self(this); // the registry may end the service while the answer is on its way
    const auto balance = co_await NetworkRequestHandler::handle(request);
    // Never another account's balance: an answer for one that has signed out since is dropped.
    if (!self || !balance || !Session::isCurrent(session))
        co_return;
    Action action(*this);
    assign(m_userBalance, *balance, &BillingService::userBalanceChanged);
}

// The text is taken by value because the coroutine reads it after the await, when a caller's
// string could be gone.
QCoro::Task<> BillingService::fetchBillingInfo(QString searchBillingText) {
    const Request<PaginationModel<BillingInfoModel>> request = [useCase = m_useCases.fetchBillingInfo] {
        return useCase->execute(BillingQueries::paidInvoices());
    };
    const Session::Generation session = Session::current();
    QPointer<BillingService> self(this);
    const auto page = co_await NetworkRequestHandler::handle(request);
    if (!self || !page || !Session::isCurrent(session))
        co_return;
    Action action(*this);
    // The search text is not part of the request: it filters the invoices of the one page that
    // came back.
    assign(m_billingHistory, filterInvoices(page->items, searchBillingText),
           &BillingService::billingHistoryListChanged);
    m_billingHistoryModel.setRows(RecordListModel::toRows(m_billingHistory));
}

QCoro::Task<> BillingService::fetchPaymentOptions() {
    const Request<QList<PaymentSystemModel>> request = [useCase = m_useCases.fetchPaymentOptions] {
        return useCase->execute();
    };
    const Session::Generation session = Session::current();
    QPointer<BillingService> self(this);
    const auto systems = co_await NetworkRequestHandler::handle(request);
    if (!self || !systems || !Session::isCurrent(session))
        co_return;
    Action action(*this);
    assign(m_paymentSystems, *systems, &BillingService::paymentSystemListChanged);
    m_paymentSystemModel.setRows(RecordListModel::toRows(m_paymentSystems));
}

QCoro::Task<> BillingService::fetchPlans() {
    const Request<PaginationModel<SubDurationModel>> request = [useCase = m_useCases.fetchPlans] {
        return useCase->execute(BillingQueries::plans());
    };
    const Session::Generation session = Session::current();
    QPointer<BillingService> self(this);
    const auto page = co_await NetworkRequestHandler::handle(request);
    if (!self || !page || !Session::isCurrent(session))
        co_return;
    auto [vip, premium] = splitPlans(page->items);
    Action action(*this);
    assign(m_vipPlans, vip, &BillingService::vipPlansListChanged);
    assign(m_premiumPlans, premium, &BillingService::premiumPlansListChanged);
    // Rows are made from the members just assigned, so a plan's row number in QML matches its
    // index in the list.
    m_vipPlansModel.setRows(RecordListModel::toRows(m_vipPlans));
    m_premiumPlansModel.setRows(RecordListModel::toRows(m_premiumPlans));
}

QCoro::Task<Outcome<FundBalanceModel>> BillingService::fetchPaymentUrl(RecordJson body) {
    // The local pointer lives in the coroutine frame and keeps the use case alive through the
    // await, even if the service goes.
    const auto useCase = m_useCases.fetchPaymentUrl;
    co_return co_await useCase->execute(std::move(body));
}

QCoro::Task<std::optional<StateInvoicePayment>> BillingService::fetchPaymentStatus(QueryParameters query) {
    const Request<PaginationModel<BillingInfoModel>> request =
        [useCase = m_useCases.fetchPaymentStatus, query = std::move(query)] { return useCase->execute(query); };
    // No QPointer is needed here, since no member is touched after the await.
    const Session::Generation session = Session::current();
    const auto page = co_await NetworkRequestHandler::handle(request);
    // A failed request, an empty page and a changed account look the same to the caller. The
    // emptiness check also protects first(), which needs at least one item.
    if (!page || page->items.isEmpty() || !Session::isCurrent(session))
        co_return std::nullopt;
    co_return page->items.first().state;
}

QCoro::Task<Outcome<CheckCouponModel>> BillingService::checkCoupon(QString code) {
    const auto useCase = m_useCases.checkCoupon;
    co_return co_await useCase->execute(std::move(code));
}

QCoro::Task<Outcome<bool>> BillingService::setNewPlan(qint64 planType) {
    const auto useCase = m_useCases.setNewPlan;
    RecordJson body = BillingQueries::newPlanBody(planType);
    co_return co_await useCase->execute(std::move(body));
}

QList<BillingInfoModel> BillingService::filterInvoices(const QList<BillingInfoModel>& invoices, const QString& text) {
    if (text.isEmpty())
        return invoices;
    QList<BillingInfoModel> kept;
    // With the text "15" an invoice with balance id 4153 is kept whatever its price. An invoice
    // matching both ways is added once.
    for (const BillingInfoModel& invoice : invoices)
        if (QString::number(invoice.balanceId).contains(text) || text::realText(invoice.price).contains(text))
            kept << invoice;
    return kept;
}

std::pair<QList<SubDurationModel>, QList<SubDurationModel>> BillingService::splitPlans(QList<SubDurationModel> plans) {
    QList<SubDurationModel> vip;
    QList<SubDurationModel> premium;
    // The list is this function's own copy, so its plans may be moved out. The match is case
    // sensitive: a product code with "VIP" in capitals goes to premium.
    for (SubDurationModel& plan : plans)
        (plan.productId.contains(u"vip") ? vip : premium) << std::move(plan);
    // Durations 12, 1, 3 become 1, 3, 12, and equal ones keep the answer's order. BillingStore
    // takes the first entry as its default, so that is the shortest plan.
    std::stable_sort(vip.begin(), vip.end(),
                     [](const SubDurationModel& a, const SubDurationModel& b) { return a.duration < b.duration; });
    return {vip, premium};
}
