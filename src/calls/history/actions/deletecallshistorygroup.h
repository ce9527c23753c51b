#pragma once

#include "actionbase.h"

namespace Interactor::Action {

// Deletes a row of the grouped call history, every call of it, from the
// database and from both history models. The row is named by the id of one
// of its calls, so rows that move in the meantime do not matter; an id no
// row holds deletes nothing.
class IA_DeleteCallsHistoryGroup : public InteractorBase
{
    Q_OBJECT

public:
    explicit IA_DeleteCallsHistoryGroup(qint64 eventId);

protected:
    void runWithInteractor(QPointer<Interactor> &interactor) override;

private:
    qint64 m_eventId;
};

} // namespace Interactor::Action
