/*
 * Narrows a ServerListModel to the rows whose case-folded title contains the case-folded filter
 * text. Row signals of the proxy itself lead to notifyCount, which announces the count only when
 * it differs from the last one announced.
 */
#include "ServerFilterModel.h"

#include "ServerListModel.h"

ServerFilterModel::ServerFilterModel(QObject* parent)
    : QSortFilterProxyModel(parent) {
    for (const auto changed : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(this, changed, this, &ServerFilterModel::notifyCount);
    connect(this, &QAbstractItemModel::modelReset, this, &ServerFilterModel::notifyCount);
    connect(this, &QAbstractItemModel::layoutChanged, this, &ServerFilterModel::notifyCount);
}

void ServerFilterModel::setServers(ServerListModel* servers) {
    // Set before setSourceModel, because filterAcceptsRow reads it as soon as the new source is
    // filtered.
    m_servers = servers;
    // A change of the titles alone (another language) filters again too.
    setFilterRole(ServerListModel::titleRole());
    setSourceModel(servers);
}

void ServerFilterModel::notifyCount() {
    if (m_filtering || rowCount() == m_notifiedCount)
        return;
    m_notifiedCount = rowCount();
    Q_EMIT countChanged();
}

void ServerFilterModel::setFilterText(const QString& text) {
    QString filter = text.toCaseFolded();
    // Compares folded texts, so "DE" after "de" filters nothing again.
    if (filter == m_filter)
        return;
    m_filter = std::move(filter);
    // Filtering can emit many row signals; the flag mutes notifyCount until all are through, and
    // the call at the end reports the final count once.
    m_filtering = true;
    invalidateRowsFilter();
    m_filtering = false;
    notifyCount();
}

bool ServerFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex&) const {
    return m_filter.isEmpty() || (m_servers && m_servers->foldedTitle(sourceRow).contains(m_filter));
}

QVariantMap ServerFilterModel::get(int row) const {
    if (!m_servers || row < 0 || row >= rowCount())
        return {};
    // Turns the proxy's row into the source's: if only source rows 4 and 9 pass, row 1 here reads
    // row 9.
    return m_servers->get(mapToSource(index(row, 0)).row());
}
