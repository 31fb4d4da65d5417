#include "SandboxDatabase.h"

#include "Crypto.h"
#include "SandboxBilling.h"
#include "SandboxSupport.h"

#include <QDateTime>
#include <QFile>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

#include <sqlite3.h>

#include <stdexcept>

namespace {

QString now() { return QDateTime::currentDateTimeUtc().toString(Qt::ISODate); }

void exec(QSqlQuery& query) {
    if (!query.exec())
        throw std::runtime_error(("database: " + query.lastError().text() + " in " + query.lastQuery()).toStdString());
}

// Field names never become SQL: they reach SQLite as a bound JSON path.
QString jsonPath(const QString& field) {
    QString escaped = field;
    escaped.replace(QLatin1Char('"'), QStringLiteral("\\\""));
    return QStringLiteral("$.\"%1\"").arg(escaped);
}

// The pattern of ilike("…"): inside the quotes a backslash makes the next character literal (a quote, a
// backslash, % or _), as in PostgreSQL; an unescaped quote or a lone backslash at the end is no pattern.
std::optional<QString> likePattern(const QString& condition) {
    static const QRegularExpression ilike(QStringLiteral("^ilike\\(\"(.*)\"\\)$"),
                                          QRegularExpression::DotMatchesEverythingOption);
    const auto match = ilike.match(condition);
    if (!match.hasMatch())
        return std::nullopt;
    const QString pattern = match.captured(1);
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == QLatin1Char('\\')) {
            if (++i == pattern.size())
                return std::nullopt;
        } else if (pattern[i] == QLatin1Char('"')) {
            return std::nullopt;
        }
    }
    return pattern;
}

// The columns behind the three fields every document has; anything else is inside the document.
QString fieldExpression(const QString& field, QVariantList& bindings) {
    if (field == QLatin1String("_id"))
        return QStringLiteral("id");
    if (field == QLatin1String("_created"))
        return QStringLiteral("created");
    if (field == QLatin1String("_updated"))
        return QStringLiteral("updated");
    bindings << jsonPath(field);
    return QStringLiteral("json_extract(doc, ?)");
}

QVariant sqlValue(const QJsonValue& value) {
    if (value.isBool())
        return value.toBool() ? 1 : 0; // json_extract gives 1 and 0 for true and false
    return value.toVariant();
}

QJsonObject documentOf(const QSqlQuery& row) {
    QJsonObject document = QJsonDocument::fromJson(row.value(3).toByteArray()).object();
    document.insert(QStringLiteral("_id"), row.value(0).toLongLong());
    document.insert(QStringLiteral("_created"), row.value(1).toString());
    document.insert(QStringLiteral("_updated"), row.value(2).toString());
    return document;
}

// casefold(TEXT): the text with Unicode case folding, as the real backend's ILIKE compares; other values as
// they are.
void caseFold(sqlite3_context* context, int, sqlite3_value** arguments) {
    if (sqlite3_value_type(arguments[0]) != SQLITE_TEXT) {
        sqlite3_result_value(context, arguments[0]);
        return;
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(arguments[0]));
    const QByteArray folded = QString::fromUtf8(text, sqlite3_value_bytes(arguments[0])).toCaseFolded().toUtf8();
    sqlite3_result_text(context, folded.constData(), int(folded.size()), SQLITE_TRANSIENT);
}

void registerCaseFold(const QSqlDatabase& database) {
    const QVariant handle = database.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        throw std::runtime_error("database: not an SQLite connection");
    auto* connection = *static_cast<sqlite3* const*>(handle.constData());
    if (!connection || sqlite3_create_function_v2(connection, "casefold", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC,
                                                  nullptr, caseFold, nullptr, nullptr, nullptr) != SQLITE_OK)
        throw std::runtime_error("database: cannot register casefold()");
}

} // namespace

