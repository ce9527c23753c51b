/*
 * Intercepts a registration view model's actions and answers them by emitting the signal named in
 * the answers map. The arguments are converted from QVariants to the signal's parameter types
 * through the meta-object system. Actions without an answer stay in m_held as guarded pointers
 * until answerHeld answers them or the destructor deletes them. Account setup runs on the facade
 * through ActionQueueTesting and either replaces the current account or clears it.
 */
#include "fakeregistrationbackend.h"

#include "accountbase.h"
#include "accountsmodel.h"
#include "actionqueuetesting.h"
#include "viewmodelbase.h"

#include <QMetaMethod>
#include <QTimer>

FakeRegistrationBackEnd::FakeRegistrationBackEnd(QObject *parent)
    : QObject(parent)
{ }

FakeRegistrationBackEnd::~FakeRegistrationBackEnd()
{
    // Held actions are owned here once taken; a pointer already cleared by destruction elsewhere
    // yields null, and deleting null does nothing.
    for (const QPointer<QObject> &held : std::as_const(m_held))
        delete held.data();
}

void FakeRegistrationBackEnd::setViewModel(QObject *viewModel)
{
    auto *screen = qobject_cast<ViewModel::Base *>(viewModel);
    // Setting the same view model again leaves its connections alone, so each action is still
    // taken once rather than once per connection.
    if (!screen || screen == m_viewModel)
        return;
    m_viewModel = screen;
    using Interactor::Action::InteractorBase;
    using ActionBase = Interactor::Action::Base;
    QObject::disconnect(screen, nullptr, Interactor::Owner::instance(), nullptr);
    connect(screen, qOverload<InteractorBase *>(&ViewModel::Base::inqueueAction), this,
            [this](InteractorBase *action) { take(action); });
    connect(screen, qOverload<ActionBase *>(&ViewModel::Base::inqueueAction), this,
            [this](ActionBase *action) { take(action); });
    Q_EMIT viewModelChanged();
}

bool FakeRegistrationBackEnd::drainQueue() const
{
    return ActionQueueTesting::drainQueue();
}

void FakeRegistrationBackEnd::take(Interactor::Action::Base *action)
{
    const QString name = classNameOf(action);
    m_actions << name;
    Q_EMIT actionsChanged();
    // The answer is looked up by the action's class name: an entry under that name with the keys
    // "signal" and "args".
    const QVariantMap how = m_answers.value(name).toMap();
    if (how.isEmpty()) {
        // Never run: a request without an answer stays under way.
        m_held << action;
        return;
    }
    QPointer<QObject> guarded(action);
    // Answering from a zero-delay timer returns control first, so the view model finishes the
    // hand-over before the reply arrives, as with a worker thread. The guard catches an action
    // deleted in the meantime.
    QTimer::singleShot(0, this, [this, guarded, how] {
        if (!guarded)
            return;
        answer(guarded, how);
        delete guarded.data();
    });
}

QString FakeRegistrationBackEnd::classNameOf(const QObject *action)
{
    // Uses the meta-object's name, so an action without its own Q_OBJECT is named after its
    // nearest base class that has one.
    return QString::fromLatin1(action->metaObject()->className()).section(u"::"_qs, -1);
}

int FakeRegistrationBackEnd::answerHeld(const QString &className, const QVariantMap &how)
{
    // Matches are collected first because answering can lead to new takes that append to m_held
    // while it would be iterated.
    QList<QPointer<QObject>> answered;
    for (const QPointer<QObject> &held : std::as_const(m_held)) {
        if (held && classNameOf(held) == className)
            answered << held;
    }
    for (const QPointer<QObject> &action : std::as_const(answered)) {
        m_held.removeAll(action);
        if (!action)
            continue;
        answer(action, how);
        delete action.data();
    }
    return int(answered.size());
}

void FakeRegistrationBackEnd::answer(QObject *action, const QVariantMap &how)
{
    const QByteArray signal = how.value(u"signal"_qs).toString().toLatin1();
    const QVariantList args = how.value(u"args"_qs).toList();
    const QMetaObject *meta = action->metaObject();
    // Only signals declared in the action's own class are searched, from methodOffset on; the
    // first one whose name and argument count match is invoked.
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        if (method.methodType() != QMetaMethod::Signal || method.name() != signal
            || method.parameterCount() != args.size())
            continue;
        QVariantList values;
        for (int p = 0; p < method.parameterCount(); ++p) {
            const QMetaType type = method.parameterMetaType(p);
            // Enum parameters are built from the int's value directly rather than through convert.
            if (type.flags().testFlag(QMetaType::IsEnumeration)) {
                const int number = args.at(p).toInt();
                values << QVariant(type, &number);
            } else {
                QVariant value = args.at(p);
                value.convert(type);
                values << value;
            }
        }
        QList<QByteArray> typeNames;
        for (int p = 0; p < method.parameterCount(); ++p)
            typeNames << method.parameterTypeName(p);
        // Up to three arguments are passed; unused slots stay default-constructed
        // QGenericArguments.
        QGenericArgument arguments[3];
        for (int p = 0; p < values.size() && p < 3; ++p)
            arguments[p] = QGenericArgument(typeNames.at(p).constData(), values.at(p).constData());
        method.invoke(action, Qt::DirectConnection, arguments[0], arguments[1], arguments[2]);
        return;
    }
    // Reached when no signal matched; the caller still deletes the action afterwards.
    qWarning("FakeRegistrationBackEnd: %s has no signal %s with %d arguments", meta->className(),
             signal.constData(), int(args.size()));
}

bool FakeRegistrationBackEnd::setDemoAccount(const QString &phone, const QString &code)
{
    return setAccountOfKind(Model::Accounts::Base::DEMO, phone, code);
}

bool FakeRegistrationBackEnd::setAccountOfKind(int kind, const QString &phone, const QString &code)
{
    return ActionQueueTesting::onFacade([kind, phone, code](Interactor::Interactor &facade) {
        AccountsModel &accounts = facade.accountsModel();
        // An empty phone removes the current account instead, if one is set.
        if (phone.isEmpty()) {
            const int row = accounts.currentIndex();
            if (row >= 0)
                accounts.removeByIndex(row);
            return;
        }
        auto account = Model::Accounts::AccountPtr_t::create();
        account->setKind(Model::Accounts::Base::Kind(kind));
        // As the account controller makes them: a demo user administers its
        // company.
        if (kind == Model::Accounts::Base::DEMO)
            account->setType(Model::Accounts::Base::USER_TYPE_ADMIN);
        account->setCustomerPhone(phone);
        account->setCustomerSmsCode(code);
        // Added first, then made current, so the new account is the one pages read.
        accounts.add(account);
        accounts.setCurrent(account);
    });
}
