/*
 * Adds and removes workplace colleagues in the facade's contacts model. Each change runs on the
 * worker thread through FacadeWork::runAndWait, which blocks the caller until the change has run
 * and its results have reached the GUI thread.
 */
#include "colleaguefixture.h"

#include "contactfactory.h"
#include "contactsmodel_ref_union.h"
#include "contactworkplace.h"
#include "facadework.h"

void ColleagueFixture::add(const QString &id, const QString &name, const QString &surname,
                           const QString &dialId, const QStringList &numbers)
{
    // Arguments are captured by copy because the lambda runs on the worker thread.
    FacadeWork::runAndWait([=](Interactor::Interactor &facade) {
        const auto colleague = Model::Contacts::Factory::create(Model::Contacts::Kinds::Workplace)
                                   .objectCast<Model::Contacts::Workplace>();
        colleague->setId(id);
        colleague->setName(name);
        colleague->setSurname(surname);
        colleague->setDialId(dialId);
        // The dial id goes in first as a number, so the colleague can be found by it even when the
        // numbers list is empty.
        colleague->addNumber(PhoneNumber(dialId, QString(), QString(), 0));
        for (const QString &number : numbers)
            colleague->addNumber(PhoneNumber(number, QString(), QString(), 0));
        facade.contactsModel().add(colleague, ContactsModel_ref::Undefined);
    });
}

void ColleagueFixture::remove(const QString &id)
{
    FacadeWork::runAndWait([id](Interactor::Interactor &facade) {
        // Deletion keys on the pair of workplace kind and id, matching the id given to add.
        facade.contactsModel().deleteContact({quint8(Model::Contacts::Kinds::Workplace), id},
                                             ContactsModel_ref::Undefined);
    });
}
