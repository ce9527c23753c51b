import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zel.Model 3.0
import Zel.ViewModel 3.0
import "../components"
import "../styles"
import "../utils.js" as Utils

// The profile tab: who is signed in and the caller number, the company's
// standing (the balance and the bundle for administrators), the notification
// cards, the settings and signing out.
Page {
    id: page

    readonly property alias viewModel: profile
    readonly property bool balanceHintShown: RoleSeparation.paymentsGranted && profile.topUpNeeded
        && (profile.customerStatus === AccountController.CS_Active
            || profile.customerStatus === AccountController.CS_FinBlocked)

    // A demo account, or one still being set up, has no company to show
    // yet: its sections offer the account's creation instead.
    readonly property bool needsFullAccount: profile.isDemoAccount || profile.isRegistrationInProgress
                                             || profile.isCheckRegisterAccount
    // Nothing tells colleagues who this is yet: no picture or no position.
    readonly property bool ownProfileIncomplete: profile.currentPosition.length === 0 || !profile.avatarPresented
    readonly property bool companyHintShown: profile.phoneNumberState === AccountController.Bought
        && profile.customerStatus === AccountController.CS_NeedSignContract

    objectName: "profilePage"

    function openPage(name, properties) {
        profile.pushPageToStack("qrc:/qml/views/" + name, properties ? properties : undefined)
    }

    function customerStatusText(status) {
        switch (status) {
        case AccountController.CS_NeedSignContract:
            return qsTr("Contract not signed")
        case AccountController.CS_Active:
            return qsTr("Active")
        case AccountController.CS_Blocked:
            return qsTr("Blocked")
        case AccountController.CS_FinBlocked:
            return qsTr("Blocked for debt")
        default:
            return qsTr("Loading...")
        }
    }

    background: Rectangle { color: Style.windowBackground }

    // Each showing brings the own picture in step with the server: one
    // changed elsewhere, or a first synchronisation that failed, would stay
    // stale until the next sign-in. The view model asks once at its start.
    onVisibleChanged: {
        profile.requestBalanceManage(visible)
        if (visible)
            profile.requestAvatar()
    }
    Component.onCompleted: profile.requestBalanceManage(visible)

    ProfileViewModel {
        id: profile

        onShowReturnToCallFrame: returnToCallSpace.visible = true
        onHideReturnToCallFrame: returnToCallSpace.visible = false
        onSetDefinedNumberError: error => profile.attention2(
            error === ConnectionErrors.NoNetworkError ? qsTr("Conection error") : qsTr("Unknown conection error"),
            qsTr("Network connection aborted"), "", [Utils.alertAction(page, qsTr("OK"))], page)
    }

    AttentionLogoutView {
        id: logoutDialog
        parent: Overlay.overlay
        tokenState: profile.tokenState
        onLogoutConfirmed: profile.signout(false)
        onClosed: profile.logoutPopupClosed()
    }

    Flickable {
        id: scroll

        readonly property real availableWidth: width
        anchors.fill: parent
        contentWidth: width
        contentHeight: content.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: content
            width: Math.min(scroll.availableWidth - 2 * Style.spacingLarge, Style.contentMaxWidth)
            x: (scroll.availableWidth - width) / 2
            spacing: Style.spacingLarge

            Item {
                id: returnToCallSpace
                visible: false
                Layout.preferredHeight: Style.panelHeight
            }

            ProfileHeaderCard {
                objectName: "profileHeader"
                Layout.topMargin: Style.spacingLarge
                viewModel: profile
                onOpenPage: name => page.openPage(name)
            }

            // The company's standing.
            SettingsSection {
                objectName: "companySection"
                title: qsTr("Company")

                ProfileInfoRow {
                    objectName: "customerStatusRow"
                    iconName: "verified_user"
                    caption: qsTr("Status")
                    value: profile.customerStatus === AccountController.CS_Unknown ? ""
                                                                                    : page.customerStatusText(profile.customerStatus)
                    valueColor: profile.customerStatus === AccountController.CS_Active ? Style.success
                              : profile.customerStatus === AccountController.CS_Blocked
                                || profile.customerStatus === AccountController.CS_FinBlocked ? Style.danger
                              : Style.textPrimary
                }
                ProfileInfoRow {
                    objectName: "balanceRow"
                    visible: RoleSeparation.paymentsGranted && profile.hasBalance
                    iconName: "account_balance_wallet"
                    caption: profile.balanceAmount < 0 ? qsTr("Debt") : qsTr("Balance")
                    value: profile.isAdmin ? context.formatter.money.format("%1", profile.balance) : ""
                    valueColor: profile.balanceAmount < 0 ? Style.danger
                              : profile.topUpNeeded ? Style.warning : Style.textPrimary
                }
                Label {
                    objectName: "topUpHint"
                    Layout.fillWidth: true
                    Layout.leftMargin: Style.spacingLarge
                    Layout.rightMargin: Style.spacingLarge
                    Layout.bottomMargin: Style.spacingSmall
                    visible: page.balanceHintShown
                    textFormat: Text.PlainText
                    text: profile.balanceAmount < 0 ? qsTr("Pay the debt to keep calling.")
                                                     : qsTr("The balance is running low. Top it up to keep calling.")
                    wrapMode: Text.Wrap
                    font.pixelSize: Style.fontSizeSmall
                    color: Style.warning
                }
                ProfileInfoRow {
                    objectName: "bundleRow"
                    visible: profile.isAdmin && RoleSeparation.servicesGranted && value.length > 0
                    iconName: "card_membership"
                    caption: qsTr("Bundle")
                    value: profile.currentBundleName
                }
                ProfileMenuRow {
                    objectName: "servicesEntry"
                    visible: RoleSeparation.servicesGranted
                    iconName: "card_membership"
                    title: qsTr("Services and bundle")
                    tutorialHintName: "profileSectionPackageHint"
                    tutorialHintText: qsTr("Your bundle, what is left of it this month, and other services")
                    onClicked: page.openPage("ServicesView.qml")
                }
                ProfileInfoRow {
                    objectName: "workplacesRow"
                    visible: profile.isAdmin && RoleSeparation.workplacesGranted && profile.workplacesCount > 0
                    iconName: "groups"
                    caption: qsTr("Workplaces")
                    value: profile.workplacesCount > 0 ? String(profile.workplacesCount) : ""
                }
                ProfileMenuRow {
                    objectName: "accountInfoEntry"
                    visible: page.needsFullAccount || RoleSeparation.accountGranted
                    iconName: "business_center"
                    title: qsTr("Account details")
                    onClicked: page.needsFullAccount ? profile.showAccountCreationPrompt(qsTr("Company profile"))
                                                     : page.openPage("AccountInfoView.qml")
                }
                Label {
                    objectName: "companyHint"
                    Layout.fillWidth: true
                    Layout.leftMargin: Style.spacingLarge
                    Layout.rightMargin: Style.spacingLarge
                    Layout.bottomMargin: Style.spacingSmall
                    visible: page.companyHintShown
                    text: qsTr("Sign the communication service contract to activate your account.")
                    wrapMode: Text.Wrap
                    font.pixelSize: Style.fontSizeSmall
                    color: Style.warning
                }
            }

            // The company's numbers and payments, for its administrators.
            SettingsSection {
                objectName: "businessSection"
                visible: page.needsFullAccount || RoleSeparation.numbersGranted || RoleSeparation.paymentsGranted
                title: qsTr("Business")

                ProfileMenuRow {
                    objectName: "numbersEntry"
                    visible: RoleSeparation.numbersGranted
                    iconName: "dialpad"
                    title: qsTr("Numbers")
                    tutorialHintName: "profileSectionNumbersHint"
                    tutorialHintText: qsTr("The company's numbers: connect a new one or edit where its calls go")
                    onClicked: page.openPage("NumbersView.qml")
                }
                ProfileMenuRow {
                    objectName: "paymentsEntry"
                    visible: page.needsFullAccount || RoleSeparation.paymentsGranted
                    iconName: "payments"
                    title: qsTr("Payments")
                    tutorialHintName: "profileSectionBlanceHint"
                    tutorialHintText: qsTr("Top up the balance here to keep calling")
                    tutorialHintShown: page.balanceHintShown && !page.needsFullAccount
                    onClicked: page.needsFullAccount ? profile.showAccountCreationPrompt(qsTr("Payments"))
                                                     : page.openPage("PaymentsView.qml")
                }
            }

            SettingsSection {
                title: qsTr("Account")

                ProfileMenuRow {
                    objectName: "ownProfileEntry"
                    iconName: "account_circle"
                    title: qsTr("My profile")
                    tutorialHintName: "profileSectionProfileHint"
                    tutorialHintText: qsTr("Add your picture and position so that colleagues know who calls")
                    tutorialHintShown: page.ownProfileIncomplete
                    onClicked: page.openPage("OwnContactProfileView.qml")
                }
                ProfileMenuRow {
                    objectName: "notificationsEntry"
                    iconName: "notifications"
                    title: qsTr("Notifications")
                    count: profile.actualNotifications
                    onClicked: page.openPage("ProfileNotificationView.qml")
                }
                ProfileMenuRow {
                    objectName: "callRecordsEntry"
                    visible: RoleSeparation.recordingsGranted
                    iconName: "graphic_eq"
                    title: qsTr("Call records")
                    tutorialHintName: "profileSectionCallRecordingsHint"
                    tutorialHintText: qsTr("Listen to the recorded calls of the company and save them")
                    onClicked: page.openPage("RecordsView.qml")
                }
                ProfileMenuRow {
                    objectName: "callRecordingServiceEntry"
                    visible: RoleSeparation.servicesGranted
                    iconName: "fiber_manual_record"
                    title: qsTr("Call recording")
                    onClicked: page.openPage("ServiceRecordsView.qml")
                }
                ProfileMenuRow {
                    objectName: "blacklistEntry"
                    visible: RoleSeparation.blacklistGranted
                    iconName: "block"
                    title: qsTr("Blacklist")
                    onClicked: page.openPage("BlacklistView.qml")
                }
                ProfileMenuRow {
                    objectName: "reportsEntry"
                    visible: RoleSeparation.analyticsGranted
                    iconName: "insights"
                    title: qsTr("Call statistics")
                    tutorialHintName: "profileSectionReportsHint"
                    tutorialHintText: qsTr("How the company's calls go: by day, by hour and by colleague")
                    onClicked: page.openPage("AnalyticsView.qml")
                }
                ProfileMenuRow {
                    objectName: "settingsEntry"
                    iconName: "settings"
                    title: qsTr("Settings")
                    onClicked: page.openPage("SettingsView.qml")
                }
                ProfileMenuRow {
                    objectName: "supportEntry"
                    iconName: "support_agent"
                    title: qsTr("Support")
                    onClicked: page.openPage("SupportView.qml")
                }
                ProfileMenuRow {
                    objectName: "aboutEntry"
                    iconName: "info"
                    title: qsTr("About")
                    onClicked: page.openPage("AboutView.qml")
                }
                ProfileMenuRow {
                    objectName: "logoutEntry"
                    iconName: "logout"
                    iconColor: Style.danger
                    title: qsTr("Log out")
                    opensPage: false
                    onClicked: logoutDialog.open()
                }
            }

            Label {
                Layout.fillWidth: true
                Layout.bottomMargin: Style.fabClearance
                horizontalAlignment: Text.AlignHCenter
                textFormat: Text.PlainText
                text: qsTr("%1, version %2").arg(profile.product).arg(profile.version)
                font.pixelSize: Style.fontSizeSmall
                color: Style.textDisabled
            }
        }
    }
}
