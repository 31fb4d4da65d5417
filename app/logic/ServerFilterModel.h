#pragma once

#include <QSortFilterProxyModel>
#include <QtQml/qqmlregistration.h>

// The server rows whose "title" contains the filter text, ignoring case. Changing the text filters the rows
// that exist; nothing is rebuilt per keystroke.
class ServerFilterModel : public QSortFilterProxyModel {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    explicit ServerFilterModel(QObject* parent = nullptr);

    void setFilterText(const QString& text);
    int count() const { return rowCount(); }
    Q_INVOKABLE QVariantMap get(int row) const;

Q_SIGNALS:
    void countChanged();

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    QString m_filter; // lower case
    int m_titleRole = -1;
};
