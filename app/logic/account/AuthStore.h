/*
 * Keeps the state of the account forms and offers it to QML as read-only properties. None of them
 * has a WRITE accessor, so data travels in a circle: QML passes input in through the invokable
 * methods, and bindings read results back through the getters when a change signal is sent. The
 * invokables return nothing, so a page learns the outcome from the properties, while C++ callers
 * can await the Task-returning flows and know when they have ended. The store shares ownership of
 * its AuthService but only borrows the NavigationService.
 */
#pragma once

#include "AuthService.h"
#include "ObservableObject.h"

#include <QCoroTask>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include <memory>

// A forward declaration is enough here because the class is only named as a reference; code that
// calls its methods needs the full header.
class NavigationService;

// What the sign-in, registration, reset and confirmation pages share while the sign-in area is shown: the
// four inputs with their error texts, the busy flags, the dialogs' flags and the reset countdown.
class AuthStore : public ObservableObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString emailText READ emailText NOTIFY emailTextChanged)
    Q_PROPERTY(QString passwordText READ passwordText NOTIFY passwordTextChanged)
    Q_PROPERTY(QString repeatePassword READ repeatePassword NOTIFY repeatePasswordChanged)
    Q_PROPERTY(QString refCodeText READ refCodeText NOTIFY refCodeTextChanged)
    Q_PROPERTY(QString errorMessageEmail READ errorMessageEmail NOTIFY errorMessageEmailChanged)
    Q_PROPERTY(QString errorMessagePassword READ errorMessagePassword NOTIFY errorMessagePasswordChanged)
    Q_PROPERTY(
        QString errorMessageRepeatePassword READ errorMessageRepeatePassword NOTIFY errorMessageRepeatePasswordChanged)
    Q_PROPERTY(QString errorMessageRefCode READ errorMessageRefCode NOTIFY errorMessageRefCodeChanged)
    Q_PROPERTY(bool statusButtonLoading READ statusButtonLoading NOTIFY statusButtonLoadingChanged)
    Q_PROPERTY(bool methodIsLoading READ methodIsLoading NOTIFY methodIsLoadingChanged)
    Q_PROPERTY(bool isOpenViaURLShowing READ isOpenViaURLShowing NOTIFY isOpenViaURLShowingChanged)
    Q_PROPERTY(bool isConfirmDialogShowing READ isConfirmDialogShowing NOTIFY isConfirmDialogShowingChanged)
    Q_PROPERTY(
        bool isConfirmEmailDialogShowing READ isConfirmEmailDialogShowing NOTIFY isConfirmEmailDialogShowingChanged)
    Q_PROPERTY(int secondsRemaining READ secondsRemaining NOTIFY secondsRemainingChanged)
    Q_PROPERTY(bool isTimerFinished READ isTimerFinished NOTIFY isTimerFinishedChanged)
    Q_PROPERTY(bool isButtonForgetShowed READ isButtonForgetShowed NOTIFY isButtonForgetShowedChanged)
    Q_PROPERTY(bool hasSavedUsername READ hasSavedUsername CONSTANT)

