// Billing in the sandbox: the plan catalogue and payment systems, and each account's balance, invoices,
// top-ups with a payment page on loopback, discount coupons and plans bought with the balance.
#include "SandboxBilling.h"
#include "SandboxReplies.h"

#include "Crypto.h"
#include "SandboxServer.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QUuid>

#include <cmath>

namespace sandboxmoney {

std::optional<qint64> centsOf(const QJsonValue& value) {
    if (value.isString()) {
        static const QRegularExpression decimal(QStringLiteral("^([0-9]{1,10})(?:\\.([0-9]{1,2}))?$"));
        const auto match = decimal.match(value.toString());
        if (!match.hasMatch())
            return std::nullopt;
        return match.captured(1).toLongLong() * 100 + match.captured(2).leftJustified(2, QLatin1Char('0')).toLongLong();
    }
    if (!value.isDouble())
        return std::nullopt;
    const double hundredths = value.toDouble() * 100;
    if (!std::isfinite(hundredths) || hundredths < 0 || hundredths > 1e12)
        return std::nullopt;
    const double whole = std::round(hundredths);
    if (std::abs(hundredths - whole) > 1e-6) // a third decimal, not the binary form of a second one
        return std::nullopt;
    return static_cast<qint64>(whole);
}

double amountOf(qint64 cents) { return static_cast<double>(cents) / 100; }

} // namespace sandboxmoney

