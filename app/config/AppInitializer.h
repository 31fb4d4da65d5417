#pragma once

#include <QCoroTask>

class Config;

// Brings the layers up in their fixed order: flavour, shared, push messaging, data, domain, application.
class AppInitializer {
public:
    explicit AppInitializer(Config& appConfig)
        : m_appConfig(appConfig) {}

    QCoro::Task<> init();

private:
    Config& m_appConfig;
};
