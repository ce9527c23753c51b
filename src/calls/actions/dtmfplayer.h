#pragma once

#include "actionbase.h"

#include <QString>

namespace Interactor::Action {

// The dial pad's local key tones, outside any call. Plays or stops only while
// the dialer sound is switched on.
class IA_DtmfPlayer : public InteractorBase
{
    Q_OBJECT

public:
    // Of fixed size: a value from outside that names no command plays
    // nothing.
    enum Command : int { Play = 0, Stop = 1 };

    IA_DtmfPlayer(Command command, QString digit);

protected:
    void runWithInteractor(QPointer<Interactor> &interactor) override;

private:
    Command m_command;
    QString m_digit;
};

} // namespace Interactor::Action
