/*
 * Keeps the current account's record of seen tutorial hints. Construction subscribes to
 * account-list changes and loads at once. A load's answer is taken over only when it names a
 * different account from the one held. needToShow() reads the record in memory. setWasShown()
 * marks a name in that record and queues a save of the whole object.
 */
#include "tutorialhintssettings.h"

#include "accountsmodelchangedinformer.h"
#include "interactorowner.h"
#include "qmlbindinglog.h"
#include "tutorialload.h"
#include "tutorialsave.h"

namespace Utility::Tutorial {

TutorialHintsSettings::TutorialHintsSettings(QObject *parent)
    : QObject(parent)
{
    Interactor::Owner::instance()->inqueueAction(
        new Interactor::Action::IA_AccountsModelChangedInformer(this, [this] { initialize(); }));
    initialize();
}

void TutorialHintsSettings::initialize()
{
    qCDebug(lcQmlBinding) << Q_FUNC_INFO;
    auto *load = new Interactor::Action::Tutorial::IA_Load;
    connect(load, &Interactor::Action::Tutorial::IA_Load::tutorialHintsSettings, this,
            [this](int accountId, const QJsonObject &data) {
                // Example: with account 7 held, a list change answers 7 again; nothing is taken
                // over and initialized() is not emitted.
                if (accountId == m_accountId)
                    return;
                m_accountId = accountId;
                setData(data);
            });
    connect(load, &Interactor::Action::Tutorial::IA_Load::noCurrentAccount, this, [this] {
        qCDebug(lcQmlBinding) << "current account is null, disabling hints";
        // Resetting to -1 lets the next answer be taken over even for the same account signing
        // back in; with m_loaded false, needToShow() is false for every name.
        m_accountId = -1;
        m_loaded = false;
    });
    Interactor::Owner::instance()->inqueueAction(load);
}

void TutorialHintsSettings::setData(const QJsonObject &data)
{
    qCDebug(lcQmlBinding) << Q_FUNC_INFO << "hints shown:" << data;
    m_data = data;
    m_loaded = true;
    Q_EMIT initialized();
}

bool TutorialHintsSettings::needToShow(const QString &name) const
{
    if (!m_loaded)
        return false;
    // A name absent from the record has never been shown.
    if (!m_data.contains(name))
        return true;
    // Only a false counts as not shown; anything else was seen.
    return !m_data.value(name).toBool(true);
}

void TutorialHintsSettings::setWasShown(const QString &name)
{
    // The record in memory is marked first, so needToShow() is false at once, before the save
    // completes.
    m_data.insert(name, true);
    save();
}

void TutorialHintsSettings::save()
{
    Interactor::Owner::instance()->inqueueAction(new Interactor::Action::Tutorial::IA_Save(m_data));
}

} // namespace Utility::Tutorial
