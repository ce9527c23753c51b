#pragma once

#include "actionbase.h"

#include <QStringList>

class QThread;

namespace Interactor::Action {

// The full names of the contacts behind a list of numbers, as a
// ContactJidHash from number to name for a caller's thread; numbers without
// a contact are left out. The receiver owns the map.
class IA_ContactsInfoCopyRequester : public InteractorBase
{
    Q_OBJECT

public:
    IA_ContactsInfoCopyRequester(QStringList numbers, QThread *resultThread);

Q_SIGNALS:
    void result(QObject *info);

protected:
    void runWithInteractor(QPointer<Interactor> &interactor) override;

private:
    const QStringList m_numbers;
    QThread *const m_resultThread;
};

} // namespace Interactor::Action
