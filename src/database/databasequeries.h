#pragma once

#include <QString>

class DatabaseQueries
{
public:
    // The database file in the user's configuration folder.
    static QString databasePath();
};
