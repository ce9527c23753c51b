#pragma once

#include "actionbase.h"

#include <QString>

namespace Interactor::Action {

// Sends digits into the call and plays their tones here, whatever the dial
// pad's sound switch says: the user hears what the far end receives.
class IA_DtmfSender : public InteractorBase
{
    Q_OBJECT

public:
    explicit IA_DtmfSender(QString digits);

protected:
    void runWithInteractor(QPointer<Interactor> &interactor) override;

private:
    QString m_digits;
};

} // namespace Interactor::Action
