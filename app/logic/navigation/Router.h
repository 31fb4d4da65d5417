#pragma once

#include <QHash>
#include <QJSValue>
#include <QObject>
#include <QUrl>
#include <QVariant>
#include <QVector>
#include <QtQml/qqmlregistration.h>

#include <functional>

// The path table and the stack of visited locations. Routes may sit inside shells (nested areas that
// wrap their child pages and stay alive while the user moves between them); the views draw what
// entries() describes through RouterOutlet.
class Router : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString location READ location NOTIFY changed)
    Q_PROPERTY(int depth READ depth NOTIFY changed)
    Q_PROPERTY(bool canPop READ canPop NOTIFY changed)
    Q_PROPERTY(QVariantList entries READ entries NOTIFY changed)

public:
    enum Transition { DefaultTransition, NoTransition };
    Q_ENUM(Transition)

    using Then = std::function<void(const QVariant& result)>;

    explicit Router(QObject* parent = nullptr);

    // The table. A shell may sit in another shell; a route names the innermost shell it belongs to.
    Q_INVOKABLE bool addShell(const QString& name, const QUrl& source, const QString& parentShell = {});
    Q_INVOKABLE bool addRoute(const QString& path, const QUrl& source, const QString& shell = {},
                              Router::Transition transition = DefaultTransition);
    Q_INVOKABLE bool hasRoute(const QString& path) const { return m_routes.contains(path); }

    // Replaces the whole stack with `path`; pushed entries that are dropped this way count as left.
    bool go(const QString& path, const QVariant& extra);
    // Puts `path` on top; `then` runs once when that entry is left, with the result it was popped with.
    bool push(const QString& path, const QVariant& extra, Then then = {});
    // Leaves the top entry; at the root nothing happens.
    Q_INVOKABLE void pop(const QVariant& result = {});

    // The same for QML, where the data is a JS value and `then` a JS function.
    Q_INVOKABLE bool go(const QString& path) { return go(path, QVariant()); }
    Q_INVOKABLE bool go(const QString& path, const QJSValue& extra);
    Q_INVOKABLE bool push(const QString& path) { return push(path, QVariant()); }
    Q_INVOKABLE bool push(const QString& path, const QJSValue& extra) { return push(path, extra, QJSValue()); }
    Q_INVOKABLE bool push(const QString& path, const QJSValue& extra, const QJSValue& then);

    QString location() const { return m_stack.isEmpty() ? QString() : m_stack.last().path; }
    int depth() const { return int(m_stack.size()); }
    bool canPop() const { return m_stack.size() > 1; }

    // One map per entry, bottom first: key (unique per entry), path, extra, source, transition,
    // shells (names, outermost first) and shellSources (their components, same order).
    QVariantList entries() const;

Q_SIGNALS:
    void changed();

private:
    struct Route {
        QUrl source;
        QString shell;
        Transition transition = DefaultTransition;
    };
    struct Shell {
        QUrl source;
        QString parent;
    };
    struct Entry {
        int key = 0;
        QString path;
        QVariant extra;
        Then then;
    };

    static QString routePath(const QString& location);
    bool knows(const QString& path) const;
    static void leave(Entry& entry, const QVariant& result);

    QHash<QString, Route> m_routes;
    QHash<QString, Shell> m_shells;
    QVector<Entry> m_stack;
    int m_nextKey = 1;
};
