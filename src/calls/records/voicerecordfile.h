#pragma once

#include <QString>

// Where a call recording is kept once downloaded: one file per record id in
// the application's cache folder, reused by every later playback.
namespace VoiceRecordFile {

// The file name of the recording of recordId: the id with ".mp3" appended
// (unless it ends with it), blanks and slashes made "_", so that no id can
// name a file outside the cache folder. Empty for an empty id.
QString fileNameFor(const QString &recordId);

// The full path in the cache folder; empty for an empty id.
QString pathFor(const QString &recordId);

} // namespace VoiceRecordFile
