/*
 * Checks for a newer release from the worker thread. The run starts a NewProgramVersionChecker
 * owned by this action; its result goes to compare() and its error is forwarded as
 * errorOccurred(). compare() turns the installed and offered versions into integer lists and emits
 * newProgramVersionPresented() only when the offered one is greater. Both paths end in
 * deleteLater(), which together with the disabled auto-delete keeps the action alive until the
 * checker answers.
 */
#include "newprogramversioncheckeraction.h"

#include "interactorlog.h"
#include "newprogramversionchecker.h"

#include <QCoreApplication>

#include <algorithm>

namespace Interactor::Action {

namespace {

// Empty or non-numeric pieces become 0 instead of being dropped, so positions stay aligned: "2..x"
// gives [2, 0, 0].
QList<int> components(const QString &version)
{
    QList<int> numbers;
    const QStringList parts = version.split(u'.', Qt::KeepEmptyParts);
    for (const QString &part : parts) {
        bool ok = false;
        const int number = part.toInt(&ok, 10);
        numbers.append(ok ? number : 0);
    }
    return numbers;
}

} // namespace

IA_NewProgramVersionChecker::IA_NewProgramVersionChecker()
{
    // The answer arrives after run() returns, so the action must outlive its run; compare() or the
    // error connection deletes it.
    setAutoDelete(false);
}

void IA_NewProgramVersionChecker::run(JsonRpcApi::v2::JsonRpcApi &)
{
    legacyVersionCheck();
}

void IA_NewProgramVersionChecker::legacyVersionCheck()
{
    // Parented to the action, so the checker goes when the action is deleted.
    auto *checker = new NewProgramVersionChecker(this);
    connect(checker, &NewProgramVersionChecker::programVersionResult, this,
            &IA_NewProgramVersionChecker::compare);
    connect(checker, &NewProgramVersionChecker::errorOccurred, this,
            &IA_NewProgramVersionChecker::errorOccurred);
    connect(checker, &NewProgramVersionChecker::errorOccurred, this, &QObject::deleteLater);
    checker->check();
}

void IA_NewProgramVersionChecker::compare(const QString &uploadPrefixUrl, const QString &version,
                                          const QString &fileExtension)
{
    const QString installed = QCoreApplication::applicationVersion();
    qCDebug(lcInteractor) << "IA_NewProgramVersionChecker::legacyVersionCheck: installed version:"
                          << installed << "available version" << version;
    if (isNewerVersion(installed, version)) {
        qCDebug(lcInteractor)
            << "IA_NewProgramVersionChecker::legacyVersionCheck: report new version available";
        emit newProgramVersionPresented(uploadPrefixUrl, version, fileExtension);
    } else {
        qCDebug(lcInteractor)
            << "IA_NewProgramVersionChecker::legacyVersionCheck: no newer version available";
    }
    deleteLater();
}

bool IA_NewProgramVersionChecker::isNewerVersion(const QString &installed, const QString &available)
{
    QList<int> have = components(installed);
    QList<int> offered = components(available);
    // At least the four components of a release; more where either version has them.
    const qsizetype length = std::max<qsizetype>({4, have.size(), offered.size()});
    while (have.size() < length)
        have.append(0);
    while (offered.size() < length)
        offered.append(0);
    return std::lexicographical_compare(have.cbegin(), have.cend(), offered.cbegin(), offered.cend());
}

} // namespace Interactor::Action
