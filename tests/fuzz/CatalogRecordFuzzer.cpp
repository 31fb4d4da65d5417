// libFuzzer target: any bytes as the backend's country, FAQ and agreement answers, and as the agreement's HTML.
// A record either reads or fails with what the client turns into invalidResponse; a record read writes back to
// JSON that reads as the same record, and its model keeps the fallbacks the screens rely on. The HTML made safe
// has no script, style sheet or remote picture left, links only to the web or mail, and stays as it is when
// made safe again.
#include "AgreementData.h"
#include "CatalogApiService.h"
#include "CountryData.h"
#include "Envelopes.h"
#include "FaqData.h"
#include "HttpExceptionMapper.h"
#include "RichTextSanitizer.h"

#include "FuzzCheck.h"
#include "OutsideJson.h"

#include <QRegularExpression>

#include <cstddef>
#include <cstdint>

namespace {

template <class T> T readRecord(const Json& json) {
    T value = record::fromJson<T>(json);
    fuzzCheck(record::fromJson<T>(record::toJson(value)) == value);
    (void)record::toString(value);
    return value;
}

template <class Body> void decode(Body&& body) {
    try {
        body();
    } catch (...) {
        fuzzCheck(HttpExceptionMapper::map(std::current_exception()).kind() == RemoteExceptionKind::invalidResponse);
    }
}

void checkTranslations(const QMap<QString, QString>& translations, const QString& plain, const QString& en,
                       const QString& ru) {
    fuzzCheck(translations.size() == 2);
    fuzzCheck(translations.value(QStringLiteral("EN")) == (en.isEmpty() ? plain : en));
    fuzzCheck(translations.value(QStringLiteral("RU")) == (ru.isEmpty() ? plain : ru));
}

void checkCountry(const CountryData& data) {
    const ServerCountryModel model = CountryDataMapper::toModel(data);
    checkTranslations(model.names, data.name, data.nameEN, data.nameRU);
    fuzzCheck(model.flagPathIcon == data.isoName && model.id == data.id);
}

void checkFaq(const FaqData& data) {
    const FaqModel model = FaqDataMapper::toModel(data);
    checkTranslations(model.questionTranslations, data.question, data.questionEN, data.questionRU);
    checkTranslations(model.answerTranslations, data.answer, data.answerEN, data.answerRU);
}

void checkAgreement(const AgreementData& data) {
    const AgreementModel model = AgreementDataMapper::toModel(data);
    fuzzCheck(model.translations.size() == data.translations.size());
    for (qsizetype i = 0; i < model.translations.size(); ++i)
        fuzzCheck(model.translations[i].text == data.translations[i].text &&
                  model.translations[i].logo == data.translations[i].logo);
}

void checkSafe(const QString& html) {
    const QString safe = sanitizeRichText(html);
    // Every "<" left starts a tag written anew, whose values hold no "<" or ">": text has its "<" escaped.
    static const QRegularExpression tagPattern(QStringLiteral("<(/?)([^\\s/>]*)([^>]*)>"));
    static const QRegularExpression attributePattern(QStringLiteral("\\s([a-z]+)=\"([^\"]*)\""));
    qsizetype tags = 0;
    for (auto found = tagPattern.globalMatch(safe); found.hasNext(); ++tags) {
        const auto tag = found.next();
        const QString name = tag.captured(2);
        fuzzCheck(!name.isEmpty() && name == name.toLower());
        for (const char* dropped : {"script", "style", "link", "iframe", "object", "meta"})
            fuzzCheck(name != QLatin1String(dropped));
        bool hasSource = false;
        for (auto attributes = attributePattern.globalMatch(tag.captured(3)); attributes.hasNext();) {
            const auto attribute = attributes.next();
            const QString value = attribute.captured(2).trimmed().toLower();
            if (attribute.captured(1) == QLatin1String("href"))
                fuzzCheck(value.startsWith(QStringLiteral("http://")) || value.startsWith(QStringLiteral("https://")) ||
                          value.startsWith(QStringLiteral("mailto:")));
            if (attribute.captured(1) == QLatin1String("src")) {
                fuzzCheck(name == QLatin1String("img") && value.startsWith(QStringLiteral("data:")));
                hasSource = true;
            }
        }
        fuzzCheck(name != QLatin1String("img") || !tag.captured(1).isEmpty() || hasSource);
    }
    fuzzCheck(safe.count(QLatin1Char('<')) == tags);
    fuzzCheck(sanitizeRichText(safe) == safe);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    silenceQtMessages();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    checkSafe(QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));

    const Json body = outsidejson::parse<Json>(std::string_view(reinterpret_cast<const char*>(data), size));
    if (body.is_discarded())
        return 0;
    const Decoder<CountryData> country = &readRecord<CountryData>;
    const Decoder<FaqData> faq = &readRecord<FaqData>;
    // The list answers, as the client reads them.
    decode([&] {
        const auto parts = envelope::decodeListEnvelope(body, "_items", "_meta", country);
        for (const CountryData& item : parts.items.value_or(QList<CountryData>()))
            checkCountry(item);
    });
    decode([&] {
        const auto parts = envelope::decodeListEnvelope(body, "_items", "_meta", faq);
        for (const FaqData& item : parts.items.value_or(QList<FaqData>()))
            checkFaq(item);
    });
    // The agreement answer, and each record alone.
    decode([&] {
        const AgreementData agreement = CatalogApiService::decodeAgreement(envelope::requireObject(body, "response"));
        fuzzCheck(record::fromJson<AgreementData>(record::toJson(agreement)) == agreement);
        checkAgreement(agreement);
        for (const auto& translation : agreement.translations)
            checkSafe(translation.text);
    });
    decode([&] { checkCountry(readRecord<CountryData>(body)); });
    decode([&] { checkFaq(readRecord<FaqData>(body)); });
    decode([&] { checkAgreement(readRecord<AgreementData>(body)); });
    return 0;
}
