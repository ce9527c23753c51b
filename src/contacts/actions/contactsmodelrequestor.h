#pragma once

#include "actionbase.h"

#include <QAbstractItemModel>

namespace Interactor::Action {

// Hands out the company contact list. The list lives in the GUI thread and
// takes its read lock in every read, so views there show it as it is; the
// facade keeps it, the receiver never deletes it.
class IA_ContactsModelRequestor : public InteractorBase
{
    Q_OBJECT

public:
    IA_ContactsModelRequestor() = default;

Q_SIGNALS:
    void resultModel(QAbstractItemModel *model);

protected:
    void runWithInteractor(QPointer<Interactor> &interactor) override;
};

} // namespace Interactor::Action
