#pragma once

#include <QString>

#include <linphone/core.h>

// The engine's sink of the SIP library's callbacks. Every operation runs on the
// engine thread, nested in one of the engine's own calls into the core.
class IPhoneCallBacks
{
public:
    virtual void setActivated(QString user, QString domain) = 0;
    virtual void setActivationInProgress(QString user, QString domain) = 0;
    virtual void setDeactivated(QString user, QString domain) = 0;
    virtual void setActivationError(QString user, QString domain, LinphoneAccount *account,
                                    QString message) = 0;
    virtual void setActivationNone(QString user, QString domain) = 0;
    virtual void setCallState(LinphoneCall *call, LinphoneCallState state, const char *message) = 0;
    virtual void setCallStatistics(LinphoneCall *call, const LinphoneCallStats *stats) = 0;
    virtual void setReceivedMessage(LinphoneChatRoom *room, const char *from, const char *user,
                                    const char *text) = 0;
    virtual void setEchoCalibrationStatus(LinphoneEcCalibratorStatus status, int delay) = 0;
    virtual void setFriendStatus(LinphoneFriend *contact) = 0;
    virtual void needToChangePort(LinphoneCore *core, bool tcp, int port) = 0;
    virtual void setTransferState(LinphoneCall *call, LinphoneCallState state) = 0;
    // The core added a finished call to its own list of past calls.
    virtual void setCallLogUpdated() = 0;
    // The core reported a SIP event (before the report itself, if it has one):
    // more are likely to follow soon.
    virtual void coreActivity() = 0;

protected:
    ~IPhoneCallBacks() = default;
};
