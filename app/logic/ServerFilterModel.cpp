#include "ServerFilterModel.h"

#include "RecordListModel.h"

ServerFilterModel::ServerFilterModel(QObject* parent)
    : QSortFilterProxyModel(parent) {
    connect(this, &QAbstractItemModel::rowsInserted, this, &ServerFilterModel::countChanged);
    connect(this, &QAbstractItemModel::rowsRemoved, this, &ServerFilterModel::countChanged);
    connect(this, &QAbstractItemModel::modelReset, this, &ServerFilterModel::countChanged);
    connect(this, &QAbstractItemModel::layoutChanged, this, &ServerFilterModel::countChanged);
    connect(this, &QSortFilterProxyModel::sourceModelChanged, this,
            [this] { m_titleRole = sourceModel() ? sourceModel()->roleNames().key("title", -1) : -1; });
}

void ServerFilterModel::setFilterText(const QString& text) {
    const QString filter = text.toLower();
    if (filter == m_filter)
        return;
    m_filter = filter;
    invalidateRowsFilter();
    Q_EMIT countChanged();
}

bool ServerFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const {
    if (m_filter.isEmpty())
        return true;
    const QString title = sourceModel()->index(sourceRow, 0, sourceParent).data(m_titleRole).toString();
    return title.toLower().contains(m_filter);
}

QVariantMap ServerFilterModel::get(int row) const {
    const auto* source = qobject_cast<const RecordListModel*>(sourceModel());
    if (!source || row < 0 || row >= rowCount())
        return {};
    return source->get(mapToSource(index(row, 0)).row());
}
