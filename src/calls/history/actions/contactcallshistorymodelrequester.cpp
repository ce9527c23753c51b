/*
 * Runs on the interactor and emits a new, parentless model of calls with a set of numbers. It
 * reads the current account, collects the numbers, and builds the model from the saved cloud
 * history or over the local history. It then moves the model to the receiver's thread and emits
 * it. The number constructor searches for its one number; the identity constructor looks the
 * contact up and uses all of its numbers instead.
 */
#include "contactcallshistorymodelrequester.h"

#include "accountbase.h"
#include "accountsmodel.h"
#include "callshistorymodelfilteredbynumber.h"
#include "contactbase.h"
#include "historymanager.h"
#include "historymodel.h"
#include "interactor.h"
#include "savedcloudcalls.h"

#include <QCoreApplication>

namespace Interactor::Action {

IA_ContactCallsHistoryModelRequester::IA_ContactCallsHistoryModelRequester(QString number,
                                                                           QThread *resultThread)
    : m_byContact(false)
    , m_number(std::move(number))
    , m_resultThread(resultThread)
{ }

IA_ContactCallsHistoryModelRequester::IA_ContactCallsHistoryModelRequester(Model::Contacts::Identity identity,
                                                                           QThread *resultThread)
    : m_byContact(true)
    , m_identity(std::move(identity))
    , m_resultThread(resultThread)
{ }

void IA_ContactCallsHistoryModelRequester::runWithInteractor(QPointer<Interactor> &interactor)
{
    const AccountsModel *accounts = std::as_const(*interactor).accountsModel();
    // A copy of the current account; with no accounts model or no current account nothing is
    // emitted.
    const QSharedPointer<Model::Accounts::Base> account = accounts ? accounts->currentItemCopy() : nullptr;
    if (!account)
        return;
    // m_number is empty after the identity constructor and is replaced below in that case.
    QList<QString> numbers {m_number};
    if (m_byContact) {
        const QSharedPointer<const Model::Contacts::Base> contact = interactor->contactByIdentity(m_identity);
        // A missing contact or an empty placeholder contact ends the action with no signal.
        if (!contact || contact->empty())
            return;
        numbers = contact->numbers();
    }
    // Calls are recorded locally for every billing but "itl" (whose history
    // the operator keeps), so every other billing reads the local history.
    const bool cloud = account->billing().compare(QLatin1String("itl"), Qt::CaseInsensitive) == 0;
    // For "itl" the saved history is the account's callsHistoryModelState, and the local history
    // is not read at all.
    QAbstractItemModel *model =
        cloud ? getItlModel(account->callsHistoryModelState(), numbers) : getZelModel(*interactor, numbers);
    // m_resultThread is a QPointer, so a thread destroyed meanwhile reads as null and falls back
    // to the application's thread. With no application instance the model is not moved.
    QThread *target = m_resultThread   ? m_resultThread.data()
        : QCoreApplication::instance() ? QCoreApplication::instance()->thread()
                                       : nullptr;
    // A model already living in the target thread is left where it is.
    if (target && model->thread() != target)
        model->moveToThread(target);
    emit resultModel(model);
}

QAbstractItemModel *IA_ContactCallsHistoryModelRequester::getZelModel(Interactor &interactor,
                                                                      const QList<QString> &numbers) const
{
    // The filter lives beside its source, the flat history, in the GUI thread;
    // made there so that it never reads the source from another thread.
    QAbstractItemModel *history = interactor.historyManager().history();
    QAbstractItemModel *model = nullptr;
    // A blocking queued call into the current thread would deadlock, hence the direct call when
    // history already lives here. Otherwise this thread waits until model is set, which the
    // reference capture relies on.
    QMetaObject::invokeMethod(
        history, [&] { model = new CallsHistoryModelFilteredByNumber(history, numbers, nullptr); },
        history->thread() == QThread::currentThread() ? Qt::DirectConnection : Qt::BlockingQueuedConnection);
    // The filter has no parent, so the receiver owns it.
    return model;
}

QAbstractItemModel *IA_ContactCallsHistoryModelRequester::getItlModel(const QJsonArray &savedHistory,
                                                                      const QList<QString> &numbers) const
{
    // Built in this worker thread, then moved to the target thread by runWithInteractor, like the
    // local filter.
    auto *model = new HistoryModel(nullptr);
    model->setItems(SavedCloudCalls::callsWith(savedHistory, numbers));
    return model;
}

} // namespace Interactor::Action
