#pragma once

#include "familybases.h"
#include "phonethreaderror.h"

#include <functional>

namespace Interactor::Action {

// Hands every later failure the engine thread reports to the callback, on the
// context's thread, while the context lives. No current value: there is
// none to report.
class IA_PhoneThreadErrorsConnector : public PhoneThreadBase
{
    Q_OBJECT

public:
    using Callback = std::function<void(PhoneThreadError)>;

    IA_PhoneThreadErrorsConnector(QObject *context, Callback callback);

protected:
    void run(PhoneThread &engine) override;

private:
    QPointer<QObject> m_context;
    Callback m_callback;
};

} // namespace Interactor::Action