ListQuery ListQuery::fromUrlQuery(const QUrlQuery& query) {
    ListQuery result;
    const QString where = query.queryItemValue(QStringLiteral("where"), QUrl::FullyDecoded);
    if (!where.isEmpty()) {
        const auto document = QJsonDocument::fromJson(where.toUtf8());
        if (!document.isObject())
            throw std::invalid_argument("where: not a JSON object");
        const QJsonObject where = document.object();
        for (auto it = where.begin(); it != where.end(); ++it) {
            if (!it.value().isString() || !it.value().toString().startsWith(QLatin1String("ilike("))) {
                result.where.insert(it.key(), it.value());
                continue;
            }
            const auto pattern = likePattern(it.value().toString());
            if (!pattern)
                throw std::invalid_argument("where: an ilike(\"…\") whose quotes are not escaped");
            result.patterns.insert(it.key(), *pattern);
        }
    }
    const QString sort = query.queryItemValue(QStringLiteral("sort"), QUrl::FullyDecoded);
    if (!sort.isEmpty())
        result.sort = sort.split(QLatin1Char(','), Qt::SkipEmptyParts);
    bool ok = true;
    if (query.hasQueryItem(QStringLiteral("page"))) {
        result.page = query.queryItemValue(QStringLiteral("page")).toInt(&ok);
        if (!ok || result.page < 1)
            throw std::invalid_argument("page: a whole number from 1");
    }
    if (query.hasQueryItem(QStringLiteral("max_results"))) {
        result.maxResults = query.queryItemValue(QStringLiteral("max_results")).toInt(&ok);
        if (!ok || result.maxResults < 1)
            throw std::invalid_argument("max_results: a whole number from 1");
        result.maxResults = std::min(result.maxResults, 200);
    }
    return result;
}

SandboxDatabase::SandboxDatabase(const QString& file, const QString& seedFile)
    : m_connection(QUuid::createUuid().toString()) {
    auto database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    database.setDatabaseName(file);
    if (!database.open())
        throw std::runtime_error(
            ("cannot open the database " + file + ": " + database.lastError().text()).toStdString());
    registerCaseFold(database);
    createSchema();
    QSqlQuery count(database);
    // Only a new database: one whose accounts have all been deleted is not filled again.
    count.prepare(QStringLiteral("SELECT (SELECT COUNT(*) FROM credentials) + (SELECT COUNT(*) FROM documents)"));
    exec(count);
    const bool isNew = count.next() && count.value(0).toInt() == 0;
    if (seedFile.isEmpty())
        return;
    if (isNew)
        seed(readSeed(seedFile));
    else if (!has(QStringLiteral("network_node"))) // made before the sandbox had nodes
        seedNodes(readSeed(seedFile));
    if (!isNew && setting(QStringLiteral("billing_seeded")).isEmpty()) // made before the sandbox had billing
        seedBilling(*this, readSeed(seedFile));
    if (!isNew && setting(QStringLiteral("support_seeded")).isEmpty()) // made before the sandbox had support
        seedSupport(*this, readSeed(seedFile));
}

SandboxDatabase::~SandboxDatabase() {
    QSqlDatabase::database(m_connection).close();
    QSqlDatabase::removeDatabase(m_connection);
}

void SandboxDatabase::createSchema() {
    QSqlQuery query(QSqlDatabase::database(m_connection));
    for (const char* statement :
         {"CREATE TABLE IF NOT EXISTS documents (id INTEGER PRIMARY KEY AUTOINCREMENT, resource TEXT NOT NULL, "
          "created TEXT NOT NULL, updated TEXT NOT NULL, doc TEXT NOT NULL)",
          "CREATE INDEX IF NOT EXISTS documents_resource ON documents (resource)",
          "CREATE TABLE IF NOT EXISTS credentials (account_id INTEGER PRIMARY KEY, email TEXT NOT NULL UNIQUE "
          "COLLATE NOCASE, password_hash TEXT NOT NULL, confirm_token TEXT)",
          "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY, value TEXT NOT NULL)"}) {
        query.prepare(QString::fromLatin1(statement));
        exec(query);
    }
}

QJsonObject SandboxDatabase::readSeed(const QString& seedFile) {
    QFile file(seedFile);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(("cannot read the seed file " + seedFile).toStdString());
    return QJsonDocument::fromJson(file.readAll()).object();
}

bool SandboxDatabase::has(const QString& resource) const {
    ListQuery any;
    any.maxResults = 1;
    return list(resource, any).value(QStringLiteral("_meta")).toObject().value(QStringLiteral("total")).toInteger() > 0;
}

