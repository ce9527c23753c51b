// Switching the language on the settings page, in a process whose
// application object is the program's own: the translator, the QML
// retranslation and the remembered choice are the real ones.
#include "languageswitchsetup.h"
#include "shell/application.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QSettings>
#include <QtQuickTest>

LanguageSwitchSetup::LanguageSwitchSetup(Application &application)
    : m_application(application)
{ }

QString LanguageSwitchSetup::storedLanguage() const
{
    const QSettings settings(QSettings::IniFormat, QSettings::UserScope, QCoreApplication::organizationName(),
                             QCoreApplication::applicationName());
    return settings.value(Application::kLastLocaleKey).toString();
}

void LanguageSwitchSetup::qmlEngineAvailable(QQmlEngine *engine)
{
    QmlTestSetup::qmlEngineAvailable(engine);
    m_application.setQmlEngine(engine);
    engine->rootContext()->setContextProperty(QStringLiteral("languageSetup"), this);
}

int main(int argc, char **argv)
{
    QTEST_SET_MAIN_SOURCE_PATH
    // Made before the test runner's own, which then takes this one.
    std::unique_ptr<Application> application = Application::createApplication(argc, argv);
    LanguageSwitchSetup setup(*application);
    return quick_test_main_with_setup(argc, argv, "languageswitch", QUICK_TEST_SOURCE_DIR, &setup);
}
