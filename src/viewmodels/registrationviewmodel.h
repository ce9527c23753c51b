#pragma once

#include "connectionerrors.h"
#include "viewmodelbase.h"

#include <QString>
#include <QVariant>

namespace ViewModel {

// A new business customer's self-registration, one input at a time: the
// mobile number, the SMS check code, the e-mail, the password and a tariff
// package, then the registration on the server and the sign-in as the new
// customer. A confirmed number with nothing else known signs in a demo
// account for it; a registration started later from that demo account
// begins at the e-mail, with the number and code the account kept.
//
// The page writes each step's input into its property and calls nextState();
// the steps' requests run as registration actions and their answers move the
// state on or come back as validationError() or error().
class Registration : public Base
{
    Q_OBJECT
    Q_PROPERTY(ViewModel::Registration::State state READ state NOTIFY stateChanged)
    Q_PROPERTY(QString customerPhone READ customerPhone WRITE setCustomerPhone NOTIFY customerPhoneChanged)
    Q_PROPERTY(QString checkCode READ checkCode WRITE setCheckCode NOTIFY checkCodeChanged)
    Q_PROPERTY(QString customerEmail READ customerEmail WRITE setCustomerEmail NOTIFY customerEmailChanged)
    Q_PROPERTY(QString customerPassword READ customerPassword WRITE setCustomerPassword NOTIFY
                   customerPasswordChanged)
    Q_PROPERTY(QString bundleName READ bundleName WRITE setBundleName NOTIFY bundleNameChanged)

public:
    // The last two keys are spelled as the pages know them.
    enum State {
        StatePhoneInput = 0,
        StateSmsCodeInput = 1,
        StateEmailInput = 2,
        StatePasswordInput = 3,
        StateRegistationInProgress = 4,
        StateRegistationError = 5,
    };
    Q_ENUM(State)

    explicit Registration(QObject *parent = nullptr);

    State state() const { return m_state; }
    QString customerPhone() const { return m_customerPhone; }
    QString checkCode() const { return m_checkCode; }
    QString customerEmail() const { return m_customerEmail; }
    QString customerPassword() const { return m_customerPassword; }
    QString bundleName() const { return m_bundleName; }

    void setCustomerPhone(const QString &customerPhone);
    void setCheckCode(const QString &checkCode);
    void setCustomerEmail(const QString &customerEmail);
    void setCustomerPassword(const QString &customerPassword);
    void setBundleName(const QString &bundleName);

    // The page steps back (prevState) when it sees backKey; the key goes no
    // further.
    bool backKeyPressed() override;

    // The number the server gets: the digits before the first ",".
    static QString cleanPhoneNumber(const QString &typed);

    Q_INVOKABLE void nextState();
    Q_INVOKABLE void prevState();
    Q_INVOKABLE void requestNewCheckCode();
    Q_INVOKABLE void trackEvent(const QString &step);

Q_SIGNALS:
    void backKey();
    void hideMe();
    void stateChanged(ViewModel::Registration::State state);
    void customerPhoneChanged(QString customerPhone);
    void checkCodeChanged(QString checkCode);
    void customerEmailChanged(QString customerEmail);
    void customerPasswordChanged(QString customerPassword);
    void bundleNameChanged(QString bundleName);
    void validationError(const QString &message);
    void error(const QString &message);
    void registrationCanceled();
    void registered();
    void goBack();
    void proceedToPackageSelection();
    void attention(const QString &title, const QString &text, const QString &imageURL,
                   const QVariant &actions);

private:
    void setState(State state);
    bool dataComplete() const;
    // Asks for an SMS code; inRegistration: the server no longer confirmed
    // the stored code of a complete form, so a failure ends in the error
    // state rather than leaving the wait on screen.
    void requestCode(bool inRegistration);
    void verifyCode();
    void checkEmail();
    void checkPassword();
    void registerCustomer();
    void activateDemoAccount();
    void activateRegisteredCustomer();
    void reportConnectionError(ConnectionErrors::Type type);
    // Whether a step's request is still unanswered: a second press of "next"
    // meanwhile would, for example, sign in a second demo account.
    bool waitingForAnswer() const;

    State m_state = StatePhoneInput;
    QString m_customerPhone;
    QString m_checkCode;
    QString m_customerEmail;
    QString m_customerPassword;
    QString m_bundleName;
    QString m_registrationToken;
    bool m_waiting = false;
};

} // namespace ViewModel
