#pragma once

#include "objectwithinitialization.h"
#include "phonenumberstring.h"
#include "statusfilter.h"

#include <QList>
#include <QObject>
#include <QStringList>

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

    explicit StatusManager(QObject *parent = nullptr);
    ~StatusManager() override;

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

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    StatusFilter m_filter;
    int m_timerId = 0;
    QStringList m_pendingContacts;
};
