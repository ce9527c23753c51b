#include "microphoneaccessgate.h"

#include "interactorlog.h"

namespace Interactor {

MicrophoneAccessGate::MicrophoneAccessGate(Platform::Permissions &permissions,
                                           std::chrono::milliseconds answerTimeout, QObject *parent)
    : QObject(parent)
    , m_permissions(permissions)
{
    m_answerTimeout.setSingleShot(true);
    m_answerTimeout.setInterval(answerTimeout);
    connect(&m_answerTimeout, &QTimer::timeout, this, [this] {
        qCWarning(lcInteractor).noquote() << Q_FUNC_INFO << "no answer to the microphone request in"
                                          << m_answerTimeout.interval() << "ms, taken as refused";
        onAnswer(Platform::Permissions::Restricted);
    });
}

MicrophoneAccessGate::~MicrophoneAccessGate()
{
    disconnect(m_answer);
}

void MicrophoneAccessGate::decide(Decision decision)
{
    if (isWaiting()) {
        qCInfo(lcInteractor).noquote() << Q_FUNC_INFO << "waiting for microphone request result, queued";
        m_waiting.append(std::move(decision));
        return;
    }
    const Platform::Permissions::Access access = m_permissions.microphoneAccess();
    if (access != Platform::Permissions::Undefined) {
        decision(access);
        return;
    }
    m_waiting.append(std::move(decision));
    // The answer may come from a thread of the system: it is handled here.
    m_answer = connect(&m_permissions, &Platform::Permissions::microphoneAccessChanged, this,
                       &MicrophoneAccessGate::onAnswer);
    m_answerTimeout.start();
    emit waitingChanged(true);
    m_permissions.requestMicrophoneAccess();
}

void MicrophoneAccessGate::onAnswer(Platform::Permissions::Access access)
{
    if (!isWaiting())
        return;
    disconnect(m_answer);
    m_answerTimeout.stop();
    // A decision may ask again (a call placed in it can lead to another):
    // take the batch first, so such a request starts afresh.
    const QList<Decision> decisions = std::exchange(m_waiting, {});
    emit waitingChanged(false);
    for (const Decision &decision : decisions)
        decision(access);
}

} // namespace Interactor
