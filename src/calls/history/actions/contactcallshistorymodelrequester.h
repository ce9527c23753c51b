#pragma once

#include "actionbase.h"
#include "contacttypes.h"

// Complete, so the signal's argument can be queued to the receiver's thread.
#include <QAbstractItemModel>
#include <QPointer>
#include <QThread>

namespace Interactor::Action {

// Builds the call history with one number or one contact (all its numbers)
// and hands it over; the receiver owns the new model. Accounts billed "zel"
// get a live filter over the local history, accounts billed "itl" a list
// built from the cloud history saved with the account; the billing is
// compared without regard to letter case. Nothing is emitted without a
// current account, for a missing or placeholder contact, or for another
// billing.
class IA_ContactCallsHistoryModelRequester : public InteractorBase
{
    Q_OBJECT

public:
    // resultThread: where the model goes before it is handed over (the
    // receiver's thread); the GUI thread when null.
    IA_ContactCallsHistoryModelRequester(QString number, QThread *resultThread);
    IA_ContactCallsHistoryModelRequester(Model::Contacts::Identity identity, QThread *resultThread);

Q_SIGNALS:
    void resultModel(QAbstractItemModel *model);

protected:
    void runWithInteractor(QPointer<Interactor> &interactor) override;

private:
    QAbstractItemModel *getZelModel(Interactor &interactor, const QList<QString> &numbers) const;
    QAbstractItemModel *getItlModel(const QJsonArray &savedHistory, const QList<QString> &numbers) const;

    bool m_byContact;
    QString m_number;
    Model::Contacts::Identity m_identity;
    QPointer<QThread> m_resultThread;
};

} // namespace Interactor::Action
