#include "dialleddtmftails.h"

#include "callsignalsobserver.h"
#include "interactorerroroccuredconnector.h"
#include "interactorowner.h"
#include "phonenumberstring.h"
#include "wireframedtmf.h"

#include <QCoreApplication>
#include <QPointer>

#include <chrono>

namespace {
// The facade waits up to a minute for the microphone answer before a call
// starts; a number waits a little longer than that for its call.
constexpr std::chrono::seconds kWaitForCall {90};
// More numbers than anyone dials at once without a call starting.
constexpr int kMostWaiting = 8;
} // namespace

DialledDtmfTails::DialledDtmfTails(QObject *parent)
    : QObject(parent)
{
    auto *calls = CallSignalsObserver::instance();
    connect(calls, &CallSignalsObserver::callTryCalling, this, &DialledDtmfTails::onCallStarted);
    connect(calls, &CallSignalsObserver::callTerminated, this,
            [this](const CallDescription &call) { onCallGone(call); });
    connect(calls, &CallSignalsObserver::callError, this,
            [this](const CallDescription &call) { onCallGone(call); });
    // A refused call reports no call signal, only the facade's error.
    Interactor::Owner::instance()->inqueueAction(new Interactor::Action::IA_InteractorErrorOccuredConnector(
        this, [this](Interactor::InteractorErrors error) {
            if (error == Interactor::InteractorErrors::MicrophoneAccessDenied
                || error == Interactor::InteractorErrors::NoAudioCaptureDevice)
                dropWaiting();
        }));
}

DialledDtmfTails *DialledDtmfTails::instance()
{
    static QPointer<DialledDtmfTails> shared;
    if (!shared)
        shared = new DialledDtmfTails(QCoreApplication::instance());
    return shared;
}

void DialledDtmfTails::expect(const QString &dialledNumber, const QString &tail)
{
    dropExpired();
    m_waiting.removeIf([&dialledNumber](const Waiting &waiting) { return waiting.number == dialledNumber; });
    while (m_waiting.size() >= kMostWaiting)
        m_waiting.removeFirst();
    m_waiting.append({dialledNumber, tail, QDeadlineTimer(kWaitForCall)});
}

void DialledDtmfTails::dropWaiting()
{
    m_waiting.clear();
    // What a screen announced for the refused call is no one's now.
    WireFrame::Dtmf::instance()->setDtmf(QString());
}

void DialledDtmfTails::onCallStarted(const CallDescription &call)
{
    if (call.incoming() || call.id().isEmpty())
        return;
    dropExpired();
    // The engine describes the call by the number it was given.
    for (qsizetype index = 0; index < m_waiting.size(); ++index) {
        if (call.number() != m_waiting.at(index).number)
            continue;
        const Waiting waiting = m_waiting.takeAt(index);
        m_bound.insert(call.id());
        auto *router = WireFrame::Dtmf::instance();
        if (waiting.tail.isEmpty()) {
            router->setDtmf(QString());
            return;
        }
        router->setDtmf(waiting.tail);
        router->bindToCall(call.id());
        return;
    }
}

void DialledDtmfTails::onCallGone(const CallDescription &call)
{
    if (m_bound.remove(call.id())) {
        WireFrame::Dtmf::instance()->forgetCall(call.id());
        return;
    }
    // A call refused before it started reports its error with the number.
    if (call.incoming())
        return;
    for (qsizetype index = 0; index < m_waiting.size(); ++index) {
        if (call.number() == m_waiting.at(index).number) {
            m_waiting.removeAt(index);
            WireFrame::Dtmf::instance()->setDtmf(QString());
            return;
        }
    }
}

void DialledDtmfTails::dropExpired()
{
    m_waiting.removeIf([](const Waiting &waiting) { return waiting.deadline.hasExpired(); });
}
