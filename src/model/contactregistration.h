#pragma once

namespace Model::Contacts {

// Makes the contact types known to the meta-type system and to QML: the
// pointer and list types, the identity as "ContactIdentity" with its text
// conversions, the workplace record as the uncreatable "Contact" (pages read its process names) and the kinds
// as "ContactKind". Called by the QML binding's registration routine, before the QML engine exists; a
// repeated call changes nothing.
void registerContactTypes();

} // namespace Model::Contacts
