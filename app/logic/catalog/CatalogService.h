#pragma once

#include "AppUseCases.h"
#include "FaqModel.h"
#include "ObservableObject.h"
#include "RecordListModel.h"
#include "ServerCountryModel.h"

#include <QCoroTask>

#include <memory>

class LocaleService;

// The catalogue the backend publishes: the countries with VPN servers, the FAQ (paged) and the user agreement.
// The two lists are also list models for QML, with the texts of the interface language as extra roles.
class CatalogService : public ObservableObject {
    Q_OBJECT
    Q_PROPERTY(RecordListModel* vpnCountries READ vpnCountriesModel CONSTANT)
    Q_PROPERTY(RecordListModel* faqList READ faqListModel CONSTANT)
    Q_PROPERTY(bool isLoadingFAQList READ isLoadingFAQList NOTIFY isLoadingFAQListChanged)
    Q_PROPERTY(bool isMoreLoadingFAQList READ isMoreLoadingFAQList NOTIFY isMoreLoadingFAQListChanged)
    Q_PROPERTY(QString agreementData READ agreementData NOTIFY agreementDataChanged)
    Q_PROPERTY(bool isLoadingAgreementData READ isLoadingAgreementData NOTIFY isLoadingAgreementDataChanged)

public:
    static constexpr qint64 faqPageSize = 25;
    // Every country that has VPN servers, by name.
    static QueryParameters countriesQuery();
    // The entry under the language key (in any letter case), else the plain text.
    static QString localized(const QMap<QString, QString>& translations, const QString& language, const QString& plain);

    // Without a language service the lists show the plain texts.
    CatalogService(std::shared_ptr<AppUseCases> useCases, std::shared_ptr<LocaleService> locale,
                   QObject* parent = nullptr);

    const QList<ServerCountryModel>& vpnCountries() const { return m_vpnCountries; }
    const QList<FaqModel>& faqList() const { return m_faqList; }
    RecordListModel* vpnCountriesModel() { return &m_vpnCountriesModel; }
    RecordListModel* faqListModel() { return &m_faqListModel; }
    bool isLoadingFAQList() const { return m_isLoadingFAQList; }
    bool isMoreLoadingFAQList() const { return m_isMoreLoadingFAQList; }
    const QString& agreementData() const { return m_agreementData; }
    bool isLoadingAgreementData() const { return m_isLoadingAgreementData; }
    // The FAQ page the next fetch asks for.
    qint64 faqPage() const { return m_faqPage; }

    // The agreement, then the next FAQ page, then the countries, each after the one before.
    QCoro::Task<> init();
    QCoro::Task<> fetchVpnCountries(QueryParameters query);
    // The next page, appended. Nothing is asked while a page is on its way or once the last page has come: a page
    // shorter than the page size, or the backend's total reached.
    QCoro::Task<> fetchFAQList();
    // The agreement's HTML, made safe for Qt's rich text once here.
    QCoro::Task<> fetchAgreementText();

Q_SIGNALS:
    void vpnCountriesChanged();
    void faqListChanged();
    void isLoadingFAQListChanged();
    void isMoreLoadingFAQListChanged();
    void agreementDataChanged();
    void isLoadingAgreementDataChanged();

private:
    QString language() const;
    void showCountries();
    void showFaq();

    std::shared_ptr<AppUseCases> m_useCases;
    std::shared_ptr<LocaleService> m_locale;
    QList<ServerCountryModel> m_vpnCountries;
    QList<FaqModel> m_faqList;
    bool m_isLoadingFAQList = true;
    bool m_isMoreLoadingFAQList = true;
    qint64 m_faqPage = 1;
    bool m_faqPageOnItsWay = false;
    QString m_agreementData;
    bool m_isLoadingAgreementData = false;
    int m_agreementLoads = 0;
    RecordListModel m_vpnCountriesModel;
    RecordListModel m_faqListModel;
};
