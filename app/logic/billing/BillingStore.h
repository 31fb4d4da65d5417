#pragma once

#include "CheckCouponModel.h"
#include "FundBalanceModel.h"
#include "ObservableObject.h"
#include "PaymentSystemModel.h"
#include "RecordListModel.h"
#include "ServerCountryModel.h"
#include "StateInvoicePayment.h"
#include "SubDurationModel.h"

#include <QCoroTask>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

class BillingService;
class MainService;
class NavigationService;
class UserService;

// What the billing screens show and do: the service's data, the top-up flow (amount, coupon, payment system
// and option, payment page, invoice state), plan purchases and the VIP choice. The main area makes one per
// visit. Text fields report their edits through the set…Text calls.
class BillingStore : public ObservableObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The main area provides the billing store")
    Q_PROPERTY(bool isInitBilling READ isInitBilling NOTIFY isInitBillingChanged)
    Q_PROPERTY(bool isLoadingBilling READ isLoadingBilling NOTIFY isLoadingBillingChanged)
    Q_PROPERTY(QVariantMap userBalance READ userBalance NOTIFY userBalanceChanged)
    Q_PROPERTY(RecordListModel* billingHistoryList READ billingHistoryList CONSTANT)
    Q_PROPERTY(RecordListModel* paymentSystemList READ paymentSystemList CONSTANT)
    Q_PROPERTY(RecordListModel* premiumPlansList READ premiumPlansList CONSTANT)
    Q_PROPERTY(RecordListModel* vipPlansList READ vipPlansList CONSTANT)
    Q_PROPERTY(QString historySearchText READ historySearchText NOTIFY historySearchTextChanged)
    Q_PROPERTY(bool isSearchingHistory READ isSearchingHistory NOTIFY isSearchingHistoryChanged)
    Q_PROPERTY(QString refillAmountText READ refillAmountText NOTIFY refillAmountTextChanged)
    Q_PROPERTY(QString couponText READ couponText NOTIFY couponTextChanged)
    Q_PROPERTY(QVariantMap checkCouponResult READ checkCouponResultMap NOTIFY checkCouponResultChanged)
    Q_PROPERTY(QString appliedCoupon READ appliedCoupon NOTIFY appliedCouponChanged)
    Q_PROPERTY(QVariantMap selectedPaymentSystem READ selectedPaymentSystemMap NOTIFY selectedPaymentSystemChanged)
    Q_PROPERTY(QVariantMap selectedPaymentOption READ selectedPaymentOptionMap NOTIFY selectedPaymentOptionChanged)
    Q_PROPERTY(RecordListModel* paymentOptionsList READ paymentOptionsList CONSTANT)
    Q_PROPERTY(QString paymentOptionSearchText READ paymentOptionSearchText NOTIFY paymentOptionSearchTextChanged)
    Q_PROPERTY(bool isSearchingPaymentOptions READ isSearchingPaymentOptions NOTIFY isSearchingPaymentOptionsChanged)
    Q_PROPERTY(bool isLoadingRefill READ isLoadingRefill NOTIFY isLoadingRefillChanged)
    Q_PROPERTY(bool isCheckingPayment READ isCheckingPayment NOTIFY isCheckingPaymentChanged)
    // -1 for none, else the invoice state's number (0 unknown, 1 pending, 2 paid, 3 closed).
    Q_PROPERTY(int statePayment READ statePaymentNumber NOTIFY statePaymentChanged)
    Q_PROPERTY(double fewBalanceAmount READ fewBalanceAmount NOTIFY fewBalanceAmountChanged)
    Q_PROPERTY(bool isBuyingPlan READ isBuyingPlan NOTIFY isBuyingPlanChanged)
    Q_PROPERTY(QVariantMap vipPlan READ vipPlanMap NOTIFY vipPlanChanged)
    Q_PROPERTY(QVariantMap vipCountry READ vipCountryMap NOTIFY vipCountryChanged)

