#pragma once

#include "actionbase.h"
#include "contactidentity.h"

namespace Interactor::Action {

// Opens the system's form for an address-book contact. A desktop has no such
// form: the request is only logged.
class IA_EditContact : public InteractorBase
{
    Q_OBJECT

public:
    explicit IA_EditContact(const Model::Contacts::Identity &identity);

protected:
    void runWithInteractor(QPointer<Interactor> &interactor) override;

private:
    const Model::Contacts::Identity m_identity;
};

} // namespace Interactor::Action
