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
#include "SetNewPlanUseCase.h"
#include "TextHelpers.h"

#include <algorithm>

namespace {
const QString tag = QStringLiteral("BillingService");

// Named before they are awaited: g++ 12 destroys temporaries inside a co_await expression twice.
template <class T> using Request = std::function<QCoro::Task<Outcome<T>>()>;
} // namespace

BillingService::BillingService(UseCases useCases)
    : m_useCases(std::move(useCases)) {}

BillingService::~BillingService() = default;

QCoro::Task<> BillingService::init() {
    ++m_loads;
    {
        Action action(*this);
        assign(m_isLoadingBilling, true, &BillingService::isLoadingBillingChanged);
        assign(m_isInitBilling, false, &BillingService::isInitBillingChanged);
    }
    // Each step on its own: an answer that cannot be read must not keep the others from loading, nor leave
    // the service loading.
    for (int step = 0; step < 4; ++step) {
        try {
            switch (step) {
            case 0:
                co_await fetchUserBalance();
                break;
            case 1:
                co_await fetchBillingInfo();
                break;
            case 2:
                co_await fetchPaymentOptions();
                break;
            default:
                co_await fetchPlans();
                break;
            }
        } catch (const std::exception& error) {
            Log::e(QStringLiteral("a billing load failed"), tag, QString::fromUtf8(error.what()));
        }
    }
    if (--m_loads > 0)
        co_return; // a later load is still running and ends the loading itself
    Action action(*this);
    assign(m_isLoadingBilling, false, &BillingService::isLoadingBillingChanged);
    assign(m_isInitBilling, true, &BillingService::isInitBillingChanged);
}

QCoro::Task<> BillingService::fetchUserBalance() {
    const Request<UserBalanceModel> request = [useCase = m_useCases.fetchUserBalance] { return useCase->execute(); };
    const auto balance = co_await NetworkRequestHandler::handle(request);
    if (!balance)
        co_return;
    Action action(*this);
    assign(m_userBalance, *balance, &BillingService::userBalanceChanged);
}

QCoro::Task<> BillingService::fetchBillingInfo(QString searchBillingText) {
    const Request<PaginationModel<BillingInfoModel>> request = [useCase = m_useCases.fetchBillingInfo] {
        return useCase->execute(BillingQueries::paidInvoices());
    };
    const auto page = co_await NetworkRequestHandler::handle(request);
    if (!page)
        co_return;
    Action action(*this);
    assign(m_billingHistory, filterInvoices(page->items, searchBillingText),
           &BillingService::billingHistoryListChanged);
    m_billingHistoryModel.setRows(RecordListModel::toRows(m_billingHistory));
}

QCoro::Task<> BillingService::fetchPaymentOptions() {
    const Request<QList<PaymentSystemModel>> request = [useCase = m_useCases.fetchPaymentOptions] {
        return useCase->execute();
    };
    const auto systems = co_await NetworkRequestHandler::handle(request);
    if (!systems)
        co_return;
    Action action(*this);
    assign(m_paymentSystems, *systems, &BillingService::paymentSystemListChanged);
    m_paymentSystemModel.setRows(RecordListModel::toRows(m_paymentSystems));
}

QCoro::Task<> BillingService::fetchPlans() {
    const Request<PaginationModel<SubDurationModel>> request = [useCase = m_useCases.fetchPlans] {
        return useCase->execute(BillingQueries::plans());
    };
    const auto page = co_await NetworkRequestHandler::handle(request);
    if (!page)
        co_return;
    auto [vip, premium] = splitPlans(page->items);
    Action action(*this);
    assign(m_vipPlans, vip, &BillingService::vipPlansListChanged);
    assign(m_premiumPlans, premium, &BillingService::premiumPlansListChanged);
    m_vipPlansModel.setRows(RecordListModel::toRows(m_vipPlans));
    m_premiumPlansModel.setRows(RecordListModel::toRows(m_premiumPlans));
}

QCoro::Task<Outcome<FundBalanceModel>> BillingService::fetchPaymentUrl(RecordJson body) {
    const auto useCase = m_useCases.fetchPaymentUrl;
    co_return co_await useCase->execute(std::move(body));
}

QCoro::Task<std::optional<StateInvoicePayment>> BillingService::fetchPaymentStatus(QueryParameters query) {
    const Request<PaginationModel<BillingInfoModel>> request =
        [useCase = m_useCases.fetchPaymentStatus, query = std::move(query)] { return useCase->execute(query); };
    const auto page = co_await NetworkRequestHandler::handle(request);
    if (!page || page->items.isEmpty())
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
    for (const BillingInfoModel& invoice : invoices)
        if (QString::number(invoice.balanceId).contains(text) || text::realText(invoice.price).contains(text))
            kept << invoice;
    return kept;
}

std::pair<QList<SubDurationModel>, QList<SubDurationModel>> BillingService::splitPlans(QList<SubDurationModel> plans) {
    QList<SubDurationModel> vip;
    QList<SubDurationModel> premium;
    for (SubDurationModel& plan : plans)
        (plan.productId.contains(u"vip") ? vip : premium) << std::move(plan);
    std::stable_sort(vip.begin(), vip.end(),
                     [](const SubDurationModel& a, const SubDurationModel& b) { return a.duration < b.duration; });
    return {vip, premium};
}
