#pragma once

#include "AppPreferences.h"

#include <memory>

// Application-wide data; the language lives in the preferences, the catalogue texts will come from the backend.
class MainRemoteDataSource {
public:
    explicit MainRemoteDataSource(std::shared_ptr<AppPreferences> preferences)
        : m_preferences(std::move(preferences)) {}

    QString fetchLocalization() const { return m_preferences->localization(); }
    QCoro::Task<bool> updateLocalization(QString code) { return m_preferences->saveLocalization(std::move(code)); }

private:
    std::shared_ptr<AppPreferences> m_preferences;
};
