#pragma once

#include "MainRemoteDataSource.h"
#include "MainRepository.h"

class LocaleRepositoryImpl final : public MainRepository {
public:
    explicit LocaleRepositoryImpl(std::shared_ptr<MainRemoteDataSource> source)
        : m_source(std::move(source)) {}

    QString fetchLocalization() override { return m_source->fetchLocalization(); }
    QCoro::Task<bool> updateLocalization(QString code) override {
        return m_source->updateLocalization(std::move(code));
    }

private:
    std::shared_ptr<MainRemoteDataSource> m_source;
};
