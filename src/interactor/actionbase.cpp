#include "actionbase.h"

#include "accessor.h"
#include "interactor.h"
#include "interactorlog.h"

#include <QThread>

namespace Interactor::Action {

Base::Base()
    : Base(NormalPriority)
{ }

Base::Base(Priority priority)
    : m_priority(priority)
{
    setAutoDelete(true);
}

InteractorBase::InteractorBase()
    : InteractorBase(NormalPriority)
{ }

InteractorBase::InteractorBase(Priority priority)
    : Base(priority)
{ }

InteractorBase::~InteractorBase()
{
    // Unrun, the action still owns its guard. One on this thread goes at once:
    // an action that never ran may go at exit, with no event loop left to
    // delete the guard later.
    if (m_contextGuard && QObject::disconnect(m_guardFollowsAction)) {
        if (m_contextGuard->thread() == QThread::currentThread())
            delete m_contextGuard;
        else
            m_contextGuard->deleteLater();
    }
}

void InteractorBase::setAccessor(QSharedPointer<Accessor> accessor)
{
    m_accessor = std::move(accessor);
}

void InteractorBase::run()
{
    if (m_accessor) {
        QPointer<Interactor> interactor = m_accessor->interactor();
        if (interactor)
            runWithInteractor(interactor);
    }
    emit actionFinished();
}

void InteractorBase::setContext(QObject *context)
{
    Q_ASSERT(context);
    if (m_contextGuard) {
        qCWarning(lcInteractor).noquote() << Q_FUNC_INFO << "context can be set only once";
        return;
    }

    auto *guard = new QObject;
    m_contextGuard = guard;
    m_context = context;
    if (guard->thread() != context->thread()) {
        qCInfo(lcInteractor).noquote()
            << Q_FUNC_INFO << "context thread does not correspond to current thread.";
        guard->moveToThread(context->thread());
    }

    // Until the run ends the guard dies with the action ...
    m_guardFollowsAction = connect(this, &QObject::destroyed, guard, &QObject::deleteLater);
    connect(
        this, &InteractorBase::actionFinished, this, [this] { disconnect(m_guardFollowsAction); },
        Qt::DirectConnection);
    // ... and afterwards with the context, on the context's thread.
    connect(this, &InteractorBase::actionFinished, guard, [guard, contextAlive = QPointer<QObject>(context)] {
        if (contextAlive) {
            guard->setParent(contextAlive.data());
            return;
        }
        qCInfo(lcInteractor).noquote() << Q_FUNC_INFO << "context was deleted during executing an action";
        guard->deleteLater();
    });
}

} // namespace Interactor::Action
