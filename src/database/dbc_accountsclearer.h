#pragma once

#include "databasecommandbasic.h"

// Deletes every stored account with everything that belongs to them; the
// cached contacts stay.
class DBC_AccountsClearer : public DatabaseCommandBasic
{
    Q_OBJECT

public:
    DBC_AccountsClearer() = default;

    void run() override;
};