void SandboxDatabase::seedNodes(const QJsonObject& seed) {
    // Nodes name their country by its ISO code and a private node its owner by e-mail, since ids are only
    // known here.
    for (const QJsonValue& value : seed.value(QStringLiteral("network_nodes")).toArray()) {
        QJsonObject node = value.toObject();
        ListQuery country;
        country.where = {{QStringLiteral("iso_name"), node.take(QStringLiteral("country"))}};
        country.maxResults = 1;
        const QJsonArray found = list(QStringLiteral("nation"), country).value(QStringLiteral("_items")).toArray();
        if (found.isEmpty())
            throw std::runtime_error("seed: a node in a country the seed does not have");
        node.insert(QStringLiteral("country_id"), found.first().toObject().value(QStringLiteral("_id")));
        const QString owner = node.take(QStringLiteral("owner")).toString();
        if (!owner.isEmpty())
            if (const auto account = credentials(owner))
                node.insert(QStringLiteral("owner_id"), account->accountId);
        insert(QStringLiteral("network_node"), node);
    }
}

void SandboxDatabase::seed(const QJsonObject& seed) {
    const QJsonObject resources = seed.value(QStringLiteral("resources")).toObject();
    for (auto it = resources.begin(); it != resources.end(); ++it)
        for (const QJsonValue& document : it.value().toArray())
            insert(it.key(), document.toObject());
    for (const QJsonValue& value : seed.value(QStringLiteral("accounts")).toArray()) {
        const QJsonObject account = value.toObject();
        // An account's plans come first, so the account can refer to them by the ids they get here, whatever
        // else the seed holds; the last one is its last plan.
        QJsonObject document = account.value(QStringLiteral("document")).toObject();
        QJsonArray planIds;
        for (const QJsonValue& plan : account.value(QStringLiteral("plans")).toArray())
            planIds.append(insert(QStringLiteral("plan"), plan.toObject()));
        if (!planIds.isEmpty()) {
            document.insert(QStringLiteral("_active_plans"), planIds);
            document.insert(QStringLiteral("_last_plan"), planIds.last());
        }
        const qint64 id = insert(QStringLiteral("account"), document);
        for (const QJsonValue& planId : planIds)
            update(QStringLiteral("plan"), planId.toInteger(), {{QStringLiteral("user_id"), id}});
        addCredentials(id, account.value(QStringLiteral("email")).toString(),
                       sandboxcrypto::hashPassword(account.value(QStringLiteral("password")).toString()), QString());
    }
    seedNodes(seed);
    seedBilling(*this, seed);
    seedSupport(*this, seed);
}

QString SandboxDatabase::setting(const QString& key) const {
    QSqlQuery query(QSqlDatabase::database(m_connection));
    query.prepare(QStringLiteral("SELECT value FROM settings WHERE key = ?"));
    query.addBindValue(key);
    exec(query);
    return query.next() ? query.value(0).toString() : QString();
}

void SandboxDatabase::setSetting(const QString& key, const QString& value) {
    QSqlQuery query(QSqlDatabase::database(m_connection));
    query.prepare(QStringLiteral("INSERT OR REPLACE INTO settings (key, value) VALUES (?, ?)"));
    query.addBindValue(key);
    query.addBindValue(value);
    exec(query);
}

qint64 SandboxDatabase::insert(const QString& resource, const QJsonObject& document) {
    QJsonObject stored = document;
    for (const char* key : {"_id", "_created", "_updated"})
        stored.remove(QLatin1String(key));
    QSqlQuery query(QSqlDatabase::database(m_connection));
    query.prepare(QStringLiteral("INSERT INTO documents (resource, created, updated, doc) VALUES (?, ?, ?, ?)"));
    const QString time = now();
    query.addBindValue(resource);
    query.addBindValue(time);
    query.addBindValue(time);
    query.addBindValue(QString::fromUtf8(QJsonDocument(stored).toJson(QJsonDocument::Compact)));
    exec(query);
    return query.lastInsertId().toLongLong();
}