namespace {

using sandboxmoney::amountOf;
using sandboxmoney::centsOf;

const QString balanceResource = QStringLiteral("balance");
const QString invoiceResource = QStringLiteral("invoice");
const QString planResource = QStringLiteral("subscription");
const QString systemResource = QStringLiteral("payment_system");
const QString couponResource = QStringLiteral("promocode");
const QString payPagePrefix = QStringLiteral("/__sandbox/pay/");

// The invoice states of the backend.
enum InvoiceState { pending = 1, paid = 2, closed = 3 };

// The amounts of a balance, each kept in cents under its name followed by "_cents".
const char* const balanceAmounts[] = {"amount", "amount_hold", "ref_amount", "ref_amount_available", "ref_amount_hold"};

QString now() { return QDateTime::currentDateTimeUtc().toString(Qt::ISODate); }
QString cents(const char* amount) { return QLatin1String(amount) + QStringLiteral("_cents"); }

QList<QJsonObject> all(const SandboxDatabase& database, const QString& resource, const QJsonObject& where) {
    ListQuery query;
    query.where = where;
    query.maxResults = 200;
    QList<QJsonObject> documents;
    for (bool more = true; more; ++query.page) {
        const QJsonArray items = database.list(resource, query).value(QStringLiteral("_items")).toArray();
        for (const QJsonValue& item : items)
            documents << item.toObject();
        more = items.size() == query.maxResults;
    }
    return documents;
}

std::optional<QJsonObject> first(const SandboxDatabase& database, const QString& resource, const QJsonObject& where) {
    ListQuery query;
    query.where = where;
    query.maxResults = 1;
    const QJsonArray items = database.list(resource, query).value(QStringLiteral("_items")).toArray();
    return items.isEmpty() ? std::nullopt : std::optional(items.first().toObject());
}

// The account's balance, made empty in euros at its first use.
QJsonObject balanceOf(SandboxDatabase& database, qint64 accountId, const QJsonObject& seeded = {}) {
    if (const auto existing = first(database, balanceResource, {{QStringLiteral("user_id"), accountId}}))
        return *existing;
    QJsonObject balance{
        {QStringLiteral("user_id"), accountId},
        {QStringLiteral("currency"), seeded.value(QStringLiteral("currency")).toString(QStringLiteral("EUR"))},
        {QStringLiteral("own"), true}};
    for (const char* amount : balanceAmounts)
        balance.insert(cents(amount), centsOf(seeded.value(QLatin1String(amount))).value_or(0));
    for (const char* count : {"number_of_funding", "number_of_writeoffs", "number_of_withdrawals"})
        balance.insert(QLatin1String(count), seeded.value(QLatin1String(count)).toInteger());
    database.insert(balanceResource, balance);
    return *first(database, balanceResource, {{QStringLiteral("user_id"), accountId}});
}

QJsonObject balanceAnswer(const QJsonObject& balance) {
    QJsonObject answer;
    for (const char* key : {"_id", "_created", "_updated", "currency", "number_of_funding", "number_of_writeoffs",
                            "number_of_withdrawals", "user_id", "own"})
        answer.insert(QLatin1String(key), balance.value(QLatin1String(key)));
    for (const char* amount : balanceAmounts)
        answer.insert(QLatin1String(amount), amountOf(balance.value(cents(amount)).toInteger()));
    answer.insert(QStringLiteral("amount_available"), amountOf(balance.value(cents("amount")).toInteger() -
                                                               balance.value(cents("amount_hold")).toInteger()));
    return answer;
}

void changeBalance(SandboxDatabase& database, const QJsonObject& balance, qint64 centsChange, const char* counter) {
    database.update(balanceResource, balance.value(QStringLiteral("_id")).toInteger(),
                    {{cents("amount"), balance.value(cents("amount")).toInteger() + centsChange},
                     {QLatin1String(counter), balance.value(QLatin1String(counter)).toInteger() + 1}});
}

// A pending invoice with every field the client reads.
QJsonObject newInvoice(qint64 accountId, qint64 balanceId, qint64 price, const QString& currency) {
    return {{QStringLiteral("price"), amountOf(price)},
            {QStringLiteral("currency"), currency},
            {QStringLiteral("state"), pending},
            {QStringLiteral("pay_method"), 0},
            {QStringLiteral("pay_method_str"), QString()},
            {QStringLiteral("paid_date"), QString()},
            {QStringLiteral("external_id"),
             QStringLiteral("SBX-") + QString::fromLatin1(sandboxcrypto::randomBytes(6).toHex().toUpper())},
            {QStringLiteral("promocode"), QString()},
            {QStringLiteral("coupon_code"), QString()},
            {QStringLiteral("discount"), 0},
            {QStringLiteral("plan_id"), 0},
            {QStringLiteral("plan_type"), 0},
            {QStringLiteral("user_id"), accountId},
            {QStringLiteral("balance_id"), balanceId},
            {QStringLiteral("ip_of_create"), QString()},
            {QStringLiteral("ip_of_confirm"), QString()},
            {QStringLiteral("close_date"), QString()},
            {QStringLiteral("file_name"), QString()},
            {QStringLiteral("pay_link"), QString()},
            {QStringLiteral("uuid"), QUuid::createUuid().toString(QUuid::WithoutBraces)}};
}

std::optional<QJsonObject> coupon(const SandboxDatabase& database, const QString& code) {
    return first(database, couponResource, {{QStringLiteral("code"), code.trimmed().toUpper()}});
}

using sandbox_reply::error;
using sandbox_reply::ok;

SandboxServer::Reply htmlPage(int status, const QString& title, const QString& content) {
    const QString html = QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>%1</title></head>"
                                        "<body><h1>%1</h1>\n%2\n</body></html>\n")
                             .arg(title.toHtmlEscaped(), content);
    return {status, html.toUtf8(), "text/html; charset=utf-8"};
}

// A whole JSON number from 1.
std::optional<qint64> wholeNumber(const QJsonValue& value) {
    if (!value.isDouble() || value.toDouble() < 1 || value.toDouble() != double(value.toInteger()))
        return std::nullopt;
    return value.toInteger();
}

// The first language of an Accept-Language header as the backend's language id: 2 for Russian, else 1.
int languageId(const QByteArray& header) {
    const QString primary = QString::fromLatin1(header)
                                .section(QLatin1Char(','), 0, 0)
                                .section(QLatin1Char(';'), 0, 0)
                                .section(QLatin1Char('-'), 0, 0)
                                .trimmed()
                                .toLower();
    return primary == QLatin1String("ru") ? 2 : 1;
}

} // namespace

