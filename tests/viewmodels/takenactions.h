#pragma once

#include "interactorowner.h"
#include "viewmodelbase.h"

#include <QList>
#include <QObject>

#include <memory>
#include <vector>

// Takes the actions a view model hands over, in place of the interactor's
// queue, so a test can answer them by emitting their signals. The actions
// stay owned here and end with the test's scope.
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
    template<typename Action> Action *last() const
    {
        const QList<Action *> found = all<Action>();
        return found.isEmpty() ? nullptr : found.last();
    }
    template<typename Action> int count() const { return int(all<Action>().size()); }

private:
    std::vector<std::unique_ptr<QObject>> m_actions;
};
