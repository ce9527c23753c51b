#pragma once

#include "actionbase.h"
#include "interactor.h"
#include "interactorowner.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <atomic>
#include <functional>
#include <memory>

// Work that page-test fixtures do on the facade, on the worker thread, as the
// facade's own actions do.
namespace FacadeWork {

class OnFacade : public Interactor::Action::InteractorBase
{
public:
    explicit OnFacade(std::function<void(Interactor::Interactor &)> work)
        : m_work(std::move(work))
    { }

protected:
    void runWithInteractor(QPointer<Interactor::Interactor> &interactor) override { m_work(*interactor); }

private:
    std::function<void(Interactor::Interactor &)> m_work;
};

// Runs work on the worker thread and returns once it has run and what it
// handed to the GUI thread has arrived there.
inline void runAndWait(std::function<void(Interactor::Interactor &)> work)
{
    auto ran = std::make_shared<std::atomic_bool>(false);
    Interactor::Owner::instance()->inqueueAction(
        new OnFacade([work = std::move(work), ran](Interactor::Interactor &facade) {
            work(facade);
            *ran = true;
        }));
    QDeadlineTimer deadline(10000);
    while (!*ran && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QCoreApplication::processEvents();
}

} // namespace FacadeWork