void seedBilling(SandboxDatabase& database, const QJsonObject& seed) {
    const QJsonObject billing = seed.value(QStringLiteral("billing")).toObject();
    // The catalogue replaces any older one: an older database's plans have no logos, which the client needs.
    if (billing.contains(QStringLiteral("subscriptions")))
        for (const QJsonObject& plan : all(database, planResource, {}))
            database.remove(planResource, plan.value(QStringLiteral("_id")).toInteger());
    const std::pair<const char*, QString> catalogues[] = {
        {"subscriptions", planResource}, {"payment_systems", systemResource}, {"promocodes", couponResource}};
    for (const auto& [section, resource] : catalogues)
        for (const QJsonValue& document : billing.value(QLatin1String(section)).toArray())
            database.insert(resource, document.toObject());
    // Accounts are named by e-mail, since their ids are only known here.
    for (const QJsonValue& value : billing.value(QStringLiteral("balances")).toArray()) {
        const QJsonObject seeded = value.toObject();
        if (const auto account = database.credentials(seeded.value(QStringLiteral("owner")).toString()))
            balanceOf(database, account->accountId, seeded);
    }
    for (const QJsonValue& value : billing.value(QStringLiteral("invoices")).toArray()) {
        QJsonObject seeded = value.toObject();
        const auto account = database.credentials(seeded.take(QStringLiteral("owner")).toString());
        if (!account)
            continue;
        const QJsonObject balance = balanceOf(database, account->accountId);
        QJsonObject invoice = newInvoice(account->accountId, balance.value(QStringLiteral("_id")).toInteger(),
                                         centsOf(seeded.take(QStringLiteral("price"))).value_or(0),
                                         balance.value(QStringLiteral("currency")).toString());
        for (auto it = seeded.begin(); it != seeded.end(); ++it)
            invoice.insert(it.key(), it.value());
        database.insert(invoiceResource, invoice);
    }
    database.setSetting(QStringLiteral("billing_seeded"), QStringLiteral("1"));
}

SandboxServer::Reply SandboxServer::plans(const Request& request) {
    ListQuery query;
    try {
        query = ListQuery::fromUrlQuery(request.query);
    } catch (const std::invalid_argument& invalid) {
        return error(400, QStringLiteral("Validation failed"),
                     {{QStringLiteral("query"), QString::fromUtf8(invalid.what())}});
    }
    const QJsonObject page = m_database.list(planResource, query);
    // The translation in the request's language first, the others after it in their order.
    const int wanted = languageId(request.acceptLanguage);
    QJsonArray items;
    for (const QJsonValue& value : page.value(QStringLiteral("_items")).toArray()) {
        QJsonObject plan = value.toObject();
        QJsonArray translations, rest;
        for (const QJsonValue& translation : plan.value(QStringLiteral("translations")).toArray())
            (translation.toObject().value(QStringLiteral("language_id")).toInt() == wanted ? translations : rest)
                .append(translation);
        for (const QJsonValue& translation : rest)
            translations.append(translation);
        plan.insert(QStringLiteral("translations"), translations);
        items.append(plan);
    }
    return ok({{QStringLiteral("data"), items}, {QStringLiteral("meta"), page.value(QStringLiteral("_meta"))}});
}

SandboxServer::Reply SandboxServer::paymentOptions(const Request& request) {
    const QString web = request.query.queryItemValue(QStringLiteral("is_web_payment"));
    QJsonArray systems;
    for (QJsonObject system : all(m_database, systemResource, {})) {
        if (!web.isEmpty() && system.value(QStringLiteral("is_web_payment")).toBool(true) != (web == u"true"))
            continue;
        for (const char* key : {"_id", "_created", "_updated"})
            system.remove(QLatin1String(key));
        systems.append(system);
    }
    // A bare list, as the backend answers it.
    return {200, QJsonDocument(systems).toJson(QJsonDocument::Compact)};
}

