#pragma once

#include <QObject>

class AccountsModel;
class PhoneThread;

namespace Model {
class RemoteSettings;
}

// Applies VoIP settings pushed by the operator to the engine and stores them,
// once per tag, when they are meant for this workplace, device and platform
// and no call is running. The stored tag is its only memory.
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

    AccountsModel &m_accounts;
    PhoneThread &m_engine;
};
