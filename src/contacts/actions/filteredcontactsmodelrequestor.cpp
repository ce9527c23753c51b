/*
 * Shared steps for actions that hand out filtered views of the company contact list: a subclass
 * builds the proxy, and the base emits it or attaches it to the list in the receiver's thread.
 */
#include "filteredcontactsmodelrequestor.h"

#include "contactsmodel_ref_union.h"
#include "interactor.h"

#include <QThread>

namespace Interactor::Action {

void IA_FilteredContactsModelRequestorBase::runWithInteractor(QPointer<Interactor> &interactor)
{
    // A null model from createFilteredModel emits nothing.
    if (QAbstractItemModel *model = createFilteredModel(interactor->contactsModel()))
        emit filteredModel(model);
}

IA_SearchFilteredContactsModelRequestorBase::IA_SearchFilteredContactsModelRequestorBase(QString searchText)
    : m_searchText(std::move(searchText))
{ }

void IA_SearchFilteredContactsModelRequestorBase::handOver(QAbstractProxyModel *proxy,
                                                           ContactsModel_ref_union &contacts,
                                                           QThread *resultThread)
{
    if (!resultThread)
        resultThread = QThread::currentThread();
    // The source is held through a QPointer, so a list destroyed before a queued attach runs
    // leaves the proxy without a source.
    const auto attach = [proxy, source = QPointer<ContactsModel_ref_union>(&contacts)] {
        if (!source)
            return;
        proxy->setSourceModel(source);
        // The first filtering, before the receiver shows it.
        proxy->rowCount();
    };
    if (resultThread == QThread::currentThread()) {
        attach();
        return;
    }
    // The proxy moves first and is attached by a queued call, so setSourceModel and the first
    // filtering run in the receiver's thread.
    proxy->moveToThread(resultThread);
    QMetaObject::invokeMethod(proxy, attach, Qt::QueuedConnection);
}

} // namespace Interactor::Action
