#pragma once

#include "callqualityreport.h"
#include "connectionstates.h"
#include "pauseseam.h"
#include "viewmodelbase.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QUrl>
#include <QVariant>

class CallDescription;
namespace Utility::RoleSeparation {
class Informator;
}

namespace ViewModel {

// The view model of the main window's content: the tab pages, the number pad
// and the main page stack. Every request that reaches the main router comes
// out of here under a name of its own, and the main page acts on it.
class Main : public Base
{
    Q_OBJECT
    Q_PROPERTY(int connectionQuality READ connectionQuality NOTIFY connectionQualityChanged)
    Q_PROPERTY(ConnectionStates::Type accountConnectionState READ accountConnectionState NOTIFY
                   accountConnectionStateChanged)
    Q_PROPERTY(QString numberToDial READ numberToDial CONSTANT)
    Q_PROPERTY(bool isTopLevel READ isTopLevel WRITE setIsTopLevel NOTIFY isTopLevelChanged)
    // Which features the signed-in user may see; the page hands it to QML.
    Q_PROPERTY(QObject *roleSeparationInformator READ roleSeparationInformator CONSTANT)

public:
    explicit Main(QObject *parent = nullptr);

    int connectionQuality() const { return m_connectionQuality; }
    ConnectionStates::Type accountConnectionState() const { return m_accountConnectionState; }
    bool isTopLevel() const { return m_isTopLevel; }
    QObject *roleSeparationInformator() const;
    // The number of the dial link the program was started or last opened
    // with; empty without one.
    QString numberToDial() const;

    // The number a dial link carries: the path of a "tel", "callto", "sip" or
    // "fax" URL; empty for any other text.
    static QString parseDialUrl(const QString &url);

    // Waits out the pause between the end of a series of calls and its
    // report: the product's runs a timer; a test's takes the pause and ends
    // it when it chooses.
    void setCallReportTimer(Platform::PauseSeam timer) { m_callReportTimer = std::move(timer); }

Q_SIGNALS:
    void pushPageToMainStack(const QString &qmlUrl, const QVariant &properties = QVariant());
    void pushPageToMainStackOnce(const QString &qmlUrl, const QVariant &properties = QVariant(),
                                 const QString &objectName = QString());
    void popFromMainStack();
    void popAllFromMainStack();
    void paymentsToProfile();
    void connectionQualityChanged();
    void accountConnectionStateChanged(ConnectionStates::Type state);
    void activationError(const QString &title, const QString &text, int type = 0);
    void showReturnToCallFrame();
    void hideReturnToCallFrame();
    void missedUnreadCallsCountChanged(int count);
    void showContactsTab();
    void deeplinkReceived(const QString &host, const QString &file);
    void showMicrophoneAccess();
    void showGeoLocationAccess();
    void showNoMicrophoneAlert();
    void showRateAppScreen();
    void showPoorCallQualityAlert(const QJsonObject &data);
    void popFromStackImmediate();
    void attention(const QString &title, const QString &text, const QString &imageURL,
                   const QVariant &actions);
    void attention2(const QString &title, const QString &text, const QString &imageURL,
                    const QVariant &actions);
    void showCurrentCallsView();
    void callsHistoryTabSelected();
    void setNumber(const QString &number);
    void pushSuccessPage(const QString &title, const QString &firstLabel, const QString &secondLabel);
    void showAccountCreationPrompt(const QString &caption);
    // Hides the base's signal of the same name: the main page's handler
    // receives this one, fed by the router.
    void startRegistration();
    void newProgramVersionPresented();
    void showUserAccessPermission(bool requestLocation);
    void noNeedUserAccessPermissions();
    void openWebPage(const QString &caption, const QUrl &url, const QString &purpose);
    void isTopLevelChanged(bool isTopLevel);

public Q_SLOTS:
    // Announces a change even for the same value.
    void setConnectionQuality(int quality);
    void startPhoneSelection();
    // Whether the rate-the-app screen may be offered now.
    bool isNeedShowRate();
    void updateApplication();
    void newProgramVersionPresentedSlot(const QString &uploadPrefixUrl, const QString &version,
                                        const QString &fileExtension);
    void runtimeNotificationChecker();
    void onDeeplinkReceived(const QString &deeplink);
    // Opens a page of the customer web portal signed in; the portal's front
    // page when no signed-in link can be had.
    void openWebPortal(const QString &innerUrl);

private Q_SLOTS:
    void setIsTopLevel(bool isTopLevel);
    void onDialUrl(const QString &url);
    void startNewProgramVersionChecker();
    void startAutoupdateTimer();
    void newProgramVersionDownloaded(const QString &filename);
    void newProgramVersionDownloadedError(int errorCode, const QString &errorString);
    void newProgramVersionDownloadedProcess(int kiloBytesReceived, int kiloBytesTotal);
    void autoupdate();

private:
    void recordEndedCall(const CallDescription &call, const QString &dtmf,
                         const PhoneTerminateParams &params);
    void scheduleCallReport();
    // After a series of calls: an alert for its first call without media
    // both ways, else the rating offer; nothing for a series without figures.
    void reportEndedCalls();
    void onConnectionState(ConnectionStates::Type state);
    void onInteractorError(int error);
    void checkCurrentAccount();
    void openPaymentsAsAdministrator(const QUrl &link);

    int m_connectionQuality = 0;
    ConnectionStates::Type m_accountConnectionState = ConnectionStates::Undefined;
    bool m_isTopLevel = false;
    // The current account neither rated the program nor was offered the
    // rating in the last week.
    bool m_mayOfferRating = false;
    // The calls of the current series that brought media figures, in the
    // order they ended; taken out once the series is over.
    QList<CallQualityReport> m_endedCalls;
    Platform::PauseSeam m_callReportTimer;
    Utility::RoleSeparation::Informator *m_roleSeparationInformator;
};

} // namespace ViewModel
