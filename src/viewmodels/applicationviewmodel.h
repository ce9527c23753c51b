#pragma once

#include "accountcontroller.h"
#include "viewmodelbase.h"

#include <QChar>
#include <QString>
#include <QVariant>

namespace ViewModel {

// The view model of the application window's root page. It starts the back
// end (the database check, then the facade's staged start) and holds the
// start state, which the page turns into its one visible screen: splash,
// database migration, sign-in, the main view. It takes the application
// router's requests out to the window: alerts, the in-call view, onboarding,
// key tones and the keyboard spacers.
//
// The window has one for its whole life; the state follows the account
// controller's authorisation from the interactor's start on.
class Application : public Base
{
    Q_OBJECT
    Q_PROPERTY(ViewModel::Application::State state READ state NOTIFY stateChanged)
    Q_PROPERTY(int mainTabIdx READ mainTabIdx CONSTANT)

public:
    enum State {
        StateSplash = 0,
        StateDbMigration = 1,
        StateNeedActivation = 2,
        StateActivated = 3,
        StateFirstLaunch = 4,
        StateRegistration = 5,
    };
    Q_ENUM(State)

    explicit Application(QObject *parent = nullptr);

    State state() const { return m_state; }
    // -1 until the start sequence has read the tab to open first.
    int mainTabIdx() const { return m_mainTabIdx; }

    // The back key never goes past the application window.
    bool backKeyPressed() override;

Q_SIGNALS:
    void notImplementedProcessing(const QString &info);
    void attention(const QString &title, const QString &text, const QString &imageURL,
                   const QVariant &actions);
    void attention2(const QString &title, const QString &text, const QString &imageURL,
                    const QVariant &actions);
    void attention2parent(const QString &title, const QString &text, const QString &imageURL,
                          const QVariant &actions, QObject *parent);
    void attention3(const QString &title, const QString &text, const QString &imageURL,
                    const QVariant &actions);
    void stateChanged(ViewModel::Application::State state);
    void showCurrentCallsView();
    void startOnboarding();
    void showWindow();
    void enableTopKeyboardSpacer(bool enable);
    void enableBottomKeyboardSpacer(bool enable);
    void loginPasswordError(const QString &title, const QString &text);
    void voipPushTokenError(int code);
    void deeplinkReceived(const QString &deeplinkUrl);
    void applicationZoneUpdated();
    void interactorErrorOccured(const QString &errorTitle, const QString &errorText);
    void showGeoLocationDisabled();

public Q_SLOTS:
    void hide();
    void playDtmf(QChar dtmf);
    void stopPlayingLastDtmf();
    void setOnboardingViewNeedToShow();
    void authorizationInfoClicked();
    QString getDebugInfo();
    bool isNeedShowDebugInfo();
    void proceedToActivation();
    // Opens the operator's page for users without an account.
    void proceedToRegistration();
    void trackStartTime(const QString &mainInvokedTime);

private:
    void setState(State state);
    void queueStartUp();
    void onInteractorInitialized();
    void onSavedAccountsChecked(bool hasSavedAccounts);
    void followAuthorizationState();
    void onAuthorizationState(AccountController::AuthorizationState state);
    void handleVoipLogs();

    State m_state = StateSplash;
    int m_mainTabIdx = -1;
    // No account was stored when last checked: a first launch.
    bool m_noSavedAccounts = false;
    // Counts the authorisation states seen, so that the saved-accounts answer
    // asked for under one state is dropped once a later state has come.
    quint64 m_authorizationStates = 0;
};

} // namespace ViewModel
