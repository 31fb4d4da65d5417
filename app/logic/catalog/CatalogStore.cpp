/*
 * Hands the state of a shared CatalogService to QML and passes QML's requests on to it. The
 * getters read through to the service on each call and the service's signals are relayed, so there
 * is no copy here that could fall out of date. Fetches are started without waiting; their outcome
 * arrives through those signals. Without a service the getters return fixed defaults and the
 * fetches do nothing.
 */
#include "CatalogStore.h"

#include "CatalogService.h"
#include "Launch.h"
#include "ServiceLocator.h"

#include <QStringList>

// The lookup may yield null, which the other constructor handles.
CatalogStore::CatalogStore(QObject* parent)
    : CatalogStore(ServiceLocator::instance().find<CatalogService>(), parent) {}

CatalogStore::CatalogStore(std::shared_ptr<CatalogService> service, QObject* parent)
    : QObject(parent)
    , m_service(std::move(service)) {
    if (!m_service) {
        // Created by QML where no service is registered (a test, a preview): it shows the defaults.
        qWarning("CatalogStore: no CatalogService is registered; showing an empty catalogue");
        // Leaves m_service null and nothing connected, which is why every member below tests the
        // pointer first.
        return;
    }
    // The signals carry no value: a binding that gets one reads the getter again. The two lists
    // need no relay, as their model objects stay the same and the rows change inside them.
    connect(m_service.get(), &CatalogService::agreementDataChanged, this, &CatalogStore::agreementDataChanged);
    connect(m_service.get(), &CatalogService::isLoadingAgreementDataChanged, this,
            &CatalogStore::isLoadingAgreementDataChanged);
    connect(m_service.get(), &CatalogService::isLoadingFAQListChanged, this, &CatalogStore::isLoadingFAQListChanged);
    connect(m_service.get(), &CatalogService::isMoreLoadingFAQListChanged, this,
            &CatalogStore::isMoreLoadingFAQListChanged);
}

QString CatalogStore::agreementData() const { return m_service ? m_service->agreementData() : QString(); }
bool CatalogStore::isLoadingAgreementData() const { return m_service && m_service->isLoadingAgreementData(); }
bool CatalogStore::isLoadingFAQList() const { return m_service && m_service->isLoadingFAQList(); }
// True without a service, the value a new service starts with. isLoadingFAQList is false in that
// case, although a new service starts with true, so a screen without a service does not look busy.
bool CatalogStore::isMoreLoadingFAQList() const { return !m_service || m_service->isMoreLoadingFAQList(); }
// Points to a member of the service, which this store's shared pointer keeps alive; do not hold it
// longer than the store.
RecordListModel* CatalogStore::faqList() const { return m_service ? m_service->faqListModel() : nullptr; }
RecordListModel* CatalogStore::vpnCountries() const { return m_service ? m_service->vpnCountriesModel() : nullptr; }

void CatalogStore::fetchFAQList() {
    // The fetch returns a coroutine task, which launch takes over so that this call can return
    // nothing to QML.
    if (m_service)
        launch(m_service->fetchFAQList());
}

void CatalogStore::fetchAgreementText() {
    if (m_service)
        launch(m_service->fetchAgreementText());
}

QString CatalogStore::toString() const {
    // Generic, so it serves both record types; no records give "[]".
    const auto list = [](const auto& records) {
        QStringList texts;
        for (const auto& item : records)
            texts << record::toString(item);
        return QLatin1Char('[') + texts.join(QStringLiteral(", ")) + QLatin1Char(']');
    };
    const auto flag = [](bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); };
    // A single arg call, so a "%2" inside the agreement text is not taken for a place to fill.
    return QStringLiteral("agreementData: %1,\nisLoadingAgreementData: %2,\nisLoadingFAQList: %3,\n"
                          "isMoreLoadingFAQList: %4,\nfaqList: %5,\nvpnCountries: %6")
        .arg(agreementData(), flag(isLoadingAgreementData()), flag(isLoadingFAQList()), flag(isMoreLoadingFAQList()),
             m_service ? list(m_service->faqList()) : QStringLiteral("[]"),
             m_service ? list(m_service->vpnCountries()) : QStringLiteral("[]"));
}
