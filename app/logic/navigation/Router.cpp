/*
 * Holds the table of routes and shells and a stack of visited entries, and turns that stack into
 * the maps QML reads. Shells have to be registered before the shells and routes that name them.
 * go() and push() refuse a path without a route. A stack change is finished and announced through
 * changed() before the callbacks of the entries that left run, so a callback that navigates again
 * starts from the new stack.
 */
#include "Router.h"

#include "JsCallback.h"
#include "Log.h"

namespace {
const QString tag = QStringLiteral("Router");

// A JS object handed over from QML becomes a plain variant map, so C++ readers see the same shape.
QVariant fromJs(const QJSValue& value) {
    return value.isUndefined() || value.isNull() ? QVariant() : value.toVariant();
}
} // namespace

Router::Router(QObject* parent)
    : QObject(parent) {}

// Refusing unknown parents and duplicate names keeps the parent chain free of loops; the walk in
// entries() relies on that to end.
bool Router::addShell(const QString& name, const QUrl& source, const QString& parentShell) {
    if (name.isEmpty() || m_shells.contains(name) || (!parentShell.isEmpty() && !m_shells.contains(parentShell))) {
        Log::w(QStringLiteral("shell \"%1\" not added: empty, duplicate, or its parent is unknown").arg(name), tag);
        return false;
    }
    m_shells.insert(name, {source, parentShell});
    return true;
}

bool Router::addRoute(const QString& path, const QUrl& source, const QString& shell, Transition transition) {
    if (!path.startsWith(QLatin1Char('/')) || m_routes.contains(path) ||
        (!shell.isEmpty() && !m_shells.contains(shell))) {
        Log::w(QStringLiteral("route \"%1\" not added: not absolute, duplicate, or its shell is unknown").arg(path),
               tag);
        return false;
    }
    m_routes.insert(path, {source, shell, transition});
    return true;
}

// Drops the query for the table lookup, so "/a?x=1" finds the route "/a"; the entry itself keeps
// the full path.
QString Router::routePath(const QString& location) {
    const auto query = location.indexOf(QLatin1Char('?'));
    return query < 0 ? location : location.left(query);
}

bool Router::knows(const QString& path) const {
    if (m_routes.contains(routePath(path)))
        return true;
    Log::w(QStringLiteral("no route for \"%1\"").arg(path), tag);
    return false;
}

// Empties the callback before calling it, so it runs at most once per entry.
void Router::leave(Entry& entry, const QVariant& result) {
    if (auto then = std::exchange(entry.then, {}))
        then(result);
}

bool Router::go(const QString& path, const QVariant& extra) {
    if (!knows(path))
        return false;
    // Going to where the root already is keeps its page (and whatever it holds); only the extra changes.
    const bool samePage = !m_stack.isEmpty() && m_stack.first().path == path;
    // Full paths are compared, query included: with "/a" at the root, go("/a") keeps the key,
    // while go("/a?x=1") takes a new one.
    Entry entry{samePage ? m_stack.first().key : m_nextKey++, path, extra, {}};
    auto left = std::exchange(m_stack, {entry});
    Q_EMIT changed();
    // Top entry first, the reverse of the order they were opened in, each with an empty result.
    for (auto it = left.rbegin(); it != left.rend(); ++it)
        leave(*it, {});
    return true;
}

bool Router::push(const QString& path, const QVariant& extra, Then then) {
    if (!knows(path))
        return false;
    m_stack.append(Entry{m_nextKey++, path, extra, std::move(then)});
    Q_EMIT changed();
    return true;
}

void Router::pop(const QVariant& result) {
    if (!canPop())
        return;
    auto top = m_stack.takeLast();
    Q_EMIT changed();
    leave(top, result);
}

bool Router::go(const QString& path, const QJSValue& extra) { return go(path, fromJs(extra)); }

bool Router::push(const QString& path, const QJSValue& extra, const QJSValue& then) {
    return push(path, fromJs(extra), jsCallback(this, then));
}

QVariantList Router::entries() const {
    QVariantList list;
    list.reserve(m_stack.size());
    for (const auto& entry : m_stack) {
        const auto& route = m_routes[routePath(entry.path)];
        QStringList shells;
        QVariantList shellSources;
        // Climbs from the innermost shell outwards and prepends each one: a route in "tabs", whose
        // parent is "main", gives main, tabs.
        for (auto shell = route.shell; !shell.isEmpty(); shell = m_shells[shell].parent) {
            shells.prepend(shell);
            shellSources.prepend(m_shells[shell].source);
        }
        list << QVariantMap{{QStringLiteral("key"), entry.key},
                            {QStringLiteral("path"), entry.path},
                            {QStringLiteral("extra"), entry.extra},
                            {QStringLiteral("source"), route.source},
                            {QStringLiteral("transition"), int(route.transition)},
                            {QStringLiteral("shells"), shells},
                            {QStringLiteral("shellSources"), shellSources}};
    }
    return list;
}
