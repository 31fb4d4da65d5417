/*
 * Stacks several models into one list and adds a "kind" role that tells which section a row comes
 * from. Other roles go to the base class, which reads them from the source.
 */
#include "ServerSectionsModel.h"

ServerSectionsModel::ServerSectionsModel(QObject* parent)
    : QConcatenateTablesProxyModel(parent) {
    for (const auto changed : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(this, changed, this, &ServerSectionsModel::countChanged);
    connect(this, &QAbstractItemModel::modelReset, this, &ServerSectionsModel::countChanged);
    connect(this, &QAbstractItemModel::layoutChanged, this, &ServerSectionsModel::countChanged);
}

void ServerSectionsModel::addSection(QAbstractItemModel* source, int kind) {
    // The kind and role names are stored before addSourceModel, as views may read rows as soon as
    // they are announced.
    m_kinds.insert(source, kind);
    // Names come from the first section alone, so later ones need the same role numbers.
    if (m_roles.isEmpty()) {
        m_roles = source->roleNames();
        m_roles.insert(kindRole, QByteArrayLiteral("kind"));
    }
    addSourceModel(source);
    Q_EMIT countChanged();
}

QVariant ServerSectionsModel::data(const QModelIndex& index, int role) const {
    if (role != kindRole)
        return QConcatenateTablesProxyModel::data(index, role);
    const QModelIndex source = mapToSource(index);
    // -1 marks a source that was not added through addSection.
    return source.isValid() ? QVariant(m_kinds.value(source.model(), -1)) : QVariant();
}

QHash<int, QByteArray> ServerSectionsModel::roleNames() const { return m_roles; }
