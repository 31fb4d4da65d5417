#pragma once

#include "Config.h"

// The application layer: services and stores.
class AppConfig final : public Config {
    Q_OBJECT

public:
    static AppConfig& instance();

protected:
    QCoro::Task<> config() override;

private:
    AppConfig() = default;
};
