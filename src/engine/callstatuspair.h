#pragma once

#include "calldescription.h"
#include "callstatus.h"

#include <QList>
#include <QMetaType>

// One call of the SIP core with its status.
class CallStatusPair
{
public:
    CallDescription callDescription;
    CallStatus::STATUS callStatus = CallStatus::NOT_USED;
};

using CallStatusContainer = QList<CallStatusPair>;

Q_DECLARE_METATYPE(CallStatusPair)
