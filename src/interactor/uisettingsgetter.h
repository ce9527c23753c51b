#pragma once

#include "familybases.h"

#include <functional>
#include <optional>

namespace Interactor::Action {

// Hands the simplified-UI switch to the callback on the context's thread:
// the stored value at once (empty while the user never chose), then every
// change for as long as the context lives. A context gone before the run
// gets nothing.
class IA_UISettingsGetter : public SettingsBase
{
    Q_OBJECT

public:
    using Callback = std::function<void(std::optional<bool>)>;

    IA_UISettingsGetter(QObject *context, Callback callback);

Q_SIGNALS:
    void useSimplifiedUiChanged(std::optional<bool> useSimplifiedUi);

protected:
    void run(Settings &settings) override;

private:
    Callback m_callback;
};

} // namespace Interactor::Action
