#include "uisettingsgetter.h"

#include "settings.h"
#include "typeregistrars.h"

namespace {
// Crosses from the worker thread to the context's in queued calls.
const TypeRegistrar<std::optional<bool>> optionalBoolRegistrar("std::optional<bool>");
} // namespace

namespace Interactor::Action {

IA_UISettingsGetter::IA_UISettingsGetter(QObject *context, Callback callback)
    : m_context(context)
    , m_callback(std::move(callback))
{ }

void IA_UISettingsGetter::run(Settings &settings)
{
    if (m_context && m_callback) {
        // The context is the receiver of both: the subscription ends with it.
        QObject *context = m_context.data();
        QObject::connect(this, &IA_UISettingsGetter::useSimplifiedUiChanged, context, m_callback);
        QObject::connect(&settings, &Settings::useSimplifiedUiChanged, context,
                         [callback = m_callback](bool useSimplifiedUi) { callback(useSimplifiedUi); });
    }
    emit useSimplifiedUiChanged(settings.useSimplifiedUi());
}

} // namespace Interactor::Action
