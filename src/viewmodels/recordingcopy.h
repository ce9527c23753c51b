#pragma once

#include <QString>
#include <QUrl>

#include <functional>

// Saving a copy of a downloaded recording where the user chooses: the
// recordings' screens share it.
namespace RecordingCopy {

enum class Outcome {
    Cancelled,
    Saved,
    Failed,
};

// Asks the user for a file name; the proposal is a full path. Empty: the
// user cancelled.
using Asker = std::function<QString(const QString &proposedPath)>;

// The desktop's modal save dialog, without a parent window (the pages are
// QML), without a file-type filter. It asks before replacing a file. Only a
// widgets application has it: elsewhere the answer is empty.
QString askWithDialog(const QString &title, const QString &proposedPath);

// Copies the file source to target. The save dialog has already asked the
// user whether an existing target may be replaced, so it is replaced; the
// old target stays untouched until the new copy is complete. False when
// nothing could be written (the target is then as it was).
bool copyReplacing(const QString &source, const QString &target);

// Asks where to save the local file of url, proposing its name in the home
// folder, and copies it there.
Outcome saveAs(const QUrl &url, const Asker &ask);

} // namespace RecordingCopy
