#pragma once

#include "contacttypes.h"

namespace Model::Contacts {

class Factory
{
public:
    // An empty record without parent: a Regular for Regular and Service, a
    // Workplace for Workplace, null for Unknown and any value outside Kinds.
    static ContactPtr_t create(Kinds kind);
};

} // namespace Model::Contacts
