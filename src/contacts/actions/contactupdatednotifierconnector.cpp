#include "contactupdatednotifierconnector.h"

#include "contactsmodel_ref_union.h"
#include "interactor.h"

namespace Interactor::Action {

namespace {

// The identities of the list's rows first to last; rows gone since are left out.
QList<Model::Contacts::Identity> identitiesOfRows(const ContactsModel_ref_union &contacts, int first,
                                                  int last)
{
    QList<Model::Contacts::Identity> identities;
    for (int row = first; row <= last; ++row) {
        int memberRow = -1;
        QAbstractItemModel *member = nullptr;
        if (!contacts.getModelAndIndexByUnionIndex(row, memberRow, member))
            continue;
        const auto *list = qobject_cast<const ContactsModel_ref *>(member);
        const Model::Contacts::ContactPtrList_t listed =
            list ? list->contacts() : Model::Contacts::ContactPtrList_t();
        if (memberRow >= 0 && memberRow < listed.size() && listed.at(memberRow))
            identities.append(listed.at(memberRow)->identity());
    }
    return identities;
}

} // namespace

IA_ContactUpdatedNotifierConnector::IA_ContactUpdatedNotifierConnector(QObject *context,
                                                                       ResetCallback resetCallback,
                                                                       ContactCallback contactCallback)
    : m_context(context)
    , m_resetCallback(std::move(resetCallback))
    , m_contactCallback(std::move(contactCallback))
{
    setContext(context);
}

void IA_ContactUpdatedNotifierConnector::runWithInteractor(QPointer<Interactor> &interactor)
{
    const ContactsModel_ref_union *contacts = &interactor->contactsModel();
    connect(contacts, &QAbstractItemModel::modelReset, contextGuard(),
            [context = m_context, callback = m_resetCallback] {
                if (context)
                    callback();
            });
    connect(contacts, &QAbstractItemModel::dataChanged, contextGuard(),
            [context = m_context, callback = m_contactCallback,
             list = QPointer<const ContactsModel_ref_union>(contacts)](const QModelIndex &topLeft,
                                                                       const QModelIndex &bottomRight) {
                if (!context || !list)
                    return;
                for (const Model::Contacts::Identity &identity :
                     identitiesOfRows(*list, topLeft.row(), bottomRight.row()))
                    callback(identity);
            });
}

} // namespace Interactor::Action
