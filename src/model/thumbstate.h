#pragma once

#include <QObject>

// Carries the states of a contact's thumbnail for QML (ThumbState.Loading…);
// never instantiated.
class ThumbState : public QObject
{
    Q_OBJECT

public:
    enum State {
        Loading = 0,
        Absent = 1,
        Present = 2,
    };
    Q_ENUM(State)

    ThumbState() = delete;
};
