#pragma once

#include <QConcatenateTablesProxyModel>
#include <QtQml/qqmlregistration.h>

// The free, premium and VIP lists one after the other, as one model for one list view: only the rows on
// screen get a delegate, however many servers there are. Each row tells its section ("kind", a Vpn.ServerType
// value), which the view groups by.
class ServerSectionsModel : public QConcatenateTablesProxyModel {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    explicit ServerSectionsModel(QObject* parent = nullptr);

    // A source with its section; sources keep the order they are added in.
    void addSection(QAbstractItemModel* source, int kind);
    int count() const { return rowCount(); }

    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    static constexpr int kindRole = Qt::UserRole + 1000;

Q_SIGNALS:
    void countChanged();

private:
    QHash<const QAbstractItemModel*, int> m_kinds;
    QHash<int, QByteArray> m_roles;
};
