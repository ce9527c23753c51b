#include "actionbase.h"

#include "accessor.h"
#include "interactor.h"
#include "interactorlog.h"

#include "connectionerrors.h"

#include <QMetaMethod>
#include <QThread>

#include <array>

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

namespace {

// The action's failure signal: error() or error(ConnectionErrors::Type, ...).
QMetaMethod failureSignal(const QObject &action)
{
    const QMetaObject *meta = action.metaObject();
    for (int index = 0; index < meta->methodCount(); ++index) {
        const QMetaMethod method = meta->method(index);
        if (method.methodType() != QMetaMethod::Signal || method.name() != "error")
            continue;
        if (method.parameterCount() == 0
            || method.parameterMetaType(0) == QMetaType::fromType<ConnectionErrors::Type>())
            return method;
    }
    return {};
}

// Emits the signal with every argument default-made: the first one is
// ConnectionErrors::UnknownError, codes are 0 and texts empty.
void emitEmpty(QObject *action, const QMetaMethod &signal)
{
    constexpr int kMaxArguments = 4;
    const int count = signal.parameterCount();
    if (count > kMaxArguments) {
        qCWarning(lcInteractor).noquote()
            << Q_FUNC_INFO << "too many arguments in" << signal.methodSignature();
        return;
    }
    std::array<void *, kMaxArguments> values {};
    std::array<QGenericArgument, kMaxArguments> arguments;
    bool made = true;
    for (int index = 0; index < count; ++index) {
        const QMetaType type = signal.parameterMetaType(index);
        values[index] = type.isValid() ? type.create() : nullptr;
        made = made && values[index];
        arguments[index] = QGenericArgument(type.name(), values[index]);
    }
    if (made)
        signal.invoke(action, Qt::DirectConnection, arguments[0], arguments[1], arguments[2], arguments[3]);
    else
        qCWarning(lcInteractor).noquote()
            << Q_FUNC_INFO << "cannot make the arguments of" << signal.methodSignature();
    for (int index = 0; index < count; ++index) {
        if (values[index])
            signal.parameterMetaType(index).destroy(values[index]);
    }
}

} // namespace

void InteractorBase::run()
{
    QPointer<Interactor> interactor = m_accessor ? m_accessor->interactor() : QPointer<Interactor>();
    if (interactor)
        runWithInteractor(interactor);
    else if (!m_endsWithoutFacadeItself)
        endWithoutFacade();
    emit actionFinished();
}

void InteractorBase::endWithoutFacade()
{
    qCInfo(lcInteractor).noquote() << Q_FUNC_INFO << metaObject()->className()
                                   << "ran after the back end had gone";
    if (const QMetaMethod signal = failureSignal(*this); signal.isValid())
        emitEmpty(this, signal);
    // One that keeps itself for its answer would wait for ever.
    if (!autoDelete())
        deleteLater();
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
