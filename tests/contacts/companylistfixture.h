#pragma once

// The company list as the facade builds it, for the tests of the list.

#include "accountbase.h"
#include "contactfixtures.h"
#include "contactsmodel_ref.h"
#include "contactsmodel_ref_union.h"
#include "databasecontactsloader.h"
#include "kovworkplacesloader.h"

#include <QSignalSpy>

namespace ContactFixtures {

// The company list as the facade builds it: the workplaces as the main
// model, then the built-in service contacts read from the database file.
struct CompanyList
{
    CompanyList()
        : workplacesLoader(
            new KovWorkplacesLoader([this] { return QSharedPointer<const Model::Accounts::Base>(account); }))
        , workplaces(new ContactsModel_ref(workplacesLoader, ContactsModel_ref::Workplaces))
        , serviceLoader(new DatabaseContactsLoader(Model::Contacts::Kinds::Service))
        , services(new ContactsModel_ref(serviceLoader, ContactsModel_ref::ServiceContacts))
        , list(workplaces)
    {
        list.addContactsModel(services);
    }

    // Fills the workplaces as a network answer does and waits for the list.
    bool showWorkplaces(const Model::Contacts::ContactPtrList_t &contacts)
    {
        QSignalSpy reloaded(workplaces, &ContactsModel_ref::contactsReloaded);
        workplacesLoader->onReloadedFromNetwork(contacts);
        return reloaded.wait(5000);
    }

    bool showServices(const Model::Contacts::ContactPtrList_t &contacts)
    {
        QSignalSpy reloaded(services, &ContactsModel_ref::contactsReloaded);
        emit serviceLoader->reloaded(contacts);
        return reloaded.wait(5000);
    }

    Model::Accounts::AccountPtr_t account;
    KovWorkplacesLoader *workplacesLoader;
    ContactsModel_ref *workplaces;
    DatabaseContactsLoader *serviceLoader;
    ContactsModel_ref *services;
    ContactsModel_ref_union list;
};

} // namespace ContactFixtures
