#include "profileviewmodel.h"

#include "accountavatarrequest.h"
#include "accountdeactivator.h"
#include "connectors/profileconnector.h"
#include "notificationscountobserver.h"
#include "profileviewneedtoshowsetter.h"
#include "viewmodelslog.h"

#include <QCoreApplication>
#include <QVersionNumber>

namespace ViewModel {

namespace {
constexpr double kTopUpThreshold = 100.0;
constexpr int kBalanceDelayMs = 3000;
} // namespace

Profile::Profile(QObject *parent)
    : RegistrationState(parent)
{
    WireFrameConnector::Profile connector(this);
    m_balanceTimer.setSingleShot(true);
    m_balanceTimer.setInterval(kBalanceDelayMs);
    Q_EMIT inqueueAction(new Interactor::Action::IA_NotificationsCountObserver(this, [this](int count) {
        m_actualNotifications = count;
        Q_EMIT actualNotificationsChanged();
    }));
}

bool Profile::topUpNeeded() const
{
    return !m_balance.isEmpty() && m_balance.amount < kTopUpThreshold;
}

QString Profile::version() const
{
    return QVersionNumber::fromString(QCoreApplication::applicationVersion()).toString();
}

QString Profile::product() const
{
    static const QString name = QStringLiteral("zelbusiness");
    return name;
}

void Profile::requestDefinedNumbers()
{
    qCDebug(lcViewModels) << Q_FUNC_INFO << "the default-number list comes with the profile screens";
}

void Profile::logoutPopupClosed()
{
    qCDebug(lcViewModels) << Q_FUNC_INFO;
    setTokenState(PushTokenState::Unknown);
}

void Profile::trackEvent(const QVariant &data, bool immediate)
{
    Base::trackEvent(QStringLiteral("profile"), data.toList(), immediate);
}

void Profile::trackEventCustom(const QString &event, const QVariant &data)
{
    Base::trackEvent(event, data.toList());
}

void Profile::redactMe()
{
    Q_EMIT notImplemented(QStringLiteral("редактирование контакта"));
}

void Profile::signout(bool)
{
    setLoadCounter(0);
    setTokenState(PushTokenState::Deleted);
    Q_EMIT inqueueAction(new Interactor::Action::IA_AccountDeactivator);
}

void Profile::requestAvatar()
{
    Q_EMIT inqueueAction(new Interactor::Action::IA_AccountAvatarRequest);
}

void Profile::requestBalanceManage(bool isProfileVisible)
{
    if (!m_isAdmin)
        return;
    m_balanceTimer.stop();
    if (isProfileVisible)
        m_balanceTimer.start();
}

void Profile::buyNumberClicked()
{
    Q_EMIT startPhoneSelection();
}

void Profile::setProfileHelpViewNeedToShow()
{
    Q_EMIT inqueueAction(new Interactor::Action::IA_ProfileViewNeedToShowSetter(false));
}

void Profile::changeDefinedNumberClicked(const QString &)
{
    qCDebug(lcViewModels) << Q_FUNC_INFO << "the default number is changed by the profile screens";
}

void Profile::setTokenState(PushTokenState state)
{
    if (state == m_tokenState)
        return;
    m_tokenState = state;
    Q_EMIT tokenStateChanged();
}

void Profile::setLoadCounter(int counter)
{
    const bool wasLoading = loading();
    m_loadCounter = counter;
    if (wasLoading != loading())
        Q_EMIT loadingChanged();
}

} // namespace ViewModel