public:
    static constexpr int resendSeconds = 59;

    // Over the registry's AuthService: the sign-in area creates one for as long as it is shown.
    explicit AuthStore(QObject* parent = nullptr);
    // Takes both collaborators from the caller. The navigation object is kept by reference and not
    // owned, so it must outlive the store; the service stays alive through the shared pointer.
    AuthStore(std::shared_ptr<AuthService> service, NavigationService& navigation, QObject* parent = nullptr);
    ~AuthStore() override;

    // The text getters return references to the members, so a later edit changes what a held
    // reference shows. Code that needs the value as it was before a co_await has to copy it first.
    const QString& emailText() const { return m_emailText; }
    const QString& passwordText() const { return m_passwordText; }
    const QString& repeatePassword() const { return m_repeatePassword; }
    const QString& refCodeText() const { return m_refCodeText; }
    const QString& errorMessageEmail() const { return m_errorMessageEmail; }
    const QString& errorMessagePassword() const { return m_errorMessagePassword; }
    const QString& errorMessageRepeatePassword() const { return m_errorMessageRepeatePassword; }
    const QString& errorMessageRefCode() const { return m_errorMessageRefCode; }
    bool statusButtonLoading() const { return m_statusButtonLoading; }
    bool methodIsLoading() const { return m_methodIsLoading; }
    bool isOpenViaURLShowing() const { return m_isOpenViaURLShowing; }
    bool isConfirmDialogShowing() const { return m_isConfirmDialogShowing; }
    bool isConfirmEmailDialogShowing() const { return m_isConfirmEmailDialogShowing; }
    int secondsRemaining() const { return m_secondsRemaining; }
    bool isTimerFinished() const { return m_isTimerFinished; }
    bool isButtonForgetShowed() const { return m_isButtonForgetShowed; }
    // Declared CONSTANT, without a change signal: the value has to be settled before QML first
    // reads it, because bindings are not told of a later change.
    bool hasSavedUsername() const { return m_hasSavedUsername; }

    // The inputs, as the user edits them.
    Q_INVOKABLE void editEmail(const QString& text);
    Q_INVOKABLE void editPassword(const QString& text);
    Q_INVOKABLE void editRepeatPassword(const QString& text);
    Q_INVOKABLE void editRefCode(const QString& text);

    Q_INVOKABLE void validateLoginRequest();
    Q_INVOKABLE void validateRegistrationRequest();
    Q_INVOKABLE void forgotPassword();
    Q_INVOKABLE void checkIsApproved();
    Q_INVOKABLE void openAuthScreen();
    Q_INVOKABLE void openRegistrationScreen();
    Q_INVOKABLE void openForgotPasswordScreen();
    Q_INVOKABLE void clearTimer();
    Q_INVOKABLE void setOpenViaURLShowing(bool showing);
    Q_INVOKABLE void setConfirmDialogShowing(bool showing);
    Q_INVOKABLE void setConfirmEmailDialogShowing(bool showing);

    // The same flows, awaitable.
    QCoro::Task<> login();
    // A QCoro::Task starts running when it is called, and discarding it does not cancel it. A flow
    // can therefore resume after the store has been destroyed, so members may be touched after an
    // await only once the store is known to exist; UserService uses a QPointer for the same
    // purpose.
    QCoro::Task<> registration();
    QCoro::Task<> resetPassword();
    QCoro::Task<> confirmEmail();

    // Empty for a valid value.
    static QString emailError(const QString& email);
    // Being static, it sees one password and no members, so comparing it with the repeated one has
    // to be done where both are available.
    static QString passwordError(const QString& password);
    // The text a failed sign-in shows, from the backend's message.
    static QString signInErrorText(const RemoteException& error);

Q_SIGNALS:
    // The change signals carry no value: a binding calls the getter again on receiving one. The
    // member must therefore be assigned before its signal is sent, or QML keeps the old value.
    void emailTextChanged();
    void passwordTextChanged();
    void repeatePasswordChanged();
    void refCodeTextChanged();
    void errorMessageEmailChanged();
    void errorMessagePasswordChanged();
    void errorMessageRepeatePasswordChanged();
    void errorMessageRefCodeChanged();
    void statusButtonLoadingChanged();
    void methodIsLoadingChanged();
    void isOpenViaURLShowingChanged();
    void isConfirmDialogShowingChanged();
    void isConfirmEmailDialogShowingChanged();
    void secondsRemainingChanged();
    void isTimerFinishedChanged();
    void isButtonForgetShowedChanged();

private:
    // Signs in with the e-mail and password; after a registration the e-mail goes on to the home screen.
    QCoro::Task<> signIn(bool isRegistration);
    // Both parameters are bool, so swapped arguments compile without a warning; the order is
    // status, then method.
    void setBusy(bool status, bool method);
    void clearPasswordFields();
    void startCountdown();
    void tick();

    std::shared_ptr<AuthService> m_service;
    NavigationService& m_navigation;
    QString m_emailText;
    QString m_passwordText;
    QString m_repeatePassword;
    QString m_refCodeText;
    QString m_errorMessageEmail;
    QString m_errorMessagePassword;
    QString m_errorMessageRepeatePassword;
    QString m_errorMessageRefCode;
    // Starts true while m_methodIsLoading starts false, so the two flags are not interchangeable
    // in a binding.
    bool m_statusButtonLoading = true;
    bool m_methodIsLoading = false;
    bool m_isOpenViaURLShowing = false;
    bool m_isConfirmDialogShowing = false;
    bool m_isConfirmEmailDialogShowing = false;
    // A new store reads 59 here with m_isTimerFinished already true. The number alone does not
    // tell whether a countdown is running; the flag has to be read with it.
    int m_secondsRemaining = resendSeconds;
    bool m_isTimerFinished = true;
    bool m_isButtonForgetShowed = true;
    bool m_hasSavedUsername = false;
    // Held by value and declared last, so it is destroyed before the other members, and its
    // destruction stops it: no timeout can arrive once they are gone.
    QTimer m_countdown;
};
