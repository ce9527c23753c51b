#pragma once

#include "actionbase.h"
#include "interactorowner.h"
#include "viewmodelbase.h"

#include <QList>
#include <QObject>

#include <memory>
#include <vector>

// Takes the actions a view model hands over from now on, in place of the
// queue, so a test can look at them and answer them by emitting their
// signals. The actions die with it.
class TakenActions : public QObject
{
public:
    explicit TakenActions(ViewModel::Base *viewModel)
    {
        using namespace Interactor::Action;
        if (Interactor::Owner::exists())
            QObject::disconnect(viewModel, nullptr, Interactor::Owner::instance(), nullptr);
        connect(viewModel, qOverload<InteractorBase *>(&ViewModel::Base::inqueueAction), this,
                [this](InteractorBase *action) { m_actions.emplace_back(action); });
        connect(viewModel, qOverload<Base *>(&ViewModel::Base::inqueueAction), this,
                [this](Base *action) { m_actions.emplace_back(action); });
    }

    template<typename Action> QList<Action *> all() const
    {
        QList<Action *> found;
        for (const auto &action : m_actions) {
            if (auto *typed = qobject_cast<Action *>(action.get()))
                found << typed;
        }
        return found;
    }
    template<typename Action> int count() const { return int(all<Action>().size()); }
    template<typename Action> Action *last() const
    {
        const QList<Action *> found = all<Action>();
        return found.isEmpty() ? nullptr : found.last();
    }

private:
    std::vector<std::unique_ptr<QObject>> m_actions;
};
