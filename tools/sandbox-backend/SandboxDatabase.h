#pragma once

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QSqlDatabase>
#include <QString>
#include <QUrlQuery>

#include <optional>

// Eve-style list parameters: "where" (JSON object of field conditions), "sort" (fields, a leading minus for
// descending), "page" (from 1) and "max_results".
struct ListQuery {
    // Exact matches: what the server looks up itself is never read as a pattern.
    QJsonObject where;
    // ilike("…") conditions of a request's "where", by field: matched ignoring case, % and _ as wildcards.
    QHash<QString, QString> patterns;
    // Documents whose `flag` field is true are listed (and counted) for the `owner` field's account only.
    struct OwnerOnly {
        QString flag;
        QString owner;
        qint64 account = 0;
    };
    std::optional<OwnerOnly> ownerOnly;
    QStringList sort;
    int page = 1;
    int maxResults = 25;

    // Throws std::invalid_argument with a message for the "_issues" of a 400 answer.
    static ListQuery fromUrlQuery(const QUrlQuery& query);
};

// The sandbox's SQLite database: documents per resource (stored as JSON) and the sign-in credentials.
class SandboxDatabase {
public:
    // Creates the schema, and fills it from the seed file when it is new.
    explicit SandboxDatabase(const QString& file, const QString& seedFile);
    ~SandboxDatabase();

    QString setting(const QString& key) const;
    void setSetting(const QString& key, const QString& value);

    // Documents carry "_id", "_created" and "_updated" besides their own fields.
    qint64 insert(const QString& resource, const QJsonObject& document);
    std::optional<QJsonObject> find(const QString& resource, qint64 id) const;
    bool update(const QString& resource, qint64 id, const QJsonObject& changes);
    // The whole document, references ("_" fields other than the three above) included.
    bool replace(const QString& resource, qint64 id, const QJsonObject& document);
    bool remove(const QString& resource, qint64 id);
    // {"_items": [...], "_meta": {"max_results", "page", "total"}}
    QJsonObject list(const QString& resource, const ListQuery& query) const;

    struct Credentials {
        qint64 accountId = 0;
        QString passwordHash;
    };
    std::optional<Credentials> credentials(const QString& email) const;
    // By account: the account's shown name can change, its sign-in e-mail does not.
    std::optional<QString> passwordHash(qint64 accountId) const;
    bool addCredentials(qint64 accountId, const QString& email, const QString& passwordHash,
                        const QString& confirmToken);
    std::optional<qint64> confirm(const QString& confirmToken);
    void setPasswordHash(qint64 accountId, const QString& passwordHash);
    void removeCredentials(qint64 accountId);

private:
    void createSchema();
    static QJsonObject readSeed(const QString& seedFile);
    void seed(const QJsonObject& seed);
    void seedNodes(const QJsonObject& seed);
    bool has(const QString& resource) const;

    QString m_connection;
};
