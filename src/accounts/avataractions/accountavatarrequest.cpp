/*
 * Starts one avatar synchronisation on the manager, reports its result once, then deletes itself
 * later. Auto-deletion is switched off, and if the action finishes without run() having been
 * reached, finish(false) reports failure.
 */
#include "accountavatarrequest.h"

#include "accountavatarmanager.h"

namespace Interactor::Action {

IA_AccountAvatarRequest::IA_AccountAvatarRequest()
{
    setAutoDelete(false);
    connect(
        this, &InteractorBase::actionFinished, this,
        [this] {
            if (!m_started)
                finish(false);
        },
        Qt::DirectConnection);
}

void IA_AccountAvatarRequest::run(AccountAvatarManager &manager)
{
    m_started = true;
    connect(&manager, &AccountAvatarManager::requested, this, [this] { finish(true); });
    connect(&manager, &AccountAvatarManager::requestError, this, [this] { finish(false); });
    // When Request() refuses, the action fails at once, while the requested and requestError
    // connections are already in place.
    if (!manager.Request()) {
        finish(false);
        return;
    }
    // Connected only now: the reset this Request() made dropped an earlier
    // synchronisation, not this one.
    connect(&manager, &AccountAvatarManager::resetLoading, this, [this] { finish(false); });
}

void IA_AccountAvatarRequest::finish(bool succeeded)
{
    // m_ended keeps any later manager signal from emitting a second result.
    if (m_ended)
        return;
    m_ended = true;
    if (succeeded)
        emit completed();
    else
        emit errorOccurred();
    deleteLater();
}

} // namespace Interactor::Action
