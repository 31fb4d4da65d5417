#pragma once

#include "BillingInfoModel.h"
#include "CheckCouponModel.h"
#include "FundBalanceModel.h"
#include "ObservableObject.h"
#include "Outcome.h"
#include "PaginationModel.h"
#include "PaymentSystemModel.h"
#include "RecordListModel.h"
#include "StateInvoicePayment.h"
#include "SubDurationModel.h"
#include "UserBalanceModel.h"

#include <QCoroTask>

#include <memory>
#include <optional>

class CheckCouponUseCase;
class FetchBillingInfoUseCase;
class FetchPaymentOptionsUseCase;
class FetchPaymentStatusUseCase;
class FetchPaymentUrlUseCase;
class FetchPlansUseCase;
class FetchUserBalanceUseCase;
class SetNewPlanUseCase;

// The user's billing data (balance, paid invoices, payment systems, plans) and the billing operations. Lives
// for the process; each load overwrites what the one before left, and every sign-in, sign-out and deletion
// forgets the account before (an answer for it that comes later is dropped).
class BillingService : public ObservableObject {
    Q_OBJECT
    Q_PROPERTY(bool isInitBilling READ isInitBilling NOTIFY isInitBillingChanged)
    Q_PROPERTY(bool isLoadingBilling READ isLoadingBilling NOTIFY isLoadingBillingChanged)

public:
    struct UseCases {
        std::shared_ptr<FetchUserBalanceUseCase> fetchUserBalance;
        std::shared_ptr<FetchPaymentUrlUseCase> fetchPaymentUrl;
        std::shared_ptr<FetchPaymentStatusUseCase> fetchPaymentStatus;
        std::shared_ptr<FetchPaymentOptionsUseCase> fetchPaymentOptions;
        std::shared_ptr<FetchBillingInfoUseCase> fetchBillingInfo;
        std::shared_ptr<CheckCouponUseCase> checkCoupon;
        std::shared_ptr<FetchPlansUseCase> fetchPlans;
        std::shared_ptr<SetNewPlanUseCase> setNewPlan;
    };

    explicit BillingService(UseCases useCases);
    ~BillingService() override;

    bool isInitBilling() const { return m_isInitBilling; }
    bool isLoadingBilling() const { return m_isLoadingBilling; }
    const UserBalanceModel& userBalance() const { return m_userBalance; }
    const QList<BillingInfoModel>& billingHistoryList() const { return m_billingHistory; }
    const QList<PaymentSystemModel>& paymentSystemList() const { return m_paymentSystems; }
    const QList<SubDurationModel>& premiumPlansList() const { return m_premiumPlans; }
    const QList<SubDurationModel>& vipPlansList() const { return m_vipPlans; }
    // The lists for QML, one row per record; the same objects for the life of the service.
    RecordListModel* billingHistoryModel() { return &m_billingHistoryModel; }
    RecordListModel* paymentSystemModel() { return &m_paymentSystemModel; }
    RecordListModel* premiumPlansModel() { return &m_premiumPlansModel; }
    RecordListModel* vipPlansModel() { return &m_vipPlansModel; }

    // The balance, the paid invoices, the payment systems and the plans, each tried whatever the one before gave.
    QCoro::Task<> init();
    // Through the request handler; a failure keeps the value as it was.
    QCoro::Task<> fetchUserBalance();
    QCoro::Task<> fetchBillingInfo(QString searchBillingText = {});
    QCoro::Task<> fetchPaymentOptions();
    QCoro::Task<> fetchPlans();
    // A new invoice and its payment page; failures are the caller's to show.
    QCoro::Task<Outcome<FundBalanceModel>> fetchPaymentUrl(RecordJson body);
    // The state of the first invoice the query finds; none when it finds nothing or the request failed.
    QCoro::Task<std::optional<StateInvoicePayment>> fetchPaymentStatus(QueryParameters query);
    QCoro::Task<Outcome<CheckCouponModel>> checkCoupon(QString code);
    // Buys the plan of this type with the balance.
    QCoro::Task<Outcome<bool>> setNewPlan(qint64 planType);

    // Invoices whose balance id in decimal or whose price as a real number contains the text; all for an empty one.
    static QList<BillingInfoModel> filterInvoices(const QList<BillingInfoModel>& invoices, const QString& text);
    // The VIP plans (product code containing "vip") by duration, and the rest in the answer's order.
    static std::pair<QList<SubDurationModel>, QList<SubDurationModel>> splitPlans(QList<SubDurationModel> plans);

Q_SIGNALS:
    void isInitBillingChanged();
    void isLoadingBillingChanged();
    void userBalanceChanged();
    void billingHistoryListChanged();
    void paymentSystemListChanged();
    void premiumPlansListChanged();
    void vipPlansListChanged();

private:
    void forgetAccount();

    UseCases m_useCases;
    bool m_isInitBilling = false;
    bool m_isLoadingBilling = false;
    UserBalanceModel m_userBalance;
    QList<BillingInfoModel> m_billingHistory;
    QList<PaymentSystemModel> m_paymentSystems;
    QList<SubDurationModel> m_premiumPlans;
    QList<SubDurationModel> m_vipPlans;
    RecordListModel m_billingHistoryModel{RecordListModel::rolesOf<BillingInfoModel>()};
    RecordListModel m_paymentSystemModel{RecordListModel::rolesOf<PaymentSystemModel>()};
    RecordListModel m_premiumPlansModel{RecordListModel::rolesOf<SubDurationModel>()};
    RecordListModel m_vipPlansModel{RecordListModel::rolesOf<SubDurationModel>()};
    int m_loads = 0; // loads under way, so overlapping ones end loading only when the last has finished
};
