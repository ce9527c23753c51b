#pragma once

#include "remotesettings.h"
#include "transport.h"

#include <QObject>
#include <QTimer>

#include <optional>

class AccountsModel;
class PhoneThread;

// Applies VoIP settings pushed by the operator to the engine and stores them,
// once per tag, when they are meant for this workplace, device and platform
// and no call is running. The stored tag is its only memory across runs.
// Settings pushed during a call are held, the newest only, and applied once
// the last call has ended: a transport change in a call would cut it off, and
// waiting for the next push would leave the old settings in force meanwhile.
//
// A new transport takes the line off the registrar first. The worker thread
// is not held while the registrar answers: the transport is put in place
// once the line is off, or after the registration wait of the engine at the
// latest, and the line then registers again. A call that begins meanwhile
// keeps the old transport, and the line registers again over it for the
// call's duration; the switch starts over after the last call.
class PhoneSettings : public QObject
{
public:
    PhoneSettings(AccountsModel &accounts, PhoneThread &engine, QObject *parent);

    void applyRemoteSettings(const Model::RemoteSettings &settings);

private:
    bool isMeantForThisInstallation(const Model::RemoteSettings &settings, const QString &workplaceId) const;
    void applyTransport(const QString &protocol);
    void applyIceAndStun(const Model::RemoteSettings &settings);
    void applyAudioDevices(const Model::RemoteSettings &settings);
    void applyHeldSettings();
    void switchTransport(const Transport &transport);
    void finishTransportSwitch();
    void resumeTransportSwitch();

    AccountsModel &m_accounts;
    PhoneThread &m_engine;
    std::optional<Model::RemoteSettings> m_heldDuringCall;
    // The transport to put in place once the line is off the registrar.
    std::optional<Transport> m_pendingTransport;
    // The line is back on the registrar over the old transport until the last call ends.
    bool m_transportWaitsForCalls = false;
    QTimer m_registrationWait;
};
