#pragma once

#include "contactidentity.h"

#include <QList>
#include <QObject>
#include <QSharedPointer>

namespace Model::Contacts {
Q_NAMESPACE

// Signed 16 bits, as stored; the identity carries the value as its kind code.
// Scoped, because the record classes Regular and Workplace share the names.
enum class Kinds : qint16 {
    Unknown = 0,
    // A personal contact.
    Regular = 1,
    // A colleague's workplace of the same company account.
    Workplace = 2,
    // A built-in contact such as the support line or the test call.
    Service = 3,
};
Q_ENUM_NS(Kinds)

class Base;
using ContactPtr_t = QSharedPointer<Base>;
using ContactConstPtr_t = QSharedPointer<const Base>;
using ContactPtrList_t = QList<ContactPtr_t>;
using ContactConstPtrList_t = QList<ContactConstPtr_t>;

} // namespace Model::Contacts
