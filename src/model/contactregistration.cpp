/*
 * Registers the contact types with the meta-type system and with QML inside a std::call_once
 * block, so concurrent first calls also run it exactly once.
 */
#include "contactregistration.h"

#include "contactbase.h"
#include "contactworkplace.h"

#include <QMetaType>
#include <QtQml/qqml.h>

#include <mutex>

namespace Model::Contacts {

void registerContactTypes()
{
    static std::once_flag once;
    std::call_once(once, [] {
        qRegisterMetaType<ContactPtr_t>("ContactPtr_t");
        qRegisterMetaType<ContactConstPtr_t>("ContactConstPtr_t");
        qRegisterMetaType<ContactPtrList_t>("ContactPtrList_t");
        qRegisterMetaType<ContactConstPtrList_t>("ContactConstPtrList_t");
        // The alias lets queued signals and QML name the pair type as ContactIdentity.
        qRegisterMetaType<Identity>("ContactIdentity");
        // With both converters, QVariant turns an Identity into its "<kind>;<id>" text and back; a
        // kind read back outside 1 to 3 becomes 0.
        QMetaType::registerConverter<Identity, QString>(&identityToText);
        QMetaType::registerConverter<QString, Identity>(&identityFromText);

        qmlRegisterUncreatableType<Workplace>("Zel.Model", 3, 0, "Contact",
                                              QStringLiteral("Contact need just use Contact enum"));
        // staticMetaObject here is the namespace's own, made by Q_NAMESPACE, so the Kinds values
        // reach QML as ContactKind.
        qmlRegisterUncreatableMetaObject(staticMetaObject, "Zel.Model.Contacts", 3, 0, "ContactKind",
                                         QStringLiteral("Kinds of contacts"));
    });
}

} // namespace Model::Contacts