void SandboxServer::expireInvoices() {
    const QDateTime limit = QDateTime::currentDateTimeUtc().addSecs(-m_settings.invoiceLifetimeSeconds);
    for (const QJsonObject& invoice : all(m_database, invoiceResource, {{QStringLiteral("state"), pending}}))
        if (QDateTime::fromString(invoice.value(QStringLiteral("_created")).toString(), Qt::ISODate) < limit)
            m_database.update(invoiceResource, invoice.value(QStringLiteral("_id")).toInteger(),
                              {{QStringLiteral("state"), closed}, {QStringLiteral("close_date"), now()}});
}

SandboxServer::Reply SandboxServer::invoices(const Request& request, qint64 accountId) {
    expireInvoices();
    return ownList(request, invoiceResource, accountId);
}

SandboxServer::Reply SandboxServer::ownBalance(qint64 accountId) {
    return ok(balanceAnswer(balanceOf(m_database, accountId)));
}

SandboxServer::Reply SandboxServer::fundBalance(const Request& request, qint64 accountId) {
    const QJsonObject& body = request.body;
    const QJsonObject balance = balanceOf(m_database, accountId);
    QJsonObject issues;
    const auto price = centsOf(body.value(QStringLiteral("amount")));
    if (!price || *price == 0)
        issues.insert(QStringLiteral("amount"), QStringLiteral("a positive amount with at most two decimals"));
    const QString currency = balance.value(QStringLiteral("currency")).toString();
    if (body.value(QStringLiteral("currency")).toString() != currency)
        issues.insert(QStringLiteral("currency"), QStringLiteral("the balance's currency, %1").arg(currency));
    const QString systemName = body.value(QStringLiteral("pay_method")).toString();
    const QString optionName = body.value(QStringLiteral("payment_system")).toString();
    const QList<QJsonObject> systems = all(m_database, systemResource, {});
    qsizetype system = -1;
    for (qsizetype i = 0; i < systems.size() && system < 0; ++i)
        if (systems[i].value(QStringLiteral("name")).toString() == systemName && !systemName.isEmpty())
            system = i;
    bool hasOption = false;
    if (system >= 0)
        for (const QJsonValue& option : systems[system].value(QStringLiteral("options")).toArray())
            hasOption = hasOption || option.toObject().value(QStringLiteral("name")).toString() == optionName;
    if (system < 0)
        issues.insert(QStringLiteral("pay_method"), QStringLiteral("not a payment system"));
    else if (!hasOption)
        issues.insert(QStringLiteral("payment_system"), QStringLiteral("not an option of the payment system"));
    if (body.value(QStringLiteral("user_terms")) != true || body.value(QStringLiteral("privacy_policy")) != true)
        issues.insert(QStringLiteral("user_terms"),
                      QStringLiteral("the terms and the privacy policy must be accepted"));
    if (!issues.isEmpty())
        return error(422, QStringLiteral("Validation failed"), issues);

    QJsonObject invoice = newInvoice(accountId, balance.value(QStringLiteral("_id")).toInteger(), *price, currency);
    // A named coupon must be one that applies; the amount already has its discount.
    const QString couponCode = body.value(QStringLiteral("coupon_code")).toString();
    if (!couponCode.isEmpty()) {
        const auto applied = coupon(m_database, couponCode);
        if (!applied || !applied->value(QStringLiteral("active")).toBool())
            return error(422, QStringLiteral("error.invalid_coupon"));
        invoice.insert(QStringLiteral("coupon_code"), applied->value(QStringLiteral("code")));
        invoice.insert(QStringLiteral("discount"), applied->value(QStringLiteral("discount")));
    }
    QString root = m_settings.publicBaseUrl;
    if (root.endsWith(QLatin1String("/api")))
        root.chop(4);
    const QString uuid = invoice.value(QStringLiteral("uuid")).toString();
    const QString url = root + payPagePrefix + uuid;
    invoice.insert(QStringLiteral("pay_method"), system + 1);
    invoice.insert(QStringLiteral("pay_method_str"), systemName + QLatin1Char('|') + optionName);
    invoice.insert(QStringLiteral("ip_of_create"), request.peerAddress);
    invoice.insert(QStringLiteral("pay_link"), url);
    const qint64 id = m_database.insert(invoiceResource, invoice);
    return ok({{QStringLiteral("action"), QStringLiteral("redirect")},
               {QStringLiteral("invoice_id"), id},
               {QStringLiteral("invoice_uuid"), uuid},
               {QStringLiteral("external_id"), invoice.value(QStringLiteral("external_id"))},
               {QStringLiteral("payment_url"), url},
               {QStringLiteral("status"), QStringLiteral("pending")}});
}

