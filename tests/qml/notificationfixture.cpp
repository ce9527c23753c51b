/*
 * Fills or empties the facade's profile notification model by work run on its worker thread. Each
 * call waits for that work to finish, so a QML test sees the cards as soon as the call returns.
 */
#include "notificationfixture.h"

#include "contactidentity.h"
#include "facadework.h"
#include "profilenotificationmodel.h"

void NotificationFixture::showEveryKind()
{
    FacadeWork::runAndWait([](Interactor::Interactor &facade) {
        ProfileNotificationModel &cards = facade.profileNotificationsModel();
        // Emptied first, so cards from an earlier call or another test do not sit beside the new
        // set.
        cards.clearNotifications();
        cards.setNotificationWelcome(true);
        cards.setNotificationLowBalance(true);
        cards.setNotificationAccountProfile(true);
        // The new-user card names a contact by an identity of a kind number and an id string.
        cards.addNotificationNewUser(QStringLiteral("Anna"),
                                     Model::Contacts::Identity(quint8(2), QStringLiteral("8589934594")));
        // The new-functionality card carries its text and the program version it announces, the
        // same version the page setup gives the application.
        cards.addNotificationNewFunctionality(
            QStringLiteral(
                "Now you can tell us about your problem. We always in touch and ready to help you."),
            QStringLiteral("5.24.0.1"));
        cards.setNotificationPhoneNumber(true);
        cards.setNotificationAccountCreation(true);
        // Only phones of some makers get this card: it is put in as the card
        // list makes it there.
        ProfileNotificationModel::Notification battery;
        battery.id = 1000;
        battery.type = ProfileNotificationModel::BatteryHelp;
        battery.icon = QStringLiteral("qrc:/icons/guide_battery_icon.svg");
        battery.header = QStringLiteral("Communication stability");
        battery.headerColor = QColor(QStringLiteral("#FFAA37"));
        battery.content =
            QStringLiteral("For the incoming connection to work stably, you need to configure the "
                           "power consumption mode of the application");
        battery.actionName = QStringLiteral("Set up");
        // Appended as built, without any of the model's setters, which the other cards go through.
        cards.appendNotification(battery);
        cards.addUpdateAvailabelNotification();
        cards.setNotificationBackgroundMode(true);
        cards.setLowEndDeviceNotification(true);
        cards.setRuntimeNotification(true);
        // Dated now, so the card reads as fresh on any day the test runs.
        cards.addCustomNotification(QStringLiteral("Office closed on Monday"),
                                    QStringLiteral("Calls to the office number go to the duty manager."),
                                    QDateTime::currentDateTime());
    });
}

void NotificationFixture::clear()
{
    // Waits like showEveryKind does, so the list is empty when the call returns.
    FacadeWork::runAndWait(
        [](Interactor::Interactor &facade) { facade.profileNotificationsModel().clearNotifications(); });
}
