#pragma once

#include <QObject>

// Holder of the set-up and connection states shown to the user; QML creates
// it to reach the enumeration as ConnectionStates.Connected and so on.
class ConnectionStates : public QObject
{
    Q_OBJECT

public:
    // ReservatingNumbers keeps its historical spelling: QML and stored
    // state names use it.
    enum Type {
        Undefined = 0,
        ReservatingNumbers = 1,
        AddingNumbers = 2,
        AddingServices = 3,
        CreatingWorkplaces = 4,
        CreatingAccount = 5,
        AccountBlocked = 6,
        AccountFinBlocked = 7,
        NoConnection = 8,
        NoLocationAccess = 9,
        NoBackgroundLocationAccess = 10,
        NoLocationProvider = 11,
        NoFullLocationAccuracy = 12,
        FakeLocationDetected = 13,
        Connecting = 14,
        Connected = 15,
        VpnDetected = 16,
        // The server does not answer properly; the program keeps asking.
        ServerUnavailable = 17,
        // The server refuses what the account needs.
        ServiceRefused = 18,
    };
    Q_ENUM(Type)

    explicit ConnectionStates(QObject *parent = nullptr);
};
