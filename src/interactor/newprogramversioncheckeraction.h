#pragma once

#include "familybases.h"

#include <QString>

namespace Interactor::Action {

// Looks for a newer published version of the program: reads the download
// page and compares the version found there with the running one. Reports a
// newer version once, or one errorOccurred() when the page cannot be read or
// names none; says nothing when the installed version is current. Deletes
// itself when it has reported.
class IA_NewProgramVersionChecker : public SoftPhoneApiBase
{
    Q_OBJECT

public:
    IA_NewProgramVersionChecker();

    // The page check; worker thread only.
    void legacyVersionCheck();

    // Whether available is a later version than installed: both read as
    // decimal components between dots, compared in order; a missing or
    // unreadable component counts as 0.
    static bool isNewerVersion(const QString &installed, const QString &available);

Q_SIGNALS:
    void newProgramVersionPresented(const QString &uploadPrefixUrl, const QString &version,
                                    const QString &fileExtension);
    void errorOccurred();

protected:
    void run(JsonRpcApi::v2::JsonRpcApi &) override;

private:
    void compare(const QString &uploadPrefixUrl, const QString &version, const QString &fileExtension);
};

} // namespace Interactor::Action
