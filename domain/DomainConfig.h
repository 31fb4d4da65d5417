/*
 * Declares the single configuration object whose config() step sets up the domain layer.
 */
#pragma once

#include "Config.h"

class DomainConfig final : public Config {
    Q_OBJECT

public:
    static DomainConfig& instance();

protected:
    QCoro::Task<> config() override;

private:
    DomainConfig() = default;
};