public:
    BillingStore(std::shared_ptr<BillingService> service, std::shared_ptr<MainService> mainService,
                 std::shared_ptr<UserService> userService, NavigationService& navigation, QObject* parent = nullptr);
    ~BillingStore() override;

    bool isInitBilling() const;
    bool isLoadingBilling() const;
    QVariantMap userBalance() const;
    double balanceAmount() const;
    QString balanceCurrency() const;
    RecordListModel* billingHistoryList() const;
    RecordListModel* paymentSystemList() const;
    RecordListModel* premiumPlansList() const;
    RecordListModel* vipPlansList() const;
    const QString& historySearchText() const { return m_historySearchText; }
    bool isSearchingHistory() const { return m_isSearchingHistory; }
    const QString& refillAmountText() const { return m_refillAmountText; }
    const QString& couponText() const { return m_couponText; }
    const CheckCouponModel& checkCouponResult() const { return m_checkCouponResult; }
    QVariantMap checkCouponResultMap() const { return record::toVariantMap(m_checkCouponResult); }
    const QString& appliedCoupon() const { return m_appliedCoupon; }
    const PaymentSystemModel& selectedPaymentSystem() const { return m_selectedPaymentSystem; }
    QVariantMap selectedPaymentSystemMap() const { return record::toVariantMap(m_selectedPaymentSystem); }
    const PaymentOptionModel& selectedPaymentOption() const { return m_selectedPaymentOption; }
    QVariantMap selectedPaymentOptionMap() const { return record::toVariantMap(m_selectedPaymentOption); }
    RecordListModel* paymentOptionsList() { return &m_paymentOptionsModel; }
    const QList<PaymentOptionModel>& paymentOptions() const { return m_paymentOptions; }
    const QString& paymentOptionSearchText() const { return m_paymentOptionSearchText; }
    bool isSearchingPaymentOptions() const { return m_isSearchingPaymentOptions; }
    bool isLoadingRefill() const { return m_isLoadingRefill; }
    bool isCheckingPayment() const { return m_isCheckingPayment; }
    std::optional<StateInvoicePayment> statePayment() const { return m_statePayment; }
    int statePaymentNumber() const { return m_statePayment ? int(*m_statePayment) : -1; }
    double fewBalanceAmount() const { return m_fewBalanceAmount; }
    bool isBuyingPlan() const { return m_isBuyingPlan; }
    const SubDurationModel& vipPlan() const { return m_vipPlan; }
    QVariantMap vipPlanMap() const { return record::toVariantMap(m_vipPlan); }
    const ServerCountryModel& vipCountry() const { return m_vipCountry; }
    QVariantMap vipCountryMap() const { return record::toVariantMap(m_vipCountry); }

    // The top-up body, entries in the backend's order. With an applicable coupon the amount is the discounted
    // text ("22.50"); otherwise a whole number for digits only, else the real value (0 for an empty text).
    static RecordJson topUpBody(const QString& amountText, const CheckCouponModel& coupon, const QString& systemName,
                                const QString& optionName);
    // Payment pages are opened only over https (and plain http in the develop flavour).
    static bool isPaymentUrlAllowed(const QUrl& url);

    Q_INVOKABLE void init();
    QCoro::Task<> initAsync();

    // The text fields' edits.
    Q_INVOKABLE void setHistorySearchText(const QString& text);
    Q_INVOKABLE void setRefillAmountText(const QString& text);
    // The amount field lost focus: an empty amount becomes "0".
    Q_INVOKABLE void refillAmountFocusLost();
    Q_INVOKABLE void setCouponText(const QString& text);
    Q_INVOKABLE void setPaymentOptionSearchText(const QString& text);

    // Called on every change of the search field; searches 1 s after the last change.
    Q_INVOKABLE void handleBillingHistorySearch(const QString& text);
    QCoro::Task<> handleBillingHistorySearchAsync(QString text);
    Q_INVOKABLE void handlePaymentsOptionSearch(const QString& text);
    QCoro::Task<> handlePaymentsOptionSearchAsync(QString text);

    // Starts a top-up; an amount other than 0 is fixed.
    Q_INVOKABLE void openReplenish(double amount = 0);
    // By row of paymentSystemList, resp. paymentOptionsList; a row outside the list chooses the empty one.
    Q_INVOKABLE void selectPaymentSystem(int row);
    void selectPaymentSystem(const PaymentSystemModel& system);
    Q_INVOKABLE void selectPaymentOption(int row);
    void selectPaymentOption(const PaymentOptionModel& option);
    Q_INVOKABLE void checkCoupon();
    QCoro::Task<> checkCouponAsync();
    Q_INVOKABLE void openSelectPaymentOptional();
    Q_INVOKABLE void updatePaymentsOptions(const QString& searchText = {});
    // Asks for a payment page and opens it in the browser; the invoice is checked when the payment view is left.
    Q_INVOKABLE void fetchPaymentUrl();
    QCoro::Task<> fetchPaymentUrlAsync();
    // -1 for none.
    Q_INVOKABLE void setStatePayment(int state);
    void setStatePayment(std::optional<StateInvoicePayment> state);
    Q_INVOKABLE void openMainBalanceScreen();
    QCoro::Task<> openMainBalanceScreenAsync();

    // By the plan's id in either plan list.
    Q_INVOKABLE void setNewPlan(qint64 planId, bool isVip = false);
    QCoro::Task<> setNewPlanAsync(SubDurationModel plan, bool isVip = false);
    Q_INVOKABLE void setIsFewBalance(double amount);
    Q_INVOKABLE void setVipPlan(qint64 planId);
    void setVipPlan(const SubDurationModel& plan);
    // The country as the catalogue's rows give it.
    Q_INVOKABLE void setVipCountry(const QVariantMap& country);
    void setVipCountry(const ServerCountryModel& country);
    Q_INVOKABLE void openSelectVipCountryScreen();

