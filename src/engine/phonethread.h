#pragma once

#include "activationerrors.h"
#include "activationstatus.h"
#include "calldescription.h"
#include "callerrors.h"
#include "callstatistics.h"
#include "phonenumberstring.h"
#include "phoneterminateparams.h"
#include "phonethreaderror.h"
#include "tlphone.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>

class PhoneThreadPrivate;

// The engine object the rest of the program holds: the facade with the SIP
// core iterated by a timer, the account's registration reported as activation
// signals, and the call signals of the engine.
//
// Thread contract: created, called and destroyed on one thread (the worker
// thread of the program's services); its signals come from that thread.
class PhoneThread : public QObject, public TLPhone
{
    Q_OBJECT
public:
    PhoneThread();
    ~PhoneThread() override;

    void Init(const QString &userAgentName, const QString &userAgentVersion) override;
    void Deinit() override;

    void SetBackgroundState(bool inBackground);
    void SetBackgroundRunning(bool running);
    bool GetBackgroundRunning() const;
    ActivationStatus GetActivationStatus() const;

    void CallToNumber(PhoneNumberString number, unsigned long windowId);
    void AcceptInCall(const QString &callId, unsigned long windowId);

    PhoneThreadPrivate *d_func();
    const PhoneThreadPrivate *d_func() const;

signals:
    void activated(QString inAccount, QString inDomain);
    void activationInProgress(QString inAccount, QString inDomain);
    void deactivated(QString inAccount, QString inDomain);
    void activationError(QString inAccount, QString inDomain, ActivationErrors::TYPE activationErrors);
    void activationNone(QString inAccount, QString inDomain);
    void activationRefresh(QString inAccount, QString inDomain);
    void callTryCalling(CallDescription call);
    void callEstablished(CallDescription call);
    void callPaused(CallDescription call);
    void callPausedByRemote(CallDescription call);
    void callResuming(CallDescription call);
    void callResumed(CallDescription call);
    void callTerminated(CallDescription call, QString inDtmf, PhoneTerminateParams inPhoneTerminateParams);
    void callError(CallDescription call, CallErrors::TYPE, QString errorMessage);
    void callInConference(CallDescription call, bool inConference);
    void callStatisticsUpdated(CallDescription call, CallStatistics callStatistics);
    void firstCallStarted(CallDescription call);
    void lastCallEnded();
    void firstCallActive();
    void allCallsPaused();
    void messageReceived(QString inMessage, PhoneNumberString inFromPhoneNumber);
    void messageDelivered(int inMessageId);
    void NumberPool(int iErr, QList<QVariant> list);
    void NumberUpdate(int iErr, QString hash);
    void numberPoolReinitialized();
    void echoCalibrationInProgress();
    void echoCalibrationDone();
    void echoCalibrationFailed();
    void contactStatusChanged(PhoneNumberString inPhone, int inOnlineFlag);
    void errorOccurred(PhoneThreadError error);
};