SandboxServer::Reply SandboxServer::verifyCoupon(const Request& request) {
    const QJsonValue code = request.body.value(QStringLiteral("coupon"));
    if (!code.isString() || code.toString().trimmed().isEmpty())
        return error(422, QStringLiteral("Validation failed"),
                     {{QStringLiteral("coupon"), QStringLiteral("required")}});
    const auto found = coupon(m_database, code.toString());
    const auto refused = [](const char* reason) {
        return ok({{QStringLiteral("can_apply"), false},
                   {QStringLiteral("discount"), 0},
                   {QStringLiteral("reason"), QLatin1String(reason)}});
    };
    if (!found)
        return refused("error.coupon_not_found");
    if (!found->value(QStringLiteral("active")).toBool())
        return refused("error.coupon_expired");
    return ok({{QStringLiteral("can_apply"), true},
               {QStringLiteral("discount"), found->value(QStringLiteral("discount")).toInt()},
               {QStringLiteral("reason"), QString()}});
}

SandboxServer::Reply SandboxServer::useCredit(const Request& request, qint64 accountId) {
    // The balance and the plan are the token's account's, whatever else the body names.
    const auto type = wholeNumber(request.body.value(QStringLiteral("plan_type")));
    if (!type)
        return error(422, QStringLiteral("Validation failed"),
                     {{QStringLiteral("plan_type"), QStringLiteral("required, the type of a plan on sale")}});
    const auto plan =
        first(m_database, planResource, {{QStringLiteral("type"), *type}, {QStringLiteral("active"), true}});
    if (!plan)
        return error(404, QStringLiteral("error.plan_not_found"));
    const auto price = centsOf(plan->value(QStringLiteral("price")));
    if (!price)
        return error(500, QStringLiteral("the plan's price is not an amount"));
    const qint64 cost = *price * plan->value(QStringLiteral("duration")).toInteger();
    const QJsonObject balance = balanceOf(m_database, accountId);
    const qint64 available =
        balance.value(cents("amount")).toInteger() - balance.value(cents("amount_hold")).toInteger();
    if (available < cost)
        return error(422, QStringLiteral("error.insufficient_funds"));
    changeBalance(m_database, balance, -cost, "number_of_writeoffs");

    const qint64 duration = plan->value(QStringLiteral("duration")).toInteger();
    const QDateTime start = QDateTime::currentDateTimeUtc();
    const QJsonValue planType = plan->value(QStringLiteral("type_"));
    const qint64 planId = m_database.insert(
        QStringLiteral("plan"),
        {{QStringLiteral("type_"), planType},
         {QStringLiteral("state"), 1},
         {QStringLiteral("approved"), true},
         {QStringLiteral("locked"), false},
         {QStringLiteral("auto_renewal"), false},
         {QStringLiteral("start_date"), start.toString(Qt::ISODate)},
         {QStringLiteral("expire_date"),
          duration > 0 ? start.addMonths(int(duration)).toString(Qt::ISODate) : QString()},
         {QStringLiteral("invoice_id"), 0},
         {QStringLiteral("balance_id"), balance.value(QStringLiteral("_id"))},
         {QStringLiteral("user_id"), accountId},
         {QStringLiteral("number_of_vpn_connects"), plan->value(QStringLiteral("number_of_vpn_connects"))},
         {QStringLiteral("count_of_active_private_vpn"), 0}});
    QJsonObject account = *m_database.find(QStringLiteral("account"), accountId);
    account.insert(QStringLiteral("_active_plans"), QJsonArray{planId});
    account.insert(QStringLiteral("_last_plan"), planId);
    account.insert(QStringLiteral("plan_type"), planType);
    m_database.replace(QStringLiteral("account"), accountId, account);
    return ok({{QStringLiteral("_status"), QStringLiteral("OK")},
               {QStringLiteral("plan_type"), *type},
               {QStringLiteral("amount"), amountOf(available - cost)}});
}

