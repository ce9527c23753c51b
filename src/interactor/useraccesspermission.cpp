#include "useraccesspermission.h"

#include "interactorlog.h"

#include <QPointer>

namespace Interactor::Action {

IA_UserAccessPermission::IA_UserAccessPermission(Platform::PermissionKind kind, bool request)
    : m_kind(kind)
    , m_request(request)
{
    if (!m_request)
        return;
    // A request may outlive its run; it goes once it has answered, or right
    // after the run when the facade was gone and nothing was asked.
    setAutoDelete(false);
    connect(this, &InteractorBase::actionFinished, this, [this] {
        if (!m_answerTimeout && !m_answered)
            deleteLater();
    });
}

void IA_UserAccessPermission::run(Platform::Permissions &permissions)
{
    const Platform::PermissionState state = permissions.kindState(m_kind);
    if (!m_request || state != Platform::PermissionState::NotDetermined) {
        // A decided kind is never asked again, and the platform would never
        // answer: the state now is the answer.
        answer(state);
        return;
    }

    connect(&permissions, &Platform::Permissions::kindStateChanged, this,
            [this](Platform::PermissionKind kind, Platform::PermissionState answered) {
                if (kind == m_kind)
                    answer(answered);
            });
    m_answerTimeout = new QTimer(this);
    m_answerTimeout->setSingleShot(true);
    connect(m_answerTimeout, &QTimer::timeout, this,
            [this, permissions = QPointer<Platform::Permissions>(&permissions)] {
                qCInfo(lcInteractor).noquote() << Q_FUNC_INFO << "no answer for kind" << int(m_kind);
                answer(permissions ? permissions->kindState(m_kind)
                                   : Platform::PermissionState::NotDetermined);
            });
    // The facade going takes the question with it.
    connect(&permissions, &QObject::destroyed, this,
            [this] { answer(Platform::PermissionState::NotDetermined); });
    m_answerTimeout->start(kAnswerTimeoutMs);
    permissions.requestKindState(m_kind);
}

void IA_UserAccessPermission::answer(Platform::PermissionState state)
{
    if (m_answered)
        return;
    m_answered = true;
    emit stateAccess(state);
    if (m_request)
        deleteLater();
}

} // namespace Interactor::Action
