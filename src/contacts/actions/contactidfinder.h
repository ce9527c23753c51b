#pragma once

#include "actionbase.h"
#include "contactidentity.h"

#include <QString>

namespace Interactor::Action {

// The identity of the contact of a number; resultNotFound() when none (a
// blank number finds none).
class IA_ContactIdFinder : public InteractorBase
{
    Q_OBJECT

public:
    explicit IA_ContactIdFinder(const QString &number);

Q_SIGNALS:
    void resultNotFound();
    void result(Model::Contacts::Identity contactIdentity);

protected:
    void runWithInteractor(QPointer<Interactor> &interactor) override;

private:
    const QString m_number;
};

} // namespace Interactor::Action
