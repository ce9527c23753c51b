#pragma once

#include <QPointer>
#include <QSharedPointer>

#include <functional>

namespace Interactor {

class Interactor;

// What an action holds to reach the facade when it runs. The facade pointer is
// read at call time, so an accessor made before the facade existed still
// reaches it, and one called after the facade is gone yields null.
class Accessor
{
public:
    using Getter = std::function<QPointer<Interactor>()>;

    explicit Accessor(Getter getter);

    QPointer<Interactor> interactor() const;

private:
    Getter m_getter;
};

// Makes accessors on the GUI thread; the facade is registered on the worker
// thread once it has been built there.
class AccessorFactory
{
public:
    AccessorFactory();

    void setInteractor(Interactor *interactor);
    QPointer<Interactor> getInteractor() const;

    QSharedPointer<Accessor> create() const;

private:
    // Shared with every accessor made, so an action that outlives the factory
    // reads a valid (if null) pointer rather than freed memory.
    QSharedPointer<QPointer<Interactor>> m_interactor;
};

namespace PrivateAccessor {

// One service slot of an action: empty until the facade fills it, then each
// call runs the facade's getter and yields the service.
template<typename T> class PrivateMember
{
public:
    using Getter = std::function<T &()>;

    void setGetter(Getter getter) { m_getter = std::move(getter); }
    bool isFilled() const { return bool(m_getter); }

    T &operator()() const
    {
        Q_ASSERT_X(m_getter, "PrivateMember", "service used before the facade filled it");
        return m_getter();
    }

private:
    Getter m_getter;
};

} // namespace PrivateAccessor

} // namespace Interactor
