/*
 * Loads countries, FAQ pages and the agreement through use cases, and keeps the last good result
 * of each. A load stores its result with assign, naming the matching changed signal; for the two
 * lists that signal makes showCountries or showFaq derive the QML rows from the stored records. A
 * language change derives them again without a fetch. The loads are coroutines the service may not
 * outlive, so each holds a QPointer to it and checks that after every wait before touching a
 * member.
 */
#include "CatalogService.h"

#include "LocaleService.h"
#include "RichTextSanitizer.h"

#include <QPointer>
#include <QSet>

CatalogService::CatalogService(std::shared_ptr<AppUseCases> useCases, std::shared_ptr<LocaleService> locale,
                               QObject* parent)
    : ObservableObject(parent)
    , m_useCases(std::move(useCases))
    , m_locale(std::move(locale))
    , m_vpnCountriesModel(RecordListModel::rolesOf<ServerCountryModel>({QStringLiteral("localizedName")}))
    , m_faqListModel(RecordListModel::rolesOf<FaqModel>(
          {QStringLiteral("localizedQuestion"), QStringLiteral("localizedAnswer")})) {
    // The rows follow the signals, so code that changes a list needs only to announce it and never
    // sets rows itself.
    connect(this, &CatalogService::vpnCountriesChanged, this, &CatalogService::showCountries);
    connect(this, &CatalogService::faqListChanged, this, &CatalogService::showFaq);
    if (m_locale)
        connect(m_locale.get(), &LocaleService::selectLocalizationChanged, this, [this] {
            showCountries();
            showFaq();
        });
}

QueryParameters CatalogService::countriesQuery() {
    return {{QStringLiteral("where"), QStringLiteral(R"({"with_vpn":true})")},
            {QStringLiteral("sort"), QStringLiteral("name")},
            {QStringLiteral("max_results"), QStringLiteral("20000")}};
}

QString CatalogService::localized(const QMap<QString, QString>& translations, const QString& language,
                                  const QString& plain) {
    auto it = translations.constFind(language);
    // The maps are keyed "EN" and "RU"; a code stored in another letter case ("ru") still finds its entry.
    if (it == translations.cend())
        it = translations.constFind(language.toUpper());
    // An entry that exists but is empty still wins over the plain text.
    return it == translations.cend() ? plain : *it;
}

QString CatalogService::language() const { return m_locale ? m_locale->selectLocalization() : QString(); }

QCoro::Task<> CatalogService::init() {
    QPointer<CatalogService> self(this);
    co_await fetchAgreementText();
    // The service may have been deleted during the wait; going on would call a method on a dead
    // object. A failed load does not stop the sequence.
    if (!self)
        co_return;
    co_await fetchFAQList();
    if (!self)
        co_return;
    co_await fetchVpnCountries(countriesQuery());
}

QCoro::Task<> CatalogService::fetchVpnCountries(QueryParameters query) {
    QPointer<CatalogService> self(this);
    // Copied into the coroutine's frame before the wait, so the running call does not depend on
    // the service's members.
    const auto useCase = m_useCases->fetchVpnCountriesUseCase;
    const auto page = co_await useCase->execute(std::move(query));
    // On failure the countries loaded earlier stay in place.
    if (!self || !page.isSuccess())
        co_return;
    Action action(*this);
    assign(m_vpnCountries, page.value().items, &CatalogService::vpnCountriesChanged);
}

