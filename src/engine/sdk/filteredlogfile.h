#pragma once

#include <cstdio>

// The SIP library's log file, written by a log handler of our own.
//
// Every record the library's log levels let through becomes one line
// "yyyy-MM-dd hh:mm:ss:zzz domain-level-message" in the file given here, with
// the component names in domain and message made neutral
// (filterMessageString), flushed line by line.
//
// Thread contract: the library logs from any of its threads (media tickers,
// workers) and the engine replaces the file from its own. One lock guards
// the file: a record is written whole into the file that is current when it
// starts, and once useFilteredLogFile() has returned, no record reaches the
// previous file any more, so the caller may close it. The library's logging
// is process-wide, and so is this file: the last caller's file is used.
namespace ZelSdk {

// Adds the handler to the library's logging, once per process. The library
// walks its handler list without a lock: call this before the library's
// threads start (before the first SIP core), as the engine does.
void installFilteredLogHandler();

// From now on the library's lines go into file, and no longer to standard
// output; null: into no file, and standard output gets them again, as the
// library's default. Installs the handler when needed.
void useFilteredLogFile(FILE *file);

} // namespace ZelSdk
