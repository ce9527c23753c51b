#include "blacklistfixture.h"

#include "addtoblacklistbynumbers.h"
#include "blacklistviewmodel.h"
#include "getblacklistbynumber.h"
#include "getcustomernumberlist.h"
#include "interactorowner.h"
#include "removefromblacklistbynumber.h"

#include <QJsonObject>

using namespace Interactor::Action;

BlacklistFixture::~BlacklistFixture() = default;

void BlacklistFixture::takeActions(QObject *viewModel)
{
    auto *screen = qobject_cast<ViewModel::Base *>(viewModel);
    if (!screen)
        return;
    QObject::disconnect(screen, nullptr, Interactor::Owner::instance(), nullptr);
    connect(screen, qOverload<InteractorBase *>(&ViewModel::Base::inqueueAction), this,
            [this](InteractorBase *action) { m_actions.emplace_back(action); });
    connect(screen, qOverload<Base *>(&ViewModel::Base::inqueueAction), this,
            [this](Base *action) { m_actions.emplace_back(action); });
}

void BlacklistFixture::loadNumbers(QObject *blackList)
{
    if (auto *screen = qobject_cast<ViewModel::BlackList *>(blackList))
        screen->loadNumbers();
}

template<typename Action> Action *BlacklistFixture::last() const
{
    for (auto it = m_actions.rbegin(); it != m_actions.rend(); ++it) {
        if (auto *typed = qobject_cast<Action *>(it->get()))
            return typed;
    }
    return nullptr;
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
    QList<BlackListAction *> changes;
    for (const auto &action : m_actions) {
        if (qobject_cast<IA_AddToBlackListByNumbers *>(action.get())
            || qobject_cast<IA_RemoveFromBlackListByNumber *>(action.get()))
            changes << qobject_cast<BlackListAction *>(action.get());
    }
    if (m_answeredChanges >= changes.size())
        return;
    BlackListAction *change = changes.at(m_answeredChanges++);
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
    for (auto it = m_actions.rbegin(); it != m_actions.rend(); ++it) {
        if (auto *add = qobject_cast<IA_AddToBlackListByNumbers *>(it->get()))
            return {{QStringLiteral("kind"), QStringLiteral("add")},
                    {QStringLiteral("mask"), add->mask()},
                    {QStringLiteral("numbers"), add->numbers()}};
        if (auto *remove = qobject_cast<IA_RemoveFromBlackListByNumber *>(it->get()))
            return {{QStringLiteral("kind"), QStringLiteral("remove")},
                    {QStringLiteral("number"), remove->number()},
                    {QStringLiteral("masks"), remove->masks()}};
    }
    return {};
}

int BlacklistFixture::count(const QString &kind) const
{
    int found = 0;
    for (const auto &action : m_actions) {
        QObject *object = action.get();
        if ((kind == QLatin1String("add") && qobject_cast<IA_AddToBlackListByNumbers *>(object))
            || (kind == QLatin1String("remove") && qobject_cast<IA_RemoveFromBlackListByNumber *>(object))
            || (kind == QLatin1String("read") && qobject_cast<IA_GetBlackListByNumber *>(object))
            || (kind == QLatin1String("numbers") && qobject_cast<IA_GetCustomerNumberList *>(object)))
            ++found;
    }
    return found;
}
