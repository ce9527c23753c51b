/*
 * Runs each stored function in list order on the worker thread, then signals executed.
 */
#include "inworkerthreadexecutor.h"

namespace Interactor::Action {

IA_InWorkerThreadExecutor::IA_InWorkerThreadExecutor(Function function)
    : m_functions {std::move(function)}
{ }

IA_InWorkerThreadExecutor::IA_InWorkerThreadExecutor(std::forward_list<Function> &&functions)
    : m_functions(std::move(functions))
{ }

void IA_InWorkerThreadExecutor::run()
{
    for (const Function &function : m_functions) {
        // An empty function is skipped, since calling it would throw std::bad_function_call.
        if (function)
            function();
    }
    emit executed();
}

} // namespace Interactor::Action
