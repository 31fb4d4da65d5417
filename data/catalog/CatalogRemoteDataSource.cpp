#include "CatalogRemoteDataSource.h"

#include "RemoteCall.h"

QCoro::Task<Outcome<AgreementModel>> CatalogRemoteDataSource::fetchAgreementText() {
    const auto api = m_api;
    const std::function<QCoro::Task<AgreementModel>()> call = [api]() -> QCoro::Task<AgreementModel> {
        co_return AgreementDataMapper::toModel(co_await api->fetchAgreementText());
    };
    co_return co_await remoteCall(call);
}
