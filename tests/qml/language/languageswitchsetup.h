#pragma once

#include "qmltestsetup.h"

class Application;

// The page tests' setup with the program's own application object, through
// which the settings page switches the language, and a look at the user's
// INI settings, where the switch is remembered for the next start.
class LanguageSwitchSetup : public QmlTestSetup
{
    Q_OBJECT

public:
    explicit LanguageSwitchSetup(Application &application);

    // What the next start reads as the user's last language.
    Q_INVOKABLE QString storedLanguage() const;

public Q_SLOTS:
    void qmlEngineAvailable(QQmlEngine *engine);

private:
    Application &m_application;
};
