#pragma once

#include "actionbase.h"

#include <forward_list>
#include <functional>

namespace Interactor::Action {

// Runs caller-supplied functions on the worker thread, in list order.
class IA_InWorkerThreadExecutor : public Base
{
    Q_OBJECT

public:
    using Function = std::function<void()>;

    explicit IA_InWorkerThreadExecutor(Function function);
    explicit IA_InWorkerThreadExecutor(std::forward_list<Function> &&functions);

    void run() override;

Q_SIGNALS:
    void executed();

private:
    std::forward_list<Function> m_functions;
};

} // namespace Interactor::Action
