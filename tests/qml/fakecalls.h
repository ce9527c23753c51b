#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

// Plays the engine for the call pages: each call below makes the GUI
// thread's CallSignalsObserver report what the engine would, so the voice
// lines and the in-call screen follow calls that no peer makes. It also
// plays the interactor's queue for one view model: the actions it hands over
// are written down ("IA_HoldResume <call id>") and never run; the questions
// whether the user takes part in the conference are answered as the test
// says. Calls are written down with what they carry ("IA_MakeCall <number>
// <tags, comma-separated>", "IA_ContactCopyRequester <identity text>"); with
// an accountSipLogin, the question for the current account is answered with
// an account of that SIP login.
class FakeCalls : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QStringList actions READ actions NOTIFY actionsChanged)
    Q_PROPERTY(bool localParticipantInConference MEMBER m_localParticipantInConference)
    Q_PROPERTY(QString accountSipLogin MEMBER m_accountSipLogin)

public:
    using QObject::QObject;

    QStringList actions() const { return m_actions; }
    Q_INVOKABLE void recordActionsOf(QObject *viewModel);
    Q_INVOKABLE void clearActions();

    Q_INVOKABLE void dial(const QString &callId, const QString &number);
    Q_INVOKABLE void ring(const QString &callId, const QString &number);
    Q_INVOKABLE void establish(const QString &callId);
    Q_INVOKABLE void hold(const QString &callId);
    Q_INVOKABLE void resume(const QString &callId);
    Q_INVOKABLE void end(const QString &callId);
    // error: a CallErrors value.
    Q_INVOKABLE void fail(const QString &callId, int error);
    Q_INVOKABLE void joinConference(const QString &callId, bool inConference);
    Q_INVOKABLE void setQuality(const QString &callId, double quality);

Q_SIGNALS:
    void actionsChanged();

private:
    void record(QObject *action);

    QStringList m_actions;
    bool m_localParticipantInConference = false;
    QString m_accountSipLogin;
};
