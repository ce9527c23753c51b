#pragma once

#include "objectwithinitialization.h"
#include "pauseseam.h"
#include "phonenumberstring.h"
#include "statusfilter.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <chrono>
#include <functional>

#include <linphone/core.h>

// Publishes the account's own presence and keeps the SIP core's friends in step
// with the numbers whose presence is watched: each watched number is a friend
// with a presence subscription. A new watched list waits 10 s, so that a burst
// of changes is applied once.
//
// Thread contract: lives on the engine thread with the SIP core, whose event
// loop delivers the deferral timer.
class StatusManager : public QObject, public ObjectWithInitialization<LinphoneCore>
{
    Q_OBJECT
public:
    static constexpr int kContactsDeferralMs = 10000;

    // Waits out the deferral: the product's runs a coarse timer; a test's
    // takes the pause and ends it when it chooses. The end is dropped with
    // its scope, which goes when a newer list starts the deferral again.
    using Timer = Platform::PauseSeam;

    explicit StatusManager(QObject *parent = nullptr);
    ~StatusManager() override;

    // Applies to the deferrals that start afterwards; an empty timer restores the product's.
    void setTimer(Timer timer);

    void SetStatus(bool online);
    void Deinitialize();

    void SetContacts(const QStringList &contacts);
    void SendSetContactsDeferred();
    void KillDelayedTimer();
    void ProcessIncomingStatus(LinphoneFriend *watched);

    void SetContactsDefferedProcessing(QStringList contacts);
    void SeparateContacts(const QStringList &wanted, QList<LinphoneFriend *> &notWanted, QStringList &toAdd,
                          QList<LinphoneFriend *> &toUnsubscribe, QList<LinphoneFriend *> &toSubscribe) const;
    void EnableSubscribesContacts(const QList<LinphoneFriend *> &friends, bool enable);
    void AddContacts(const QStringList &numbers);
    void RemoveContacts(const QList<LinphoneFriend *> &friends);

signals:
    void contactStatusChanged(PhoneNumberString inPhone, int inOnlineFlag);

private:
    StatusFilter m_filter;
    Timer m_timer;
    // The running deferral, if any.
    QPointer<QObject> m_deferral;
    QStringList m_pendingContacts;
};
