#pragma once

#include "databasecommandbasic.h"

// Reads the largest stored event id over every account.
class DBC_HistoryMaxIdGetter : public DatabaseCommandBasic
{
    Q_OBJECT

public:
    DBC_HistoryMaxIdGetter();
    ~DBC_HistoryMaxIdGetter() override;

    void run() override;

signals:
    // 0 for an empty history, -1 when the id cannot be read.
    void maxEventIdLoaded(int maxEventId);
};
