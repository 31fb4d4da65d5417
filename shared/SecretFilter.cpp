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
    const std::string quoted =
        nlohmann::json(secret.toStdString()).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    const QString inJson = QString::fromStdString(quoted.substr(1, quoted.size() - 2));
    const QString inUrl = QString::fromLatin1(QUrl::toPercentEncoding(secret));
    Registry& r = registry();
    const QMutexLocker lock(&r.mutex);
    for (const QString& form : {secret, inJson, inUrl})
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
