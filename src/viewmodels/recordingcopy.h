#pragma once

#include <QString>

// Saving a copy of a downloaded recording where the user chose.
namespace RecordingCopy {

// Copies the file source to target. The save dialog has already asked the
// user whether an existing target may be replaced, so it is replaced; the
// old target stays untouched until the new copy is complete. False when
// nothing could be written (the target is then as it was).
bool copyReplacing(const QString &source, const QString &target);

} // namespace RecordingCopy
