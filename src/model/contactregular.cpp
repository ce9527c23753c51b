/*
 * Regular adds no fields of its own, so copying, assignment and comparison all defer to Base; only
 * operator== adds a class check.
 */
#include "contactregular.h"

namespace Model::Contacts {

Regular::Regular(Kinds kind, QObject *parent)
    : Base(kind, parent)
{ }

Regular::Regular(QObject *parent)
    : Base(Kinds::Regular, parent)
{ }

Regular &Regular::operator=(const Regular &other)
{
    Base::operator=(other);
    return *this;
}

Base &Regular::operator=(const Base &other)
{
    return Base::operator=(other);
}

bool Regular::operator==(const Base &other) const
{
    // qobject_cast fails for a Workplace, so a Regular never equals one, even with equal common
    // fields.
    if (!qobject_cast<const Regular *>(&other))
        return false;
    return Base::operator==(other);
}

Regular *Regular::clone() const
{
    return new Regular(*this);
}

} // namespace Model::Contacts
