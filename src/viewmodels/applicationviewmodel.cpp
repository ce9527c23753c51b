#include "applicationviewmodel.h"

#include "connectors/applicationconnector.h"
#include "dtmfplayer.h"
#include "onboardingviewneedtoshowsetter.h"
#include "productapplicationsettings.h"
#include "viewmodelslog.h"

#include <QDateTime>
#include <QDesktopServices>
#include <QUrl>

#include <cmath>

namespace ViewModel {

namespace {

void openProductLink(ProductApplicationSettings::Properties link)
{
    const QUrl url(ProductApplicationSettings::instance()->pValueP(link).toString());
    if (!url.isValid() || url.isEmpty()) {
        qCWarning(lcViewModels).noquote()
            << "no link configured for" << ProductApplicationSettings::pName(link);
        return;
    }
    QDesktopServices::openUrl(url);
}

} // namespace

Application::Application(QObject *parent)
    : Base(parent)
{
    WireFrameConnector::Application connector(this);
}

bool Application::backKeyPressed()
{
    return true;
}

void Application::hide() { }

void Application::playDtmf(QChar dtmf)
{
    Q_EMIT inqueueAction(
        new Interactor::Action::IA_DtmfPlayer(Interactor::Action::IA_DtmfPlayer::Play, dtmf));
}

void Application::stopPlayingLastDtmf()
{
    Q_EMIT inqueueAction(new Interactor::Action::IA_DtmfPlayer(Interactor::Action::IA_DtmfPlayer::Stop, {}));
}

void Application::setOnboardingViewNeedToShow()
{
    Q_EMIT inqueueAction(new Interactor::Action::IA_OnboardinglViewNeedToShowSetter(false));
}

void Application::authorizationInfoClicked()
{
    openProductLink(ProductApplicationSettings::LoginDetailsLink);
}

QString Application::getDebugInfo()
{
    const ProductApplicationSettings *settings = ProductApplicationSettings::instance();
    QString info = QStringLiteral("PHONE API URL: ")
        + settings->pValueP(ProductApplicationSettings::PhoneApiUrl).toString() + QLatin1Char('\n');
    if (settings->pValueP(ProductApplicationSettings::ToFileDebugging, false).toBool())
        info += QStringLiteral("Log is written to file\n");
    return info;
}

bool Application::isNeedShowDebugInfo()
{
    return ProductApplicationSettings::instance()->hasDebugSettings();
}

void Application::proceedToActivation()
{
    setState(StateNeedActivation);
}

void Application::proceedToRegistration()
{
    openProductLink(ProductApplicationSettings::DontHaveAccountLink);
}

void Application::trackStartTime(const QString &mainInvokedTime)
{
    const double seconds = (QDateTime::currentMSecsSinceEpoch() - mainInvokedTime.toLongLong()) / 1000.0;
    trackEvent(QStringLiteral("app_launch_time"),
               QStringList {QString::number(std::lround(seconds)), QString::number(seconds, 'g', 2)});
}

void Application::setState(State state)
{
    if (state == m_state)
        return;
    qCDebug(lcViewModels).noquote() << Q_FUNC_INFO << "from" << m_state << "to" << state;
    m_state = state;
    Q_EMIT stateChanged(m_state);
}

} // namespace ViewModel
