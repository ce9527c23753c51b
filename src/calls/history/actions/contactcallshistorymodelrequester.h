#pragma once

#include "actionbase.h"
#include "contacttypes.h"

// Complete, so the signal's argument can be queued to the receiver's thread.
#include <QAbstractItemModel>
#include <QPointer>
#include <QThread>

namespace Interactor::Action {

// Builds the call history with one number or one contact (all its numbers)
// and hands it over; the receiver owns the new model. Accounts billed "itl"
// (compared without regard to letter case) get a list built from the cloud
// history saved with the account, every other account a live filter over the
// local history, where its calls are recorded. Nothing is emitted without a
// current account or for a missing or placeholder contact.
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
