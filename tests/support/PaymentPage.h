#pragma once
// The sandbox's payment page, used as a browser uses it.
#include "AsyncTest.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QUrl>

// Opens the page and presses one of its buttons ("Pay", "Cancel"); the status of the answer, or 0 when the page
// has no such button.
inline int pressOnPaymentPage(const QUrl& paymentUrl, const QString& button) {
    QNetworkAccessManager browser;
    QNetworkReply* page = browser.get(QNetworkRequest(paymentUrl));
    waitUntil([&] { return page->isFinished(); });
    const QString html = QString::fromUtf8(page->readAll());
    page->deleteLater();
    const QRegularExpression form(
        QStringLiteral(R"re(<form method="post" action="([^"]+)"><button type="submit">%1</button>)re").arg(button));
    const QString action = form.match(html).captured(1);
    if (action.isEmpty())
        return 0;
    QNetworkRequest request(paymentUrl.resolved(QUrl(action)));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded"));
    QNetworkReply* pressed = browser.post(request, QByteArray());
    waitUntil([&] { return pressed->isFinished(); });
    pressed->deleteLater();
    return pressed->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}
