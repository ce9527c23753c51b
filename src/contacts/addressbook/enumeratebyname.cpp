/*
 * Passes the text to the storage's enumerateByName and emits the enumerator it returns, unchanged,
 * through searchCompleted.
 */
#include "enumeratebyname.h"

namespace Interactor::Action::Platform {

IA_EnumerateByName::IA_EnumerateByName(const QString &name)
    : m_name(name)
{ }

void IA_EnumerateByName::run(Utility::PlatformContactsStorage &storage)
{
    emit searchCompleted(storage.enumerateByName(m_name));
}

} // namespace Interactor::Action::Platform
