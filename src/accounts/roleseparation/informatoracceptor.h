#pragma once

#include "informator.h"

#include <QPointer>

namespace Utility::RoleSeparation {

// Mix-in for objects handed an informator: it answers null once the
// informator is gone.
class InformatorAcceptor
{
public:
    void setInformator(Informator *informator) { m_informator = informator; }
    Informator *informator() const { return m_informator.data(); }

private:
    QPointer<Informator> m_informator;
};

} // namespace Utility::RoleSeparation
