#pragma once

#include "FetchIsAuthUseCase.h"
#include "FetchPasswordUseCase.h"
#include "FetchSpParamUseCase.h"
#include "FetchUsernameUseCase.h"
#include "ForgotPasswordUseCase.h"
#include "ObservableObject.h"
#include "RequestLoginUseCase.h"
#include "RequestLogoutUseCase.h"
#include "RequestRegistrationUseCase.h"
#include "SaveSpParamUseCase.h"

#include <QCoroTask>

#include <memory>

// Whether a usable sign-in is stored and whether the user agreement still waits to be accepted, and the
// sign-in calls of the sign-in screens.
class AuthService : public ObservableObject {
    Q_OBJECT
    Q_PROPERTY(bool isAuth READ isAuth NOTIFY isAuthChanged)
    Q_PROPERTY(bool isShowPrivacy READ isShowPrivacy NOTIFY isShowPrivacyChanged)
    Q_PROPERTY(bool isLoaded READ isLoaded NOTIFY isLoadedChanged)

public:
    struct UseCases {
        std::shared_ptr<FetchIsAuthUseCase> fetchIsAuth;
        std::shared_ptr<RequestLoginUseCase> login;
        std::shared_ptr<RequestLogoutUseCase> logout;
        std::shared_ptr<RequestRegistrationUseCase> registration;
        std::shared_ptr<ForgotPasswordUseCase> forgotPassword;
        std::shared_ptr<FetchUsernameUseCase> fetchUsername;
        std::shared_ptr<FetchPasswordUseCase> fetchPassword;
        std::shared_ptr<FetchSpParamUseCase> fetchSpParam;
        std::shared_ptr<SaveSpParamUseCase> saveSpParam;
    };

    explicit AuthService(UseCases useCases);

    bool isAuth() const { return m_isAuth; }
    bool isShowPrivacy() const { return m_isShowPrivacy; }
    // The first reading of both values has finished.
    bool isLoaded() const { return m_isLoaded; }

    // The first reading: the stored sign-in, then the agreement. Run once at start.
    QCoro::Task<> init();
    // Completes once the first reading has finished, at once when it has.
    QCoro::Task<> loaded();

    QCoro::Task<> fetchIsAuth();
    void fetchSpParam();
    QCoro::Task<> saveSpParam();

    QCoro::Task<Outcome<bool>> login(QString username, QString password);
    QCoro::Task<Outcome<bool>> registration(QString username, QString password, QString inviteLink);
    QCoro::Task<Outcome<bool>> forgotPassword(QString username);
    std::optional<QString> fetchUsername() { return m_useCases.fetchUsername->execute(); }
    QCoro::Task<std::optional<QString>> fetchPassword() { return m_useCases.fetchPassword->execute(); }

Q_SIGNALS:
    void isAuthChanged();
    void isShowPrivacyChanged();
    void isLoadedChanged();

private:
    UseCases m_useCases;
    bool m_isAuth = false;
    bool m_isShowPrivacy = false;
    bool m_isLoaded = false;
};
