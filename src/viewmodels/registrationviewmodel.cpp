/*
 * Runs the self-registration wizard as a state machine: phone input, SMS code, e-mail, password,
 * then registration in progress or registration error. nextState and prevState are the page's
 * forward and back buttons. Each forward step sends one interactor action, and the answer moves
 * the state; m_waiting stops a second press from sending another request before the first is
 * answered. Verifying the SMS code leads one of two ways: with e-mail and password filled it
 * registers and activates the customer, otherwise it creates a demo account.
 */
#include "registrationviewmodel.h"

#include "accountbase.h"
#include "activateregisteredcustomer.h"
#include "connectors/registrationconnector.h"
#include "createdemoaccount.h"
#include "passwordshelper.h"
#include "phonenumberformatterregexp.h"
#include "registercustomer.h"
#include "registerfields.h"
#include "registervalidationerrors.h"
#include "requestcurrentaccount.h"
#include "sendsmscheckcode.h"
#include "setnotificationaccountcreation.h"
#include "verifyemailaddress.h"
#include "verifysmscheckcode.h"
#include "viewmodelslog.h"

namespace ViewModel {

Registration::Registration(QObject *parent)
    : Base(parent)
{
    using Interactor::Action::IA_RequestCurrentAccount;
    // The connector is only used for the connections its constructor makes, and it goes out of
    // scope at the end of the constructor.
    WireFrameConnector::Registration connector(this);

    // A demo account keeps the number and code it was made from: its
    // registration starts at the e-mail.
    auto *current = new IA_RequestCurrentAccount(false);
    connect(current, &IA_RequestCurrentAccount::currentAccount, this,
            [this](const Model::Accounts::AccountConstPtr_t &account) {
                // The user may have moved on while the answer was on its way.
                if (m_state != StatePhoneInput)
                    return;
                // Both the phone and the code must be non-empty to skip ahead; a null account, or
                // one missing either value, stays at phone input.
                if (account && !account->customerPhone().isEmpty() && !account->customerSmsCode().isEmpty()) {
                    qCDebug(lcViewModels) << "Registration: IA_RequestCurrentAccount: got phone and code, "
                                             "proceeding to email input";
                    setCustomerPhone(account->customerPhone());
                    setCheckCode(account->customerSmsCode());
                    setState(StateEmailInput);
                } else {
                    qCDebug(lcViewModels) << "Registration: IA_RequestCurrentAccount: no phone or code or "
                                             "account is null, proceeding to phone input";
                    setState(StatePhoneInput);
                }
            });
    Q_EMIT inqueueAction(current);
}

void Registration::setCustomerPhone(const QString &customerPhone)
{
    if (customerPhone == m_customerPhone)
        return;
    m_customerPhone = customerPhone;
    Q_EMIT customerPhoneChanged(m_customerPhone);
}

void Registration::setCheckCode(const QString &checkCode)
{
    if (checkCode == m_checkCode)
        return;
    m_checkCode = checkCode;
    Q_EMIT checkCodeChanged(m_checkCode);
}

void Registration::setCustomerEmail(const QString &customerEmail)
{
    if (customerEmail == m_customerEmail)
        return;
    m_customerEmail = customerEmail;
    Q_EMIT customerEmailChanged(m_customerEmail);
}

void Registration::setCustomerPassword(const QString &customerPassword)
{
    if (customerPassword == m_customerPassword)
        return;
    m_customerPassword = customerPassword;
    Q_EMIT customerPasswordChanged(m_customerPassword);
}

void Registration::setBundleName(const QString &bundleName)
{
    if (bundleName == m_bundleName)
        return;
    m_bundleName = bundleName;
    Q_EMIT bundleNameChanged(m_bundleName);
}

bool Registration::backKeyPressed()
{
    Q_EMIT backKey();
    return true;
}

QString Registration::cleanPhoneNumber(const QString &typed)
{
    // Everything from the first comma on is dropped before cleaning, and any plus sign left after
    // cleanNumber is removed too.
    const QString beforeTail = typed.section(QLatin1Char(','), 0, 0);
    return PhoneNumberFormatterRegexp::cleanNumber(beforeTail).remove(QLatin1Char('+'));
}

void Registration::setState(State state)
{
    if (state == m_state)
        return;
    qCDebug(lcViewModels) << Q_FUNC_INFO << "changing state from" << int(m_state) << "to" << int(state);
    m_state = state;
    Q_EMIT stateChanged(m_state);
}

bool Registration::dataComplete() const
{
    // This decides the path of a verified code: a full registration when both are filled, the demo
    // account otherwise.
    return !m_customerEmail.isEmpty() && !m_customerPassword.isEmpty();
}

bool Registration::waitingForAnswer() const
{
    if (m_waiting)
        qCDebug(lcViewModels) << Q_FUNC_INFO << "the step's request is still under way";
    return m_waiting;
}

void Registration::nextState()
{
    // Every step that sends a request first checks waitingForAnswer, except the password step.
    // checkPassword runs its local check first and checks only before it sends a request.
    switch (m_state) {
    case StatePhoneInput:
        if (waitingForAnswer())
            return;
        trackEvent(QStringLiteral("mobile_phone_entered"));
        requestCode(false);
        return;
    case StateSmsCodeInput:
        if (waitingForAnswer())
            return;
        trackEvent(QStringLiteral("sms_entered"));
        verifyCode();
        return;
    case StateEmailInput:
        if (waitingForAnswer())
            return;
        checkEmail();
        return;
    case StatePasswordInput:
        checkPassword();
        return;
    case StateRegistationInProgress:
        qCDebug(lcViewModels) << Q_FUNC_INFO << "no next step for registering, just waiting";
        return;
    case StateRegistationError:
        if (waitingForAnswer())
            return;
        // The password may have been changed since the server refused it:
        // it meets the policy before it is sent again.
        if (const PasswordsHelper::Error rule = PasswordsHelper::check(m_customerPassword);
            dataComplete() && rule != PasswordsHelper::NoError) {
            Q_EMIT validationError(PasswordsHelper::errorDescription(rule));
            return;
        }
        verifyCode();
        return;
    }
}

void Registration::prevState()
{
    switch (m_state) {
    // Back from the first step, or from a failed registration, abandons the whole registration.
    case StatePhoneInput:
    case StateRegistationError:
        Q_EMIT registrationCanceled();
        return;
    case StateSmsCodeInput:
        // With e-mail and password filled, the page emits goBack. Only an incomplete registration
        // falls back to phone input.
        if (dataComplete())
            Q_EMIT goBack();
        else
            setState(StatePhoneInput);
        return;
    case StateEmailInput:
        Q_EMIT goBack();
        return;
    case StatePasswordInput:
        setState(StateEmailInput);
        return;
    case StateRegistationInProgress:
        qCDebug(lcViewModels) << Q_FUNC_INFO << "registration in progress, unable to got to previous state";
        return;
    }
}

void Registration::requestNewCheckCode()
{
    // Resending uses the same guard as the forward steps, so taps during a pending request add no
    // extra SMS.
    if (waitingForAnswer())
        return;
    requestCode(false);
}

void Registration::trackEvent(const QString &step)
{
    // Every step is filed under the registration category as a single-item list.
    Base::trackEvent(QStringLiteral("registration"), QStringList {step}, true);
}

void Registration::requestCode(bool inRegistration)
{
    using Interactor::Action::IA_SendSMSCheckCode;
    // inRegistration is true only when a stored code expired during a registration attempt. It
    // decides whether a failure moves to the error state.
    auto *request = new IA_SendSMSCheckCode(cleanPhoneNumber(m_customerPhone));
    connect(request, &IA_SendSMSCheckCode::requested, this, [this, inRegistration] {
        m_waiting = false;
        setState(StateSmsCodeInput);
        // The code kept since the number was confirmed is no longer good:
        // without a word the new SMS would come as a surprise.
        if (inRegistration)
            Q_EMIT validationError(tr("The code has expired. We have sent you a new one."));
    });
    connect(request, &IA_SendSMSCheckCode::validationError, this,
            [this, inRegistration](RegisterValidationErrors::Type type) {
                m_waiting = false;
                // Outside a registration, the state stays where it is so the user can correct the
                // number; inside one, it moves to the error state.
                if (inRegistration)
                    setState(StateRegistationError);
                Q_EMIT validationError(RegisterValidationErrors::toString(type));
            });
    connect(request, &IA_SendSMSCheckCode::error, this, [this, inRegistration](ConnectionErrors::Type type) {
        m_waiting = false;
        if (inRegistration)
            setState(StateRegistationError);
        reportConnectionError(type);
    });
    // The flag is set after the connections are made and before the request is queued, so an
    // answer clears it.
    m_waiting = true;
    Q_EMIT inqueueAction(request);
}

void Registration::verifyCode()
{
    using Interactor::Action::IA_VerifySMSCheckCode;
    // Whether this verification registers the customer or makes a demo
    // account is decided now, not when the answer comes; so is whether the
    // code was just typed or is the one kept from earlier.
    const bool complete = dataComplete();
    // typed is true only for a code entered at the code step. A call from the e-mail, password or
    // error step is using the stored code.
    const bool typed = m_state == StateSmsCodeInput;
    auto *verification = new IA_VerifySMSCheckCode(cleanPhoneNumber(m_customerPhone), m_checkCode);
    connect(verification, &IA_VerifySMSCheckCode::verified, this, [this, complete, typed](bool success) {
        m_waiting = false;
        // Example outcomes: a success with complete data registers the customer. A success without
        // it takes the demo path. A failure with complete data and a stored code asks for a new
        // SMS with inRegistration true.
        if (success && complete) {
            registerCustomer();
        } else if (success) {
            trackEvent(QStringLiteral("sms_ok"));
            activateDemoAccount();
        } else if (complete && !typed) {
            // The stored code has expired: a new one continues the registration.
            requestCode(true);
        } else {
            // A mistyped code is the user's to correct: sending a new SMS for
            // each typing error would leave them guessing which code counts.
            if (complete)
                setState(StateSmsCodeInput);
            trackEvent(QStringLiteral("sms_invalid"));
            Q_EMIT validationError(tr("Validation failed. Check the code and try again"));
        }
    });
    connect(verification, &IA_VerifySMSCheckCode::error, this, [this, complete](ConnectionErrors::Type type) {
        m_waiting = false;
        trackEvent(QStringLiteral("sms_error"));
        if (complete)
            setState(StateRegistationError);
        reportConnectionError(type);
    });
    // Set only after complete and typed have been captured, so typed still reflects the step the
    // call came from.
    if (complete)
        setState(StateRegistationInProgress);
    m_waiting = true;
    Q_EMIT inqueueAction(verification);
}

void Registration::checkEmail()
{
    using Interactor::Action::IA_VerifyEmailAddress;
    auto *check = new IA_VerifyEmailAddress(m_customerEmail);
    connect(check, &IA_VerifyEmailAddress::verified, this, [this] {
        m_waiting = false;
        trackEvent(QStringLiteral("email_entered"));
        setState(StatePasswordInput);
    });
    connect(check, &IA_VerifyEmailAddress::validationError, this,
            [this](RegisterValidationErrors::Type type) {
                m_waiting = false;
                Q_EMIT validationError(RegisterValidationErrors::toString(type));
            });
    connect(check, &IA_VerifyEmailAddress::error, this, [this](ConnectionErrors::Type type) {
        m_waiting = false;
        reportConnectionError(type);
    });
    m_waiting = true;
    Q_EMIT inqueueAction(check);
}

void Registration::checkPassword()
{
    const PasswordsHelper::Error rule = PasswordsHelper::check(m_customerPassword);
    if (rule != PasswordsHelper::NoError) {
        Q_EMIT validationError(PasswordsHelper::errorDescription(rule));
        return;
    }
    // An empty bundle name sends the user to package selection instead of verifying the code. With
    // a bundle chosen, the verification that leads to registration runs.
    if (m_bundleName.isEmpty()) {
        trackEvent(QStringLiteral("password_entered"));
        Q_EMIT proceedToPackageSelection();
        return;
    }
    if (waitingForAnswer())
        return;
    verifyCode();
}

void Registration::registerCustomer()
{
    using Interactor::Action::IA_RegisterCustomer;
    // The cleaned phone number and the current code go to the server together with e-mail,
    // password and bundle.
    auto *registration = new IA_RegisterCustomer(
        m_customerEmail, m_customerPassword, cleanPhoneNumber(m_customerPhone), m_checkCode, m_bundleName);
    connect(registration, &IA_RegisterCustomer::registrationStarted, this, [this](const QString &token) {
        m_waiting = false;
        // The token is kept for the activation that follows at once.
        m_registrationToken = token;
        activateRegisteredCustomer();
    });
    connect(registration, &IA_RegisterCustomer::validationErrors, this,
            [this](const RegisterValidationFieldsErrors &errors) {
                m_waiting = false;
                setState(StateRegistationError);
                // Only a refused password is the user's to mend here.
                const auto password = errors.constFind(RegisterFields::PasswordField);
                // Only a password error is shown by its own text; an error on any other field gets
                // the generic message.
                if (password != errors.cend())
                    Q_EMIT validationError(RegisterValidationErrors::toString(password.value()));
                else
                    Q_EMIT error(tr("Error occured. Try again later."));
            });
    connect(registration, &IA_RegisterCustomer::error, this, [this](ConnectionErrors::Type type) {
        m_waiting = false;
        setState(StateRegistationError);
        reportConnectionError(type);
    });
    m_waiting = true;
    Q_EMIT inqueueAction(registration);
}

void Registration::activateDemoAccount()
{
    using namespace Interactor::Action;
    // The profile then invites the demo user to create the account.
    Q_EMIT inqueueAction(new IA_SetNotificationAccountCreation(true));
    // The demo account is made from the cleaned number and the verified code.
    Q_EMIT inqueueAction(new IA_CreateDemoAccount(cleanPhoneNumber(m_customerPhone), m_checkCode));
}

void Registration::activateRegisteredCustomer()
{
    using namespace Interactor::Action;
    // The account-creation notification is switched on only when no e-mail was given.
    Q_EMIT inqueueAction(new IA_SetNotificationAccountCreation(m_customerEmail.isEmpty()));
    Q_EMIT inqueueAction(
        new IA_ActivateRegisteredCustomer(m_customerEmail, m_customerPassword, m_registrationToken));
    // registered goes out right after the activation is queued, without waiting for its answer.
    Q_EMIT registered();
}

void Registration::reportConnectionError(ConnectionErrors::Type type)
{
    // A missing network gets its own text; every other connection error gets the generic one.
    if (type == ConnectionErrors::NoNetworkError)
        Q_EMIT error(tr("Network error. Try again later."));
    else
        Q_EMIT error(tr("Error occured. Try again later."));
}

} // namespace ViewModel
