#pragma once

#include "permissions.h"

#include <QList>
#include <QObject>
#include <QTimer>

#include <chrono>
#include <functional>

namespace Interactor {

// Holds calls to be placed or answered until the microphone permission is
// known. While the system's question is open, later requests wait for the
// same answer, in the order they came, rather than being lost; an answer that
// does not come in time counts as a refusal, so nothing waits for good.
class MicrophoneAccessGate : public QObject
{
    Q_OBJECT

public:
    using Decision = std::function<void(Platform::Permissions::Access)>;

    MicrophoneAccessGate(Platform::Permissions &permissions, std::chrono::milliseconds answerTimeout,
                         QObject *parent);
    ~MicrophoneAccessGate() override;

    // Runs the decision with the microphone access: now when the system has
    // decided, else once it answers (in this object's thread).
    void decide(Decision decision);
    bool isWaiting() const { return !m_waiting.isEmpty(); }

Q_SIGNALS:
    void waitingChanged(bool waiting);

private:
    void onAnswer(Platform::Permissions::Access access);

    Platform::Permissions &m_permissions;
    QTimer m_answerTimeout;
    QMetaObject::Connection m_answer;
    QList<Decision> m_waiting;
};

} // namespace Interactor