std::optional<QJsonObject> SandboxDatabase::find(const QString& resource, qint64 id) const {
    QSqlQuery query(QSqlDatabase::database(m_connection));
    query.prepare(QStringLiteral("SELECT id, created, updated, doc FROM documents WHERE resource = ? AND id = ?"));
    query.addBindValue(resource);
    query.addBindValue(id);
    exec(query);
    if (!query.next())
        return std::nullopt;
    return documentOf(query);
}

bool SandboxDatabase::update(const QString& resource, qint64 id, const QJsonObject& changes) {
    auto document = find(resource, id);
    if (!document)
        return false;
    for (auto it = changes.begin(); it != changes.end(); ++it)
        if (!it.key().startsWith(QLatin1Char('_')))
            document->insert(it.key(), it.value());
    for (const char* key : {"_id", "_created", "_updated"})
        document->remove(QLatin1String(key));
    QSqlQuery query(QSqlDatabase::database(m_connection));
    query.prepare(QStringLiteral("UPDATE documents SET doc = ?, updated = ? WHERE resource = ? AND id = ?"));
    query.addBindValue(QString::fromUtf8(QJsonDocument(*document).toJson(QJsonDocument::Compact)));
    query.addBindValue(now());
    query.addBindValue(resource);
    query.addBindValue(id);
    exec(query);
    return true;
}

bool SandboxDatabase::replace(const QString& resource, qint64 id, const QJsonObject& document) {
    if (!find(resource, id))
        return false;
    QJsonObject stored = document;
    for (const char* key : {"_id", "_created", "_updated"})
        stored.remove(QLatin1String(key));
    QSqlQuery query(QSqlDatabase::database(m_connection));
    query.prepare(QStringLiteral("UPDATE documents SET doc = ?, updated = ? WHERE resource = ? AND id = ?"));
    query.addBindValue(QString::fromUtf8(QJsonDocument(stored).toJson(QJsonDocument::Compact)));
    query.addBindValue(now());
    query.addBindValue(resource);
    query.addBindValue(id);
    exec(query);
    return true;
}

bool SandboxDatabase::remove(const QString& resource, qint64 id) {
    QSqlQuery query(QSqlDatabase::database(m_connection));
    query.prepare(QStringLiteral("DELETE FROM documents WHERE resource = ? AND id = ?"));
    query.addBindValue(resource);
    query.addBindValue(id);
    exec(query);
    return query.numRowsAffected() > 0;
}

QJsonObject SandboxDatabase::list(const QString& resource, const ListQuery& listQuery) const {
    QString conditions = QStringLiteral("resource = ?");
    QVariantList bindings{resource};
    for (auto it = listQuery.patterns.begin(); it != listQuery.patterns.end(); ++it) {
        // The text is bound, never part of the SQL; the backslash escapes as inside the quotes. SQLite's LIKE
        // ignores case for ASCII only, so both sides are case-folded first.
        conditions +=
            QStringLiteral(" AND casefold(%1) LIKE casefold(?) ESCAPE '\\'").arg(fieldExpression(it.key(), bindings));
        bindings << it.value();
    }
    if (const auto& ownerOnly = listQuery.ownerOnly) {
        // One after the other: the bindings follow the order of the placeholders.
        const QString flag = fieldExpression(ownerOnly->flag, bindings);
        const QString owner = fieldExpression(ownerOnly->owner, bindings);
        conditions += QStringLiteral(" AND (COALESCE(%1, 0) = 0 OR %2 = ?)").arg(flag, owner);
        bindings << ownerOnly->account;
    }
    for (auto it = listQuery.where.begin(); it != listQuery.where.end(); ++it) {
        const QString expression = fieldExpression(it.key(), bindings);
        if (it.value().isNull()) {
            conditions += QStringLiteral(" AND %1 IS NULL").arg(expression);
        } else {
            conditions += QStringLiteral(" AND %1 = ?").arg(expression);
            bindings << sqlValue(it.value());
        }
    }
    QSqlQuery query(QSqlDatabase::database(m_connection));
    query.prepare(QStringLiteral("SELECT COUNT(*) FROM documents WHERE ") + conditions);
    for (const QVariant& value : bindings)
        query.addBindValue(value);
    exec(query);
    const qint64 total = query.next() ? query.value(0).toLongLong() : 0;

    QStringList order;
    QVariantList orderBindings;
    for (QString field : listQuery.sort) {
        const bool descending = field.startsWith(QLatin1Char('-'));
        if (descending)
            field.remove(0, 1);
        order << fieldExpression(field, orderBindings) +
                     (descending ? QStringLiteral(" DESC") : QStringLiteral(" ASC"));
    }
    order << QStringLiteral("id ASC");
    query.prepare(
        QStringLiteral("SELECT id, created, updated, doc FROM documents WHERE %1 ORDER BY %2 LIMIT ? OFFSET ?")
            .arg(conditions, order.join(QStringLiteral(", "))));
    for (const QVariant& value : bindings + orderBindings)
        query.addBindValue(value);
    query.addBindValue(listQuery.maxResults);
    query.addBindValue(static_cast<qint64>(listQuery.page - 1) * listQuery.maxResults);
    exec(query);
    QJsonArray items;
    while (query.next())
        items.append(documentOf(query));
    return QJsonObject{{QStringLiteral("_items"), items},
                       {QStringLiteral("_meta"), QJsonObject{{QStringLiteral("max_results"), listQuery.maxResults},
                                                             {QStringLiteral("page"), listQuery.page},
                                                             {QStringLiteral("total"), total}}}};
}

