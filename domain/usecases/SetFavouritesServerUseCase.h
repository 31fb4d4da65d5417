#pragma once

#include "UseCase.h"
#include "VPNRepository.h"

class SetFavouritesServerUseCase : public UseCase<VPNRepository> {
public:
    using UseCase::UseCase;
    QCoro::Task<Outcome<bool>> execute(qint64 serverId, bool isFavourite) {
        return m_repository->setFavouritesServer(serverId, isFavourite);
    }
};
