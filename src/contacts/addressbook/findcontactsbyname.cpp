/*
 * Emits, through searchCompleted, the storage's list of contact records whose names match the
 * text.
 */
#include "findcontactsbyname.h"

namespace Interactor::Action::Platform {

IA_FindContactsByName::IA_FindContactsByName(const QString &name)
    : m_name(name)
{ }

void IA_FindContactsByName::run(Utility::PlatformContactsStorage &storage)
{
    emit searchCompleted(storage.getModelContactsByName(m_name));
}

} // namespace Interactor::Action::Platform
