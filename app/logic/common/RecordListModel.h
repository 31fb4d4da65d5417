#pragma once

#include "Record.h"

#include <QAbstractListModel>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <functional>

// A list of records for QML: one role per field, named as the field, plus any extra roles a service computes
// for display. Rows are maps, so one model type serves every record.
class RecordListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    explicit RecordListModel(QStringList roles, QObject* parent = nullptr);

    // The roles of a record's fields followed by the extra ones.
    template <IsRecord T> static QStringList rolesOf(const QStringList& extra = {}) {
        QStringList roles;
        std::apply([&](const auto&... fields) { ((roles << QString::fromLatin1(fields.name)), ...); },
                   RecordTraits<T>::fields);
        return roles + extra;
    }
    // Records as rows (record::toVariantMap), with the extra values the callback adds.
    template <IsRecord T>
    static QList<QVariantMap> toRows(const QList<T>& records,
                                     const std::function<void(const T&, QVariantMap&)>& extra = {}) {
        QList<QVariantMap> rows;
        rows.reserve(records.size());
        for (const T& item : records) {
            QVariantMap row = record::toVariantMap(item);
            if (extra)
                extra(item, row);
            rows << std::move(row);
        }
        return rows;
    }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return static_cast<int>(m_rows.size()); }
    const QList<QVariantMap>& rows() const { return m_rows; }
    // The row as a map; an empty map outside the list.
    Q_INVOKABLE QVariantMap get(int row) const;

    // Replaces the rows. A list of the same length changes in place, so views keep their delegates.
    void setRows(QList<QVariantMap> rows);
    void appendRows(const QList<QVariantMap>& rows);

Q_SIGNALS:
    void countChanged();

private:
    QStringList m_roles;
    QList<QVariantMap> m_rows;
};
