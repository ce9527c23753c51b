#pragma once

#include "actionbase.h"

#include <QList>
#include <QString>

namespace Interactor::Action {

// Places a call to a number. The facade waits for the microphone permission
// first; a refusal comes back as the facade's error, the call's progress as
// the engine's call signals. The tags name where the call was started.
class IA_MakeCall : public InteractorBase
{
    Q_OBJECT

public:
    explicit IA_MakeCall(QString number);
    IA_MakeCall(QString number, QList<QString> tags);

    // What the call was asked with, for the tests that play the queue.
    QString number() const { return m_number; }
    QList<QString> tags() const { return m_tags; }

protected:
    void runWithInteractor(QPointer<Interactor> &interactor) override;

private:
    QString m_number;
    QList<QString> m_tags;
};

} // namespace Interactor::Action
