#pragma once

#include "Config.h"

// The shared layer registers nothing of its own; it exists so that every layer is brought up the same way.
class SharedConfig final : public Config {
    Q_OBJECT

public:
    static SharedConfig& instance();

protected:
    QCoro::Task<> config() override;

private:
    SharedConfig() = default;
};
