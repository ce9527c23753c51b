/*
 * Holds a registration state plus an optional error code. Two statuses compare by state and, only
 * in STATE_ERROR, also by error.
 */
#pragma once

#include "activationerrors.h"

#include <QMetaType>

#include <optional>

// The engine's registration state; an error is present only in a status built from one.
class ActivationStatus
{
public:
    enum STATE : qint32 {
        STATE_DEACTIVATED = 0,
        STATE_IN_PROGRESS = 1,
        STATE_ACTIVATED = 2,
        STATE_NONE = 3,
        STATE_ERROR = 4,
    };

    ActivationStatus() = default;
    // This constructor is implicit, so a bare STATE converts to a status; a STATE_ERROR made this
    // way carries no error code.
    ActivationStatus(STATE state)
        : m_state(state)
    { }
    ActivationStatus(ActivationErrors::TYPE error)
        : m_state(STATE_ERROR)
        , m_error(error)
    { }

    STATE state() const { return m_state; }
    std::optional<ActivationErrors::TYPE> error() const { return m_error; }

    bool operator==(const ActivationStatus &other) const
    {
        if (m_state != other.m_state)
            return false;
        // For example, two STATE_ERROR statuses, one built from an error code and one from the
        // STATE constructor, compare unequal.
        return m_state != STATE_ERROR || m_error == other.m_error;
    }
    bool operator!=(const ActivationStatus &other) const { return !(*this == other); }

private:
    STATE m_state = STATE_DEACTIVATED;
    std::optional<ActivationErrors::TYPE> m_error;
};

Q_DECLARE_METATYPE(ActivationStatus)
