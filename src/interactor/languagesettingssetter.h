#pragma once

#include "familybases.h"

#include <QString>

namespace Interactor::Action {

// Stores the UI language by its locale name. Every store reaches the
// language subscribers, also one of the language already stored.
class IA_LanguageSettingsSetter : public SettingsBase
{
    Q_OBJECT

public:
    explicit IA_LanguageSettingsSetter(QString localeName);

protected:
    void run(Settings &settings) override;

private:
    QString m_localeName;
};

} // namespace Interactor::Action
