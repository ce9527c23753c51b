#include "uisettingsgetter.h"

#include "settings.h"
#include "typeregistrars.h"

namespace {
// Crosses from the worker thread to the context's in queued calls.
const TypeRegistrar<std::optional<bool>> optionalBoolRegistrar("std::optional<bool>");
} // namespace

namespace Interactor::Action {

IA_UISettingsGetter::IA_UISettingsGetter(QObject *context, Callback callback)
    : m_callback(std::move(callback))
{
    if (context)
        setContext(context);
}

void IA_UISettingsGetter::run(Settings &settings)
{
    // Through the context's guard: the context lives in another thread and
    // may go while this runs; the guard lives until the run has ended. The
    // stored value goes the same way as every later change, so it comes first.
    const std::optional<bool> stored = settings.useSimplifiedUi();
    if (contextGuard() && m_callback) {
        connectToContext(&settings, &Settings::useSimplifiedUiChanged,
                         [callback = m_callback](bool useSimplifiedUi) { callback(useSimplifiedUi); });
        postToContext([callback = m_callback, stored] { callback(stored); });
    }
    emit useSimplifiedUiChanged(stored);
}

} // namespace Interactor::Action
