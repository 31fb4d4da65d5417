#pragma once

#include "ServerModel.h"

#include <QAbstractListModel>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// One server list for QML: a role per field of the server (named as the field), "title" (the country's name
// in the interface language) and "isoCode". Rows hold the servers themselves with their title, folded once
// for the search, and roles are read from them on demand: a load of thousands of servers builds no maps, and
// a search keystroke allocates nothing per row.
class ServerListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    explicit ServerListModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    static int titleRole();
    int count() const { return static_cast<int>(m_rows.size()); }
    // Within 0 … count() − 1.
    const ServerModel& server(int row) const { return m_rows.at(row).server; }
    const QString& foldedTitle(int row) const { return m_rows.at(row).foldedTitle; }
    // The row as a map of its roles; an empty map outside the list.
    Q_INVOKABLE QVariantMap get(int row) const;

    // Replaces the servers, titled in `language` ("EN", "RU"; the country's own name where it has none in
    // that language). A list of the same length changes in place, so views keep their delegates.
    void setServers(const QList<ServerModel>& servers, const QString& language);
    // Titles the same servers in another language.
    void setLanguage(const QString& language);

    static QString titleOf(const ServerModel& server, const QString& language);

Q_SIGNALS:
    void countChanged();

private:
    struct Row {
        ServerModel server;
        QString title;
        QString foldedTitle;
    };
    static Row rowOf(const ServerModel& server, const QString& language);

    QList<Row> m_rows;
    QString m_language;
};
