#pragma once

#include "accessoractionbase.h"
#include "permissions.h"

#include <QTimer>

namespace Interactor::Action {

// Reads one permission kind, or asks the user for it. Either way it answers
// stateAccess exactly once: a reading at once; a request with the user's
// answer, or at once with the state as it is when there is nothing to ask
// (the kind is decided already, or the platform does not guard it). A user
// who leaves the system's question open past the answer timeout gets the
// state as it then reads, so no request waits for good.
class IA_UserAccessPermission : public SingleAccessorActionBase<Platform::Permissions>
{
    Q_OBJECT

public:
    static constexpr int kAnswerTimeoutMs = 60000;

    IA_UserAccessPermission(Platform::PermissionKind kind, bool request);

Q_SIGNALS:
    void stateAccess(Platform::PermissionState state);

protected:
    void run(Platform::Permissions &permissions) override;

private:
    void answer(Platform::PermissionState state);

    Platform::PermissionKind m_kind;
    bool m_request;
    bool m_answered = false;
    QTimer *m_answerTimeout = nullptr;
};

} // namespace Interactor::Action
