#pragma once

#include "accessoractionbase.h"
#include "accountsmodel.h"

#include <QString>

#include <functional>

namespace Interactor::Action {

// What the informers of one text of the current account share: the callback
// gets the text at once and again on every change of the current account or
// of any row, in the context's thread, for as long as the context lives; an
// empty text while no account is current.
//
// Thread contract: the accounts list lives in the GUI thread; every
// delivery, the first included, reads the current account afresh in the
// context's thread (under the list's lock), so a change made while the first
// delivery was on its way is never overtaken by the older value.
class CurrentAccountFieldInformer : public SingleAccessorActionBase<AccountsModel>
{
    Q_OBJECT

public:
    using Callback = std::function<void(const QString &)>;
    using Field = QString (Model::Accounts::Base::*)() const;

protected:
    CurrentAccountFieldInformer(QObject *context, Callback callback, Field field);

    void run(AccountsModel &accounts) override;
    // Emits the action's own signal, which the callback follows.
    virtual void announce(const QString &value) = 0;
    // The own signal, to be followed with a fresh reading.
    virtual void followAnnouncements(const std::function<void()> &reread) = 0;

    static QString read(const AccountsModel &accounts, Field field);

private:
    Callback m_callback;
    Field m_field;
};

} // namespace Interactor::Action
