#pragma once

#include <QString>

// Where the local database file lives: the configuration folder followed by
// the file name. Computed at each call, so a changed home folder is followed.
class DatabasePath
{
public:
    static QString get();
};
