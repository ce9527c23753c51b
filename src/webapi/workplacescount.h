#pragma once

#include <QMetaType>
#include <QSharedPointer>

namespace JsonRpcApi {

// How many workplaces the customer's account has, uses and has free.
struct WorkplacesCount
{
    WorkplacesCount(int totalCount, int usedCount, int freeCount)
        : totalCount(totalCount)
        , usedCount(usedCount)
        , freeCount(freeCount)
    { }

    int totalCount = 0;
    int usedCount = 0;
    int freeCount = 0;
};

using WorkplacesCount_t = QSharedPointer<WorkplacesCount>;

} // namespace JsonRpcApi

Q_DECLARE_METATYPE(JsonRpcApi::WorkplacesCount_t)
