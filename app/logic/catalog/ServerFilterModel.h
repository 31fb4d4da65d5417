#pragma once

#include <QSortFilterProxyModel>
#include <QtQml/qqmlregistration.h>

class ServerListModel;

// The servers of a list whose title contains the filter text, ignoring case. Changing the text filters the
// rows that exist against their titles folded in advance: nothing is rebuilt or allocated per row.
class ServerFilterModel : public QSortFilterProxyModel {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    explicit ServerFilterModel(QObject* parent = nullptr);

    void setServers(ServerListModel* servers);
    void setFilterText(const QString& text);
    int count() const { return rowCount(); }
    Q_INVOKABLE QVariantMap get(int row) const;

Q_SIGNALS:
    void countChanged();

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    // Once per change of the count, not once per range of rows a keystroke hides or shows.
    void notifyCount();

    ServerListModel* m_servers = nullptr;
    QString m_filter; // case-folded
    bool m_filtering = false;
    int m_notifiedCount = 0;
};
