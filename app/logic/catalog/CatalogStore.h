#pragma once

#include "RecordListModel.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <memory>

class CatalogService;

// The catalogue as screens see it: a view over CatalogService, so every instance shows the same state.
class CatalogStore : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString agreementData READ agreementData NOTIFY agreementDataChanged)
    Q_PROPERTY(bool isLoadingAgreementData READ isLoadingAgreementData NOTIFY isLoadingAgreementDataChanged)
    Q_PROPERTY(bool isLoadingFAQList READ isLoadingFAQList NOTIFY isLoadingFAQListChanged)
    Q_PROPERTY(bool isMoreLoadingFAQList READ isMoreLoadingFAQList NOTIFY isMoreLoadingFAQListChanged)
    Q_PROPERTY(RecordListModel* faqList READ faqList CONSTANT)
    Q_PROPERTY(RecordListModel* vpnCountries READ vpnCountries CONSTANT)

public:
    // Over the registry's CatalogService.
    explicit CatalogStore(QObject* parent = nullptr);
    explicit CatalogStore(std::shared_ptr<CatalogService> service, QObject* parent = nullptr);

    // Safe for rich text: see sanitizeRichText.
    QString agreementData() const;
    bool isLoadingAgreementData() const;
    bool isLoadingFAQList() const;
    bool isMoreLoadingFAQList() const;
    // Rows with the record's fields and "localizedQuestion" / "localizedAnswer" in the interface language.
    RecordListModel* faqList() const;
    // Rows with the record's fields and "localizedName" in the interface language.
    RecordListModel* vpnCountries() const;

    // The next FAQ page; nothing once the last one has come.
    Q_INVOKABLE void fetchFAQList();
    Q_INVOKABLE void fetchAgreementText();
    QString toString() const;

Q_SIGNALS:
    void agreementDataChanged();
    void isLoadingAgreementDataChanged();
    void isLoadingFAQListChanged();
    void isMoreLoadingFAQListChanged();

private:
    std::shared_ptr<CatalogService> m_service;
};
