/*
 * Drives the shared CallSignalsObserver with call-state signals for invented calls, and records
 * the actions a view model queues instead of running them. A static table keeps each call's
 * description from dial or ring, so later events for that id carry the same number and direction.
 * record turns each action into a text line made of its unqualified class name plus the data tests
 * check. It answers the conference and current-account questions at once, then deletes the action
 * later.
 */
#include "fakecalls.h"

#include "accountbase.h"
#include "actionbase.h"
#include "callbase.h"
#include "callsignalsobserver.h"
#include "contactcopyrequester.h"
#include "interactorowner.h"
#include "localparticipantisinconference.h"
#include "makecall.h"
#include "requestcurrentaccount.h"
#include "viewmodelbase.h"

#include <QHash>

#include <cstdlib>
#include <cxxabi.h>
#include <typeinfo>

namespace {

// The calls made so far, by id: every later report carries the same
// description, as the engine's do.
QHash<QString, CallDescription> &calls()
{
    static QHash<QString, CallDescription> known;
    return known;
}

CallDescription describe(const QString &callId)
{
    // An id never dialled or rung is described with the id itself as its number and the same
    // direction flag that dial sets.
    return calls().value(callId, CallDescription(callId, PhoneNumberString(callId), true, false, {}, {}));
}

CallSignalsObserver &observer()
{
    return *CallSignalsObserver::instance();
}

} // namespace

void FakeCalls::dial(const QString &callId, const QString &number)
{
    // insert replaces an earlier entry for the same id, so reusing an id starts it over with the
    // new number.
    calls().insert(callId, CallDescription(callId, PhoneNumberString(number), true, false, {}, {}));
    emit observer().callTryCalling(describe(callId));
}

void FakeCalls::ring(const QString &callId, const QString &number)
{
    calls().insert(callId, CallDescription(callId, PhoneNumberString(number), false, false, {}, {}));
    emit observer().callTryCalling(describe(callId));
}

void FakeCalls::establish(const QString &callId)
{
    emit observer().callEstablished(describe(callId));
}

void FakeCalls::hold(const QString &callId)
{
    emit observer().callPaused(describe(callId));
}

void FakeCalls::resume(const QString &callId)
{
    // Resuming and then resumed are both emitted, as for a resume that completes immediately.
    emit observer().callResuming(describe(callId));
    emit observer().callResumed(describe(callId));
}

void FakeCalls::end(const QString &callId)
{
    emit observer().callTerminated(describe(callId), QString(), PhoneTerminateParams());
}

void FakeCalls::fail(const QString &callId, int error)
{
    emit observer().callError(describe(callId), CallErrors::TYPE(error), QString());
}

void FakeCalls::joinConference(const QString &callId, bool inConference)
{
    emit observer().callInConference(describe(callId), inConference);
}

void FakeCalls::setQuality(const QString &callId, double quality)
{
    // Only quality is set; the other statistics keep their default values.
    CallStatistics statistics;
    statistics.quality = float(quality);
    emit observer().callStatisticsUpdated(describe(callId), statistics);
}

void FakeCalls::recordActionsOf(QObject *viewModel)
{
    auto *screen = qobject_cast<ViewModel::Base *>(viewModel);
    if (!screen)
        return;
    // Cutting the view model's connections to the owner keeps its actions off the real queue, so
    // they reach only record.
    QObject::disconnect(screen, nullptr, Interactor::Owner::instance(), nullptr);
    QObject::connect(screen, qOverload<Interactor::Action::InteractorBase *>(&ViewModel::Base::inqueueAction),
                     this, [this](Interactor::Action::InteractorBase *action) { record(action); });
    QObject::connect(screen, qOverload<Interactor::Action::Base *>(&ViewModel::Base::inqueueAction), this,
                     [this](Interactor::Action::Base *action) { record(action); });
}

void FakeCalls::clearActions()
{
    m_actions.clear();
    emit actionsChanged();
}

void FakeCalls::record(QObject *action)
{
    // Some actions declare no meta-object of their own: the C++ type names
    // them all.
    int status = 0;
    // The dynamic type gives the concrete class even for actions lacking their own meta-object. If
    // demangling fails, the raw name is used. section keeps only the part after the last "::", so
    // "Interactor::Action::IA_MakeCall" becomes "IA_MakeCall".
    char *name = abi::__cxa_demangle(typeid(*action).name(), nullptr, nullptr, &status);
    QString entry = QString::fromLatin1(status == 0 && name ? name : typeid(*action).name())
                        .section(QStringLiteral("::"), -1);
    std::free(name);
    if (auto *call = qobject_cast<Interactor::Action::IA_CallBase *>(action))
        entry += QLatin1Char(' ') + call->callId();
    if (auto *call = dynamic_cast<Interactor::Action::IA_MakeCall *>(action))
        entry += QLatin1Char(' ') + call->number() + QLatin1Char(' ') + call->tags().join(QLatin1Char(','));
    if (auto *copy = dynamic_cast<Interactor::Action::IA_ContactCopyRequester *>(action))
        entry += QLatin1Char(' ') + Model::Contacts::identityToText(copy->identity());
    m_actions << entry;
    emit actionsChanged();
    // Answers are emitted after the entry is recorded and before deletion, so receivers get the
    // result during the same inqueueAction emission.
    if (auto *question = dynamic_cast<Interactor::Action::IA_LocalParticipantIsInConference *>(action))
        emit question->result(m_localParticipantInConference);
    // With an empty accountSipLogin the question is recorded but left unanswered.
    if (auto *question = dynamic_cast<Interactor::Action::IA_RequestCurrentAccount *>(action);
        question && !m_accountSipLogin.isEmpty()) {
        auto account = Model::Accounts::AccountPtr_t::create();
        account->setSipLogin(m_accountSipLogin);
        emit question->currentAccount(account);
    }
    // Deletion waits for the event loop, so the action outlives the signals just emitted from it.
    action->deleteLater();
}
