#include "mainviewmodel.h"

#include "connectors/mainconnector.h"
#include "productapplicationsettings.h"
#include "viewmodelslog.h"

#include <QDesktopServices>

namespace ViewModel {

Main::Main(QObject *parent)
    : Base(parent)
{
    WireFrameConnector::Main connector(this);
}

void Main::setConnectionQuality(int quality)
{
    m_connectionQuality = quality;
    Q_EMIT connectionQualityChanged();
}

void Main::startPhoneSelection()
{
    sendSimpleEvent(SimpleEventData::PhoneSelectionInitiated);
    Q_EMIT pushPageToStack(QStringLiteral("qrc:/qml/views/BuyNumberView.qml"));
}

void Main::updateApplication()
{
    const QUrl page(ProductApplicationSettings::instance()
                        ->pValueP(ProductApplicationSettings::VersionCheckUpdatePageLink)
                        .toString());
    if (page.isEmpty()) {
        qCWarning(lcViewModels).noquote() << Q_FUNC_INFO << "no update page configured";
        return;
    }
    QDesktopServices::openUrl(page);
}

void Main::newProgramVersionPresentedSlot(const QString &, const QString &, const QString &)
{
    Q_EMIT newProgramVersionPresented();
}

void Main::runtimeNotificationChecker() { }

void Main::setIsTopLevel(bool isTopLevel)
{
    if (isTopLevel == m_isTopLevel)
        return;
    m_isTopLevel = isTopLevel;
    Q_EMIT isTopLevelChanged(m_isTopLevel);
}

void Main::startAutoupdateTimer() { }

void Main::newProgramVersionDownloaded(const QString &) { }

void Main::autoupdate() { }

} // namespace ViewModel
