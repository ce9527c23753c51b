/*
 * Stands in for the blacklist back end. After takeActions, a TakenActions collects the view
 * model's actions, and the answer methods emit success or error on the most recent action of the
 * matching type, as the web requests would. Adds and removes are answered oldest first through a
 * counter, while lastChange and count only inspect what was collected. Until takeActions has run,
 * every answer and query finds nothing.
 */
#include "blacklistfixture.h"

#include "addtoblacklistbynumbers.h"
#include "blacklistviewmodel.h"
#include "getblacklistbynumber.h"
#include "getcustomernumberlist.h"
#include "interactorowner.h"
#include "removefromblacklistbynumber.h"
#include "takenactions.h"

#include <QJsonObject>

using namespace Interactor::Action;

BlacklistFixture::BlacklistFixture(QObject *parent)
    : QObject(parent)
{ }

BlacklistFixture::~BlacklistFixture() = default;

void BlacklistFixture::takeActions(QObject *viewModel)
{
    // An object that is not a ViewModel::Base leaves the current collector in place.
    if (auto *screen = qobject_cast<ViewModel::Base *>(viewModel))
        m_taken = std::make_unique<TakenActions>(screen);
}

void BlacklistFixture::loadNumbers(QObject *blackList)
{
    if (auto *screen = qobject_cast<ViewModel::BlackList *>(blackList))
        screen->loadNumbers();
}

template<typename Action> Action *BlacklistFixture::last() const
{
    // Null when no view model was taken or no action of that type was collected, so the answer
    // methods then do nothing.
    return m_taken ? m_taken->last<Action>() : nullptr;
}

void BlacklistFixture::answerNumbers(const QVariantList &numbers)
{
    if (auto *action = last<IA_GetCustomerNumberList>())
        Q_EMIT action->success(QJsonArray::fromVariantList(numbers));
}

void BlacklistFixture::answerMasks(const QStringList &masks)
{
    if (auto *action = last<IA_GetBlackListByNumber>())
        Q_EMIT action->success(masks);
}

void BlacklistFixture::failMasks(int code, const QString &message)
{
    if (auto *action = last<IA_GetBlackListByNumber>())
        Q_EMIT action->error(ConnectionErrors::UnknownError, code, message);
}

void BlacklistFixture::answerChange(bool done, int code, const QString &message)
{
    if (!m_taken)
        return;
    // Reads are BlackListActions too, so they are removed here, leaving only adds and removes in
    // the order they were taken.
    QList<BlackListAction *> changes = m_taken->all<BlackListAction>();
    changes.removeIf(
        [](BlackListAction *action) { return qobject_cast<IA_GetBlackListByNumber *>(action) != nullptr; });
    // Each change is answered once: with two changes taken, the first call answers index 0, the
    // second index 1, and a third call returns without effect.
    if (m_answeredChanges >= changes.size())
        return;
    BlackListAction *change = changes.at(m_answeredChanges++);
    // Failure goes through the shared error signal; success is emitted through the concrete add or
    // remove class.
    if (!done) {
        Q_EMIT change->error(ConnectionErrors::UnknownError, code, message);
        return;
    }
    if (auto *add = qobject_cast<IA_AddToBlackListByNumbers *>(change))
        Q_EMIT add->success();
    else if (auto *remove = qobject_cast<IA_RemoveFromBlackListByNumber *>(change))
        Q_EMIT remove->success();
}

QVariantMap BlacklistFixture::lastChange() const
{
    const QList<QObject *> actions = m_taken ? m_taken->all<QObject>() : QList<QObject *>();
    // Walks from the newest action back, so the most recent add or remove wins; reads and number
    // requests are skipped.
    for (auto it = actions.rbegin(); it != actions.rend(); ++it) {
        if (auto *add = qobject_cast<IA_AddToBlackListByNumbers *>(*it))
            return {{QStringLiteral("kind"), QStringLiteral("add")},
                    {QStringLiteral("mask"), add->mask()},
                    {QStringLiteral("numbers"), add->numbers()}};
        if (auto *remove = qobject_cast<IA_RemoveFromBlackListByNumber *>(*it))
            return {{QStringLiteral("kind"), QStringLiteral("remove")},
                    {QStringLiteral("number"), remove->number()},
                    {QStringLiteral("masks"), remove->masks()}};
    }
    return {};
}

int BlacklistFixture::count(const QString &kind) const
{
    int found = 0;
    const QList<QObject *> actions = m_taken ? m_taken->all<QObject>() : QList<QObject *>();
    for (QObject *object : actions) {
        // An unknown kind matches nothing and gives 0.
        if ((kind == QLatin1String("add") && qobject_cast<IA_AddToBlackListByNumbers *>(object))
            || (kind == QLatin1String("remove") && qobject_cast<IA_RemoveFromBlackListByNumber *>(object))
            || (kind == QLatin1String("read") && qobject_cast<IA_GetBlackListByNumber *>(object))
            || (kind == QLatin1String("numbers") && qobject_cast<IA_GetCustomerNumberList *>(object)))
            ++found;
    }
    return found;
}
