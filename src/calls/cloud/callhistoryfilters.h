#pragma once

#include "callhistorytypes.h"

#include <QMetaType>
#include <QSharedPointer>

// The filters of the cloud history and of the company's call records, shared
// so that QML pages can hand them (usually null) to the view models and the
// queued signals can carry them.
using CallsHistoryFilterPtr = QSharedPointer<CallsHistoryFilter>;
using RecordsHistoryFilterPtr = QSharedPointer<RecordsHistoryFilter>;

Q_DECLARE_METATYPE(CallsHistoryFilterPtr)
Q_DECLARE_METATYPE(RecordsHistoryFilterPtr)
