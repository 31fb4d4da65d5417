#pragma once

#include "Config.h"

class DataConfig final : public Config {
    Q_OBJECT

public:
    static DataConfig& instance();

protected:
    QCoro::Task<> config() override;

private:
    DataConfig() = default;
};
