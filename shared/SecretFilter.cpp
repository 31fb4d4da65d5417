#include "SecretFilter.h"

#include <QList>
#include <QMutex>
#include <QUrl>

#include <nlohmann/json.hpp>

#include <algorithm>

namespace secrets {

namespace {

constexpr qsizetype minimumLength = 4;

struct Registry {
    QMutex mutex;         // Qt's message handler may be called from any thread
    QList<QString> texts; // longest first, so a secret that contains another is masked whole
};

Registry& registry() {
    static Registry* instance = new Registry; // for the life of the process, also for late messages
    return *instance;
}

QtMessageHandler g_next = nullptr;

void filterMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (g_next)
        g_next(type, context, redact(message));
}

void insert(QList<QString>& texts, const QString& text) {
    if (text.size() < minimumLength || texts.contains(text))
        return;
    const auto position =
        std::find_if(texts.begin(), texts.end(), [&](const QString& other) { return other.size() < text.size(); });
    texts.insert(position, text);
}

} // namespace

void add(const QString& secret) {
    if (secret.size() < minimumLength)
        return;
    const auto inJson = [&](bool asciiOnly) {
        const std::string quoted =
            nlohmann::json(secret.toStdString()).dump(-1, ' ', asciiOnly, nlohmann::json::error_handler_t::replace);
        return QString::fromStdString(quoted.substr(1, quoted.size() - 2));
    };
    const QString inUrl = QString::fromLatin1(QUrl::toPercentEncoding(secret));
    QString inForm = QString::fromLatin1(QUrl::toPercentEncoding(secret, " "));
    inForm.replace(QLatin1Char(' '), QLatin1Char('+'));
    Registry& r = registry();
    const QMutexLocker lock(&r.mutex);
    QString inLowerUrl = inUrl; // the same escapes with lower-case hex digits
    for (qsizetype i = inLowerUrl.indexOf(QLatin1Char('%')); i >= 0 && i + 2 < inLowerUrl.size();
         i = inLowerUrl.indexOf(QLatin1Char('%'), i + 3))
        inLowerUrl.replace(i + 1, 2, inLowerUrl.mid(i + 1, 2).toLower());
    for (const QString& form : {secret, inJson(false), inJson(true), inUrl, inLowerUrl, inForm})
        insert(r.texts, form);
}

QString redact(QString text) {
    Registry& r = registry();
    const QMutexLocker lock(&r.mutex);
    for (const QString& secret : std::as_const(r.texts))
        text.replace(secret, mask);
    return text;
}

void installMessageFilter() {
    const QtMessageHandler previous = qInstallMessageHandler(filterMessage);
    if (previous != filterMessage)
        g_next = previous;
}

} // namespace secrets
