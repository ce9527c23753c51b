#pragma once

#include "accessor.h"
#include "actionbase.h"
#include "interactor.h"

#include <tuple>

namespace Interactor::Action {

// An action that needs one facade service: run(T&) gets it, created by the
// facade first when the service is of the kind made on demand.
template<typename T> class SingleAccessorActionBase : public InteractorBase
{
public:
    using InteractorBase::InteractorBase;
    // run() starts the action; run(T &) below is its work.
    using InteractorBase::run;

protected:
    void runWithInteractor(QPointer<Interactor> &interactor) override
    {
        interactor->access(m_service);
        run(m_service());
    }

    virtual void run(T &service) = 0;

    PrivateAccessor::PrivateMember<T> m_service;
};

// An action that needs several services: execute() reads each one through
// service<T>(), so a service is looked up (and made) only when used.
template<typename... Ts> class MultipleAccessorActionBase : public InteractorBase
{
public:
    using InteractorBase::InteractorBase;

protected:
    void runWithInteractor(QPointer<Interactor> &interactor) override
    {
        std::apply([&interactor](auto &...members) { (interactor->access(members), ...); }, m_services);
        execute();
    }

    virtual void execute() = 0;

    template<typename T> T &service() const
    {
        return std::get<PrivateAccessor::PrivateMember<T>>(m_services)();
    }

private:
    std::tuple<PrivateAccessor::PrivateMember<Ts>...> m_services;
};

} // namespace Interactor::Action
