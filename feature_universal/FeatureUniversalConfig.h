#pragma once

#include "Config.h"

class FeatureUniversalConfig final : public Config {
    Q_OBJECT

public:
    static FeatureUniversalConfig& instance();

protected:
    QCoro::Task<> config() override;

private:
    FeatureUniversalConfig() = default;
};
