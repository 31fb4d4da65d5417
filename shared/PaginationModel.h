#pragma once

#include <QList>
#include <QString>

#include <utility>

// One page of a list, as the domain sees it; the paging numbers are 0 when the backend sent none.
template <class T> struct PaginationModel {
    qint64 maxResults = 0;
    qint64 page = 0;
    qint64 total = 0;
    QList<T> items;

    bool operator==(const PaginationModel&) const = default;
};

// The query of a list request, in the order it is sent; structured values are already encoded as text.
using QueryParameters = QList<std::pair<QString, QString>>;
