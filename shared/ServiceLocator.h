#pragma once

#include "TypeName.h"

#include <QCoroTask>

#include <functional>
#include <memory>
#include <stdexcept>
#include <typeindex>
#include <unordered_map>

// The process-wide registry of services. Types are looked up by the registered type, which may be an
// interface whose creator builds an implementation.
class ServiceLocator {
public:
    enum class Kind { eagerSingleton, lazySingleton, factory, preResolved };

    template <class T> using Creator = std::function<std::shared_ptr<T>()>;
    template <class T> using AsyncCreator = std::function<QCoro::Task<std::shared_ptr<T>>()>;

    static ServiceLocator& instance();

    // Runs the creator now; the one instance is shared.
    template <class T> std::shared_ptr<T> registerSingleton(const Creator<T>& create) {
        auto instance = create();
        checkCreated<T>(instance);
        add<T>(Kind::eagerSingleton, instance);
        return instance;
    }
    template <class T> void registerSingleton(std::shared_ptr<T> instance) {
        checkCreated<T>(instance);
        add<T>(Kind::eagerSingleton, std::move(instance));
    }

    // Runs the creator at the first lookup; the instance is shared from then on.
    template <class T> void registerLazySingleton(Creator<T> create) {
        add<T>(Kind::lazySingleton, nullptr, erase<T>(std::move(create)));
    }

    // Every lookup creates a new instance.
    template <class T> void registerFactory(Creator<T> create) {
        add<T>(Kind::factory, nullptr, erase<T>(std::move(create)));
    }

    // Awaits the creator during registration; every lookup returns that one result.
    template <class T> QCoro::Task<> registerSingletonAsync(AsyncCreator<T> create) {
        auto instance = co_await create();
        checkCreated<T>(instance);
        add<T>(Kind::preResolved, std::move(instance));
    }

    template <class T> std::shared_ptr<T> get() {
        auto it = m_entries.find(std::type_index(typeid(T)));
        if (it == m_entries.end())
            throw std::logic_error("ServiceLocator: " + typeName<T>().toStdString() + " is not registered");
        return std::static_pointer_cast<T>(resolve(it->second));
    }

    // The same for callers that must not throw (objects QML creates): null when T is not registered or
    // its creator fails.
    template <class T> std::shared_ptr<T> find() noexcept {
        try {
            return isRegistered<T>() ? get<T>() : nullptr;
        } catch (const std::exception& error) {
            reportLookupFailure(typeName<T>(), error.what());
        } catch (...) {
            reportLookupFailure(typeName<T>(), "unknown error");
        }
        return nullptr;
    }

    template <class T> bool isRegistered() const { return m_entries.contains(std::type_index(typeid(T))); }

    template <class T> void unregister() {
        if (m_entries.erase(std::type_index(typeid(T))) == 0)
            throw std::logic_error("ServiceLocator: cannot unregister " + typeName<T>().toStdString() +
                                   ", it is not registered");
    }

    // Drops every registration; the process's end and the tests use it.
    void reset();

private:
    struct Entry {
        Kind kind;
        std::shared_ptr<void> instance;
        std::function<std::shared_ptr<void>()> create;
        QString name;
        bool creating = false;
    };

    ServiceLocator() = default;

    template <class T> static std::function<std::shared_ptr<void>()> erase(Creator<T> create) {
        return [create = std::move(create)]() -> std::shared_ptr<void> {
            auto instance = create();
            checkCreated<T>(instance);
            return instance;
        };
    }
    template <class T> static void checkCreated(const std::shared_ptr<T>& instance) {
        if (!instance)
            throw std::logic_error("ServiceLocator: the creator of " + typeName<T>().toStdString() +
                                   " returned nothing");
    }
    template <class T>
    void add(Kind kind, std::shared_ptr<void> instance, std::function<std::shared_ptr<void>()> create = {}) {
        const auto key = std::type_index(typeid(T));
        if (m_entries.contains(key))
            throw std::logic_error("ServiceLocator: " + typeName<T>().toStdString() + " is already registered");
        m_entries.emplace(key, Entry{kind, std::move(instance), std::move(create), typeName<T>()});
    }
    static std::shared_ptr<void> resolve(Entry& entry);
    static void reportLookupFailure(const QString& type, const char* error) noexcept;

    std::unordered_map<std::type_index, Entry> m_entries;
};
