#pragma once

#include "actionbase.h"
#include "contactidentity.h"

namespace Interactor::Action {

// Whether a contact of the identity exists (the address book for a personal
// identity, the company list for any other).
class IA_ContactByIdPresentedChecker : public InteractorBase
{
    Q_OBJECT

public:
    explicit IA_ContactByIdPresentedChecker(const Model::Contacts::Identity &identity);

Q_SIGNALS:
    void presented(Model::Contacts::Identity contactIdentity);
    void notPresented();

protected:
    void runWithInteractor(QPointer<Interactor> &interactor) override;

private:
    const Model::Contacts::Identity m_identity;
};

} // namespace Interactor::Action
