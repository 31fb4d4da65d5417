#pragma once

#include <QJSEngine>
#include <QJSValue>
#include <QPointer>
#include <QVariant>

#include <functional>

// A JS function handed to `owner` from QML, as a C++ callback taking one value. QML is calling, so the owner
// has a wrapper in the caller's engine; a callback whose engine has gone does nothing.
inline std::function<void(const QVariant&)> jsCallback(QObject* owner, const QJSValue& function) {
    QPointer<QJSEngine> engine = qjsEngine(owner);
    if (!function.isCallable() || !engine)
        return {};
    return [function, engine](const QVariant& value) mutable {
        if (engine)
            function.call({engine->toScriptValue(value)});
    };
}
