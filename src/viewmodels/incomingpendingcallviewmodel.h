#pragma once

#include "viewmodelbase.h"

namespace ViewModel {

// The incoming-call pop-up: answers or declines one ringing call.
class IncomingPendingCall : public Base
{
    Q_OBJECT

public:
    explicit IncomingPendingCall(QObject *parent = nullptr);

public Q_SLOTS:
    void acceptIncall(const QString &callId);
    void terminateInCall(const QString &callId);
};

} // namespace ViewModel
