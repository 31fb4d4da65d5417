/*
 * Serves a list of maps to Qt views by turning a role number into a key: its offset from
 * Qt::UserRole is a position in m_roles, and the name found there looks up the value in the row.
 */
#include "RecordListModel.h"

RecordListModel::RecordListModel(QStringList roles, QObject* parent)
    : QAbstractListModel(parent)
    , m_roles(std::move(roles)) {}

int RecordListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : count(); }

QVariant RecordListModel::data(const QModelIndex& index, int role) const {
    const int column = role - Qt::UserRole;
    if (!index.isValid() || index.row() >= count() || column < 0 || column >= m_roles.size())
        return {};
    return m_rows.at(index.row()).value(m_roles.at(column));
}

QHash<int, QByteArray> RecordListModel::roleNames() const {
    QHash<int, QByteArray> names;
    for (int i = 0; i < m_roles.size(); ++i)
        names.insert(Qt::UserRole + i, m_roles.at(i).toUtf8());
    return names;
}

QVariantMap RecordListModel::get(int row) const { return row >= 0 && row < count() ? m_rows.at(row) : QVariantMap(); }

void RecordListModel::setRows(QList<QVariantMap> rows) {
    // With an unchanged length only rows that differ are replaced, each announced by its own
    // dataChanged; countChanged stays silent.
    if (rows.size() == m_rows.size()) {
        for (int i = 0; i < count(); ++i)
            if (m_rows.at(i) != rows.at(i)) {
                m_rows[i] = std::move(rows[i]);
                Q_EMIT dataChanged(index(i), index(i));
            }
        return;
    }
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
    Q_EMIT countChanged();
}

void RecordListModel::appendRows(const QList<QVariantMap>& rows) {
    if (rows.isEmpty())
        return;
    // The last index is inclusive: adding 2 rows to 3 announces 3 to 4. An empty list would give
    // an inverted range, hence the early return.
    beginInsertRows({}, count(), count() + static_cast<int>(rows.size()) - 1);
    m_rows += rows;
    endInsertRows();
    Q_EMIT countChanged();
}
