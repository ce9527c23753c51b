#pragma once

#include "familybases.h"

#include <QString>

#include <functional>

namespace Interactor::Action {

// Reports the stored UI language once by currentLocale(), which the creator
// connects, and hands every later change to the callback on the context's
// thread for as long as the context lives. A context gone before the run
// gets no subscription.
class IA_LanguageSettingsGetter : public SettingsBase
{
    Q_OBJECT

public:
    using Callback = std::function<void(QString)>;

    IA_LanguageSettingsGetter(QObject *context, Callback callback);

Q_SIGNALS:
    void currentLocale(QString locale);

protected:
    void run(Settings &settings) override;

private:
    Callback m_callback;
};

} // namespace Interactor::Action
