#pragma once

#include "actionbase.h"

#include <QString>

namespace Interactor::Action {

// Opens the system's form for a new address-book contact with the number.
// A desktop has no such form: the request is only logged.
class IA_AddContact : public InteractorBase
{
    Q_OBJECT

public:
    explicit IA_AddContact(QString number);

protected:
    void runWithInteractor(QPointer<Interactor> &interactor) override;

private:
    const QString m_number;
};

} // namespace Interactor::Action
