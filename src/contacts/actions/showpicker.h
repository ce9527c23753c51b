#pragma once

#include "actionbase.h"

#include <QStringList>

namespace Interactor::Action {

// Shows the system's picker over a list of texts (the stored accounts'
// logins, on the activation screen). A desktop has none: nothing happens.
class IA_ShowPicker : public InteractorBase
{
    Q_OBJECT

public:
    explicit IA_ShowPicker(QStringList items);

protected:
    void runWithInteractor(QPointer<Interactor> &interactor) override;

private:
    const QStringList m_items;
};

} // namespace Interactor::Action
