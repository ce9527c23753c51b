#pragma once

#include <QObject>

// The one status the engine gives each call; every value is one bit so that
// views can test a call against a set of statuses.
class CallStatus : public QObject
{
    Q_OBJECT
public:
    enum STATUS {
        NOT_USED = 1,
        OUT_TRYING = 2,
        OUT_ESTABLISHED = 4,
        OUT_PAUSED = 8,
        IN_RECEIVED = 16,
        IN_ESTABLISHED = 32,
    };
    Q_ENUM(STATUS)
};