Q_SIGNALS:
    void isInitBillingChanged();
    void isLoadingBillingChanged();
    void userBalanceChanged();
    void historySearchTextChanged();
    void isSearchingHistoryChanged();
    void refillAmountTextChanged();
    void couponTextChanged();
    void checkCouponResultChanged();
    void appliedCouponChanged();
    void selectedPaymentSystemChanged();
    void selectedPaymentOptionChanged();
    void paymentOptionSearchTextChanged();
    void isSearchingPaymentOptionsChanged();
    void isLoadingRefillChanged();
    void isCheckingPaymentChanged();
    void statePaymentChanged();
    void fewBalanceAmountChanged();
    void isBuyingPlanChanged();
    void vipPlanChanged();
    void vipCountryChanged();

private:
    void clearRefillParameters();
    // The account changed: a top-up, a purchase or a search under way ends, and its answers are dropped.
    void forgetAccount();
    void clearOptionStep();
    void openPaymentUrl(const FundBalanceModel& details);
    QCoro::Task<> fetchPaymentStatus(QString uuid);
    void setLoadingRefill(bool value);
    std::optional<SubDurationModel> planById(qint64 id) const;

    std::shared_ptr<BillingService> m_service;
    std::shared_ptr<MainService> m_mainService;
    std::shared_ptr<UserService> m_userService;
    NavigationService& m_navigation;
    QString m_historySearchText;
    bool m_isSearchingHistory = false;
    bool m_isAmountFixed = false;
    QString m_refillAmountText = QStringLiteral("0");
    QString m_couponText;
    CheckCouponModel m_checkCouponResult;
    QString m_appliedCoupon;
    PaymentSystemModel m_selectedPaymentSystem;
    PaymentOptionModel m_selectedPaymentOption;
    QList<PaymentOptionModel> m_paymentOptions;
    RecordListModel m_paymentOptionsModel{RecordListModel::rolesOf<PaymentOptionModel>()};
    QString m_paymentOptionSearchText;
    bool m_isSearchingPaymentOptions = false;
    bool m_isLoadingRefill = false;
    bool m_isCheckingPayment = false;
    std::optional<StateInvoicePayment> m_statePayment = StateInvoicePayment::unknown;
    double m_fewBalanceAmount = 0;
    bool m_isBuyingPlan = false;
    SubDurationModel m_vipPlan;
    ServerCountryModel m_vipCountry;
    int m_lastBlock = -1;
    // Counts the top-ups left: an answer that arrives for an older one is dropped.
    quint64 m_topUpGeneration = 0;
    bool m_isOpeningMain = false;
};