QCoro::Task<> CatalogService::fetchFAQList() {
    // m_isLoadingFAQList cannot serve as this guard: it is true from construction, so the first
    // fetch would be turned away.
    if (m_faqPageOnItsWay || !m_isMoreLoadingFAQList)
        co_return;
    m_faqPageOnItsWay = true;
    {
        // The block ends this Action before the co_await; otherwise it would stay open for the
        // whole wait.
        Action action(*this);
        assign(m_isLoadingFAQList, true, &CatalogService::isLoadingFAQListChanged);
    }
    QPointer<CatalogService> self(this);
    const qint64 asked = m_faqPage;
    const QueryParameters query{{QStringLiteral("page"), QString::number(asked)},
                                {QStringLiteral("max_results"), QString::number(faqPageSize)}};
    const auto useCase = m_useCases->fetchFaqListUseCase;
    const auto page = co_await useCase->execute(query);
    if (!self)
        co_return;
    Action action(*this);
    if (page.isSuccess()) {
        // Page 1 starts a new list, later pages extend a copy of the present one, and the member
        // changes only once the copy is complete.
        QList<FaqModel> list = asked == 1 ? QList<FaqModel>() : m_faqList;
        QSet<qint64> known;
        for (const FaqModel& entry : list)
            known.insert(entry.id);
        // An entry the backend shifted onto the next page while we read is not shown twice.
        for (const FaqModel& entry : page.value().items)
            if (entry.id == 0 || !known.contains(entry.id)) {
                // Recording ids while appending also drops a repeat within the same page. Entries
                // with id 0 are kept however many there are, since 0 cannot tell them apart.
                known.insert(entry.id);
                list << entry;
            }
        // Moves on only after a success, so the call after a failed one asks for the same page
        // again.
        m_faqPage = asked + 1;
        const qint64 total = page.value().total;
        // The first test counts the entries received, before duplicates were dropped. With a total
        // of 50, page 1 leaves 25 of 50 and loading goes on; page 2 is full too, but 50 of 50 ends
        // it without asking for an empty third page. A total of 0 leaves the decision to the page
        // size alone.
        if (page.value().items.size() < faqPageSize || (total > 0 && list.size() >= total))
            assign(m_isMoreLoadingFAQList, false, &CatalogService::isMoreLoadingFAQListChanged);
        assign(m_faqList, list, &CatalogService::faqListChanged);
    }
    // Reached after success and failure alike; skipping it on failure would block later fetches
    // for good.
    assign(m_isLoadingFAQList, false, &CatalogService::isLoadingFAQListChanged);
    m_faqPageOnItsWay = false;
}

QCoro::Task<> CatalogService::fetchAgreementText() {
    // Overlapping loads are allowed here, unlike for the FAQ. Each adds one and takes it off on
    // return, even after a failure: of two loads, the first to return leaves 1, so the flag stays
    // true.
    ++m_agreementLoads;
    {
        Action action(*this);
        assign(m_isLoadingAgreementData, true, &CatalogService::isLoadingAgreementDataChanged);
    }
    QPointer<CatalogService> self(this);
    const auto useCase = m_useCases->fetchAgreementTextUseCase;
    const auto text = co_await useCase->execute();
    if (!self)
        co_return;
    Action action(*this);
    if (text.isSuccess())
        assign(m_agreementData, sanitizeRichText(text.value()), &CatalogService::agreementDataChanged);
    // Loading until the last of overlapping loads (a start-up load and a reload) is back.
    assign(m_isLoadingAgreementData, --m_agreementLoads > 0, &CatalogService::isLoadingAgreementDataChanged);
}

void CatalogService::showCountries() {
    const QString key = language();
    // Holds key by reference, so it must not be used after this function returns.
    const std::function<void(const ServerCountryModel&, QVariantMap&)> extra = [&key](const auto& country,
                                                                                      QVariantMap& row) {
        row.insert(QStringLiteral("localizedName"), localized(country.names, key, country.name));
    };
    m_vpnCountriesModel.setRows(RecordListModel::toRows(m_vpnCountries, extra));
}

void CatalogService::showFaq() {
    const QString key = language();
    const std::function<void(const FaqModel&, QVariantMap&)> extra = [&key](const FaqModel& entry, QVariantMap& row) {
        row.insert(QStringLiteral("localizedQuestion"), localized(entry.questionTranslations, key, entry.question));
        row.insert(QStringLiteral("localizedAnswer"), localized(entry.answerTranslations, key, entry.answer));
    };
    const auto rows = RecordListModel::toRows(m_faqList, extra);
    // With 25 rows shown and 50 derived, the last 25 are appended if the first 25 are equal. An
    // edited earlier entry breaks that equality, and an unchanged number of rows, as after a
    // language change, fails the size test; both replace everything.
    const qsizetype shown = m_faqListModel.count();
    // A next page only adds rows, so views keep the ones they have.
    if (shown > 0 && rows.size() > shown && rows.mid(0, shown) == m_faqListModel.rows())
        m_faqListModel.appendRows(rows.mid(shown));
    else
        m_faqListModel.setRows(rows);
}
