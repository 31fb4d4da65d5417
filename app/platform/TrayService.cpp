#include "TrayService.h"

QList<TrayMenuItem> TrayService::setContextMenu(QList<TrayMenuItem> items) {
    for (auto& item : items)
        item.id = ++m_lastId;
    showContextMenu(items);
    return items;
}
