/*
 * Keeps servers with their titles in one language and reads roles from them when a view asks. The
 * field list in RecordTraits<ServerModel> drives both the reader table and the role names, and two
 * computed roles follow the fields. setServers and setLanguage keep each title and its folded copy
 * in step, and signal changed rows in runs, so that ServerFilterModel can search the folded titles
 * directly.
 */
#include "ServerListModel.h"

#include <array>
#include <utility>

namespace {

using Reader = QVariant (*)(const ServerModel&);
constexpr int fieldCount = static_cast<int>(std::tuple_size_v<decltype(RecordTraits<ServerModel>::fields)>);

// Makes one function per field by expanding the index pack. std::get needs its index at compile
// time, whereas a role arrives at run time; the table bridges the two.
template <std::size_t... I> std::array<Reader, sizeof...(I)> readersOf(std::index_sequence<I...>) {
    return {[](const ServerModel& server) {
        return record::detail::variant(server.*(std::get<I>(RecordTraits<ServerModel>::fields).member));
    }...};
}

// The field roles in the record's order, then the two computed ones.
const std::array<Reader, fieldCount> readers = readersOf(std::make_index_sequence<fieldCount>());
// Both follow the number of fields, so a field added to the record moves these roles: with 10
// fields, columns 0 to 9 are fields, 10 is the title and 11 the code.
constexpr int titleColumn = fieldCount;
constexpr int isoCodeColumn = fieldCount + 1;

} // namespace

ServerListModel::ServerListModel(QObject* parent)
    : QAbstractListModel(parent) {}

// A flat list: a valid parent is a row, and rows have no children.
int ServerListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : count(); }

int ServerListModel::titleRole() { return Qt::UserRole + titleColumn; }

QVariant ServerListModel::data(const QModelIndex& index, int role) const {
    // Built-in roles such as Qt::DisplayRole lie below Qt::UserRole, give a negative column and
    // end in an empty value.
    const int column = role - Qt::UserRole;
    if (!index.isValid() || index.row() >= count() || column < 0 || column > isoCodeColumn)
        return {};
    const Row& row = m_rows.at(index.row());
    if (column == titleColumn)
        return row.title;
    if (column == isoCodeColumn)
        return row.server.country.isoName;
    // Within the table, as the two columns past the fields have returned already.
    return readers.at(column)(row.server);
}

QHash<int, QByteArray> ServerListModel::roleNames() const {
    QHash<int, QByteArray> names;
    int role = Qt::UserRole;
    // The comma fold runs from left to right, so the numbers match the order of the readers; a
    // different order would put names on the wrong values.
    std::apply([&](const auto&... fields) { ((names.insert(role++, QByteArray(fields.name))), ...); },
               RecordTraits<ServerModel>::fields);
    names.insert(Qt::UserRole + titleColumn, "title");
    names.insert(Qt::UserRole + isoCodeColumn, "isoCode");
    return names;
}

QVariantMap ServerListModel::get(int row) const {
    if (row < 0 || row >= count())
        return {};
    const Row& item = m_rows.at(row);
    QVariantMap map = record::toVariantMap(item.server);
    map.insert(QStringLiteral("title"), item.title);
    map.insert(QStringLiteral("isoCode"), item.server.country.isoName);
    return map;
}

QString ServerListModel::titleOf(const ServerModel& server, const QString& language) {
    // Looks the code up exactly as given, without the second try in upper case that
    // CatalogService::localized makes.
    return server.country.names.value(language, server.country.name);
}

ServerListModel::Row ServerListModel::rowOf(const ServerModel& server, const QString& language) {
    QString title = titleOf(server, language);
    // Must come before the return, which moves title away.
    QString folded = title.toCaseFolded();
    return {server, std::move(title), std::move(folded)};
}

void ServerListModel::setServers(const QList<ServerModel>& servers, const QString& language) {
    m_language = language;
    // Only a different length resets the model. Two empty lists have equal length, so they fall
    // through to the loop and signal nothing.
    if (servers.size() != m_rows.size()) {
        QList<Row> rows;
        rows.reserve(servers.size());
        for (const ServerModel& server : servers)
            rows << rowOf(server, language);
        // The rows are complete by now, so only the swap happens between the two reset calls.
        beginResetModel();
        m_rows = std::move(rows);
        endResetModel();
        Q_EMIT countChanged();
        return;
    }
    // One signal per run of changed rows; the step past the end closes the last run.
    int changedFrom = -1;
    for (int i = 0; i <= count(); ++i) {
        // The range test comes first and guards both at calls on the extra step. Titles are
        // compared too, because the same server can come with another language.
        const bool changed = i < count() && (m_rows.at(i).server != servers.at(i) ||
                                             m_rows.at(i).title != titleOf(servers.at(i), language));
        if (changed) {
            m_rows[i] = rowOf(servers.at(i), language);
            if (changedFrom < 0)
                changedFrom = i;
        } else if (changedFrom >= 0) {
            // Names no roles, as any field of the server may differ. If rows 1, 2 and 4 of 5
            // change, step 3 signals 1 to 2 and step 5 signals 4 alone.
            Q_EMIT dataChanged(index(changedFrom), index(i - 1));
            changedFrom = -1;
        }
    }
}

void ServerListModel::setLanguage(const QString& language) {
    if (language == m_language)
        return;
    m_language = language;
    int changedFrom = -1;
    for (int i = 0; i <= count(); ++i) {
        // The step past the end has no row to read; its empty title is never compared.
        QString title = i < count() ? titleOf(m_rows.at(i).server, language) : QString();
        if (i < count() && title != m_rows.at(i).title) {
            Row& row = m_rows[i];
            // Folded before the next line moves title away.
            row.foldedTitle = title.toCaseFolded();
            row.title = std::move(title);
            if (changedFrom < 0)
                changedFrom = i;
        } else if (changedFrom >= 0) {
            // The fields and the code do not depend on the language, so only the title role is
            // named; it is the role ServerFilterModel filters by.
            Q_EMIT dataChanged(index(changedFrom), index(i - 1), {titleRole()});
            changedFrom = -1;
        }
    }
}
