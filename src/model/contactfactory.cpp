/*
 * Turns a kind into a new record held by a shared pointer, so callers get the right record class
 * without naming it.
 */
#include "contactfactory.h"

#include "contactregular.h"
#include "contactworkplace.h"

namespace Model::Contacts {

ContactPtr_t Factory::create(Kinds kind)
{
    switch (kind) {
    case Kinds::Regular:
    case Kinds::Service:
        return ContactPtr_t(new Regular(kind, nullptr));
    case Kinds::Workplace:
        return ContactPtr_t(new Workplace(nullptr));
    case Kinds::Unknown:
        break;
    }
    // Reached for Unknown and for any value outside Kinds, because the switch has no default.
    return {};
}

} // namespace Model::Contacts
