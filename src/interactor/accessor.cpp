/*
 * Hands out accessors that all read the facade through one shared QPointer cell, so a facade
 * registered later reaches earlier accessors and a deleted one reads as null.
 */
#include "accessor.h"

#include "interactor.h"

namespace Interactor {

Accessor::Accessor(Getter getter)
    : m_getter(std::move(getter))
{
    Q_ASSERT(m_getter);
}

QPointer<Interactor> Accessor::interactor() const
{
    return m_getter();
}

AccessorFactory::AccessorFactory()
    : m_interactor(QSharedPointer<QPointer<Interactor>>::create())
{ }

void AccessorFactory::setInteractor(Interactor *interactor)
{
    *m_interactor = interactor;
}

QPointer<Interactor> AccessorFactory::getInteractor() const
{
    return *m_interactor;
}

QSharedPointer<Accessor> AccessorFactory::create() const
{
    // The lambda copies the cell's shared pointer, not the facade pointer it holds.
    const QSharedPointer<QPointer<Interactor>> shared = m_interactor;
    return QSharedPointer<Accessor>::create([shared] { return *shared; });
}

} // namespace Interactor
