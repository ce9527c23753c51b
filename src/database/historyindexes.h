#pragma once

#include <QSqlDatabase>

// The indexes the call history's statements need, added to every database
// file when it is opened: a new file right after its schema, a file of an
// earlier release the first time this one opens it (the rows stay as they
// are; the version row is untouched, so an older release still opens the
// file). Without them, reading the history sorts every stored call, and
// deleting an event scans calls_history once per deleted row.
class HistoryIndexes
{
public:
    // Creates whichever index is missing, in one transaction. A file without
    // the history tables (a bare connection) is left alone and counts as
    // done. False only when an index could not be created; the file is
    // usable without it, only slower.
    static bool ensure(QSqlDatabase database);
};