std::optional<SandboxDatabase::Credentials> SandboxDatabase::credentials(const QString& email) const {
    QSqlQuery query(QSqlDatabase::database(m_connection));
    query.prepare(QStringLiteral("SELECT account_id, password_hash FROM credentials WHERE email = ?"));
    query.addBindValue(email);
    exec(query);
    if (!query.next())
        return std::nullopt;
    return Credentials{query.value(0).toLongLong(), query.value(1).toString()};
}

std::optional<QString> SandboxDatabase::passwordHash(qint64 accountId) const {
    QSqlQuery query(QSqlDatabase::database(m_connection));
    query.prepare(QStringLiteral("SELECT password_hash FROM credentials WHERE account_id = ?"));
    query.addBindValue(accountId);
    exec(query);
    if (!query.next())
        return std::nullopt;
    return query.value(0).toString();
}

bool SandboxDatabase::addCredentials(qint64 accountId, const QString& email, const QString& passwordHash,
                                     const QString& confirmToken) {
    QSqlQuery query(QSqlDatabase::database(m_connection));
    query.prepare(QStringLiteral(
        "INSERT INTO credentials (account_id, email, password_hash, confirm_token) VALUES (?, ?, ?, ?)"));
    query.addBindValue(accountId);
    query.addBindValue(email);
    query.addBindValue(passwordHash);
    query.addBindValue(confirmToken.isEmpty() ? QVariant() : QVariant(confirmToken));
    return query.exec();
}

std::optional<qint64> SandboxDatabase::confirm(const QString& confirmToken) {
    QSqlQuery query(QSqlDatabase::database(m_connection));
    query.prepare(QStringLiteral("SELECT account_id FROM credentials WHERE confirm_token = ?"));
    query.addBindValue(confirmToken);
    exec(query);
    if (confirmToken.isEmpty() || !query.next())
        return std::nullopt;
    const qint64 accountId = query.value(0).toLongLong();
    query.prepare(QStringLiteral("UPDATE credentials SET confirm_token = NULL WHERE account_id = ?"));
    query.addBindValue(accountId);
    exec(query);
    update(QStringLiteral("account"), accountId, QJsonObject{{QStringLiteral("approved"), true}});
    return accountId;
}

void SandboxDatabase::removeCredentials(qint64 accountId) {
    QSqlQuery query(QSqlDatabase::database(m_connection));
    query.prepare(QStringLiteral("DELETE FROM credentials WHERE account_id = ?"));
    query.addBindValue(accountId);
    exec(query);
}

void SandboxDatabase::setPasswordHash(qint64 accountId, const QString& passwordHash) {
    QSqlQuery query(QSqlDatabase::database(m_connection));
    query.prepare(QStringLiteral("UPDATE credentials SET password_hash = ? WHERE account_id = ?"));
    query.addBindValue(passwordHash);
    query.addBindValue(accountId);
    exec(query);
}
