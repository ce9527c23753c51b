/*
 * Drives the tutorial Manager singleton for page tests. load sets the show delay to zero and
 * replaces the record of hints seen. finish closes the hint on show and returns to the heldBack
 * delay. record reads the stored record back as a map.
 */
#include "tutorialfixture.h"

#include "tutorialhintssettings.h"
#include "tutorialmanager.h"

#include <QGuiApplication>
#include <QJsonObject>

using Utility::Tutorial::Manager;

void TutorialFixture::holdBack()
{
    Manager::instance()->setShowDelay(heldBack);
}

void TutorialFixture::load(const QVariantMap &record)
{
    Manager *manager = Manager::instance();
    manager->setShowDelay(std::chrono::milliseconds(0));
    manager->settings()->setData(QJsonObject::fromVariantMap(record));
}

void TutorialFixture::finish()
{
    Manager::instance()->requestCloseHint();
    holdBack();
}

QVariantMap TutorialFixture::record() const
{
    return Manager::instance()->settings()->data().toVariantMap();
}

void TutorialFixture::announceApplicationState(int state)
{
    // What the platform's announcement ends in: this test's platform never
    // makes the application inactive.
    Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationState(state));
}
