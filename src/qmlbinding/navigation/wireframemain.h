#pragma once

#include "wireframebase.h"

#include <QString>
#include <QVariant>

namespace WireFrame {

// Requests for the main window: its page stack, its tab bar, the
// return-to-call panel and the missed-calls badge, and a few requests between
// screens. The main view model takes them out to the main page.
class Main : public Base
{
    Q_OBJECT

public:
    explicit Main(QObject *parent = nullptr);
    static Main *instance();

Q_SIGNALS:
    void pushPageToStack(const QString &qmlUrl, const QVariant &properties = QVariant());
    void pushPageToStackOnce(const QString &qmlUrl, const QVariant &properties = QVariant(),
                             const QString &objectName = QString());
    void popAllFromStack();
    void popFromStack();
    void popFromStackImmediate();
    void paymentsToProfile();
    void cardPaySuccess();
    void showContactsTab();
    void showReturnToCallFrame();
    void hideReturnToCallFrame();
    void sendMissedUnreadCallsCountChanged(int count);
    void startPhoneSelection();
    void showMicrophoneAccess();
    void showGeoLocationAccess();
    void showNoMicrophoneAlert();
    void showRateAppScreen();
    void callsHistoryTabSelected();
    void requestCustomerNumbers();
    void pushSuccessPage(const QString &title, const QString &firstLabel, const QString &secondLabel);
    void showAccountCreationPrompt(const QString &caption);
    void startRegistration();
    void updateApplication();
    void openWebPortal(const QString &innerUrl);
};

} // namespace WireFrame