SandboxServer::Reply SandboxServer::paymentPage(const Request& request) {
    if (!request.fromLoopback)
        return htmlPage(403, QStringLiteral("Forbidden"),
                        QStringLiteral("<p>The payment page answers on loopback only.</p>"));
    const QString uuid = request.path.mid(payPagePrefix.size()).section(QLatin1Char('/'), 0, 0);
    const QString action = request.path.mid(payPagePrefix.size()).section(QLatin1Char('/'), 1);
    expireInvoices();
    const auto invoice =
        uuid.isEmpty() ? std::nullopt : first(m_database, invoiceResource, {{QStringLiteral("uuid"), uuid}});
    if (!invoice)
        return htmlPage(404, QStringLiteral("No such invoice"), QStringLiteral("<p>There is no invoice here.</p>"));
    const qint64 id = invoice->value(QStringLiteral("_id")).toInteger();
    const int state = invoice->value(QStringLiteral("state")).toInt();
    const qint64 price = centsOf(invoice->value(QStringLiteral("price"))).value_or(0);
    const QString amount = QStringLiteral("%1 %2").arg(QString::number(amountOf(price), 'f', 2),
                                                       invoice->value(QStringLiteral("currency")).toString());
    const QString stateText = state == pending ? QStringLiteral("waiting for payment")
                              : state == paid  ? QStringLiteral("paid")
                                               : QStringLiteral("closed");
    const QString base = payPagePrefix + uuid;

    if (action.isEmpty() && request.method == "GET") {
        QString content = QStringLiteral("<p>Invoice %1: <strong>%2</strong>, %3.</p>")
                              .arg(invoice->value(QStringLiteral("external_id")).toString().toHtmlEscaped(),
                                   amount.toHtmlEscaped(), stateText);
        if (state == pending)
            content += QStringLiteral("\n<form method=\"post\" action=\"%1/pay\"><button type=\"submit\">Pay</button>"
                                      "</form>\n<form method=\"post\" action=\"%1/cancel\"><button "
                                      "type=\"submit\">Cancel</button></form>")
                           .arg(base.toHtmlEscaped());
        return htmlPage(200, QStringLiteral("Sandbox payment"), content);
    }
    if ((action == u"pay" || action == u"cancel") && request.method == "POST") {
        if (state != pending)
            return htmlPage(409, QStringLiteral("Nothing to do"),
                            QStringLiteral("<p>This invoice is already %1; nothing was changed.</p>").arg(stateText));
        if (action == u"cancel") {
            m_database.update(invoiceResource, id,
                              {{QStringLiteral("state"), closed}, {QStringLiteral("close_date"), now()}});
            return htmlPage(200, QStringLiteral("Payment cancelled"),
                            QStringLiteral("<p>Nothing was paid. You can return to the application.</p>"));
        }
        m_database.update(invoiceResource, id,
                          {{QStringLiteral("state"), paid},
                           {QStringLiteral("paid_date"), now()},
                           {QStringLiteral("ip_of_confirm"), request.peerAddress}});
        const qint64 owner = invoice->value(QStringLiteral("user_id")).toInteger();
        changeBalance(m_database, balanceOf(m_database, owner), price, "number_of_funding");
        return htmlPage(200, QStringLiteral("Payment received"),
                        QStringLiteral("<p>%1 was added to the balance. You can return to the application.</p>")
                            .arg(amount.toHtmlEscaped()));
    }
    return htmlPage(405, QStringLiteral("Not allowed"), QStringLiteral("<p>Open the page, then Pay or Cancel.</p>"));
}
