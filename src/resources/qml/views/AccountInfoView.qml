import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zel.Model 3.0
import Zel.ViewModel 3.0
import Zel.ViewModel.Utility 3.0
import "../components"
import "../styles"

// The customer account: its standing with what the user can do about it,
// and the contract's and payment scheme's details.
Page {
    id: page

    readonly property alias viewModel: info
    // Which of the standings the page shows, by priority.
    readonly property string standing: {
        if (info.loading || info.customerStatus === AccountController.CS_Updating)
            return "loading"
        if (info.isRegistrationInProgress)
            return "registration"
        if (info.customerStatus === AccountController.CS_FinBlocked)
            return "finBlocked"
        if (info.customerStatus === AccountController.CS_Blocked)
            return "blocked"
        if (info.phoneNumberState === AccountController.NotBought
                || info.phoneNumberState === AccountController.UnknownPhoneNumber)
            return "noNumber"
        if (info.customerStatus === AccountController.CS_NeedSignContract)
            return "noContract"
        return "active"
    }

    function contractText() {
        const base = qsTr("Visit our web portal to sign a communication service contract.")
        if (info.daysLeftToSignContract > 0)
            return base + qsTr(" Days left to sign: %1").arg(info.daysLeftToSignContract)
        if (info.daysLeftToSignContract === 0)
            return base + qsTr(" Today is the last day to sign.")
        return base
    }

    function customerTypeText(type) {
        switch (type) {
        case Account.CUSTOMER_PHYSICAL:
            return qsTr("Physical")
        case Account.CUSTOMER_JURIDICAL:
        case Account.CUSTOMER_JURIDICAL_CREDIT:
            return qsTr("Juridical")
        default:
            return qsTr("Unknown")
        }
    }

    function schemeText(scheme) {
        if (scheme === "advance")
            return qsTr("Advance")
        if (scheme === "credit")
            return qsTr("Credit")
        return qsTr("Undefined")
    }

    objectName: "accountInfoPage"
    background: Rectangle { color: Style.windowBackground }

    AccountInfoViewModel {
        id: info
        onBackKey: scroll.visible = false
    }

    header: PageToolBar {
        title: qsTr("Account")
        backObjectName: "accountInfoBackButton"
        onBack: info.hideMe()
    }

    Flickable {
        id: scroll

        anchors.fill: parent
        contentWidth: width
        contentHeight: content.implicitHeight + 2 * Style.spacingLarge
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: content
            width: Math.min(scroll.width - 2 * Style.spacingLarge, Style.contentMaxWidth)
            x: (scroll.width - width) / 2
            y: Style.spacingLarge
            spacing: Style.spacingLarge

            AccountStatusCard {
                objectName: "statusCard"
                busy: page.standing === "loading" || page.standing === "registration"
                iconName: {
                    switch (page.standing) {
                    case "finBlocked": return "money_off"
                    case "blocked": return "block"
                    case "noNumber": return "dialpad"
                    case "noContract": return "description"
                    default: return "verified_user"
                    }
                }
                tone: page.standing === "active" ? Style.success
                    : page.standing === "finBlocked" || page.standing === "blocked" ? Style.danger
                    : Style.warning
                title: {
                    switch (page.standing) {
                    case "loading": return qsTr("Loading...")
                    case "registration": return qsTr("Registration...")
                    case "finBlocked": return qsTr("Financial blocking")
                    case "blocked": return qsTr("Blocked")
                    case "noNumber": return qsTr("No number")
                    case "noContract": return qsTr("No contract")
                    default: return qsTr("Active")
                    }
                }
                text: {
                    switch (page.standing) {
                    case "finBlocked": return qsTr("Calls are stopped until the balance is topped up.")
                    case "blocked": return qsTr("The account is blocked. Contact support to find out why.")
                    case "noNumber": return qsTr("Choose the company's phone number to start calling.")
                    case "noContract": return page.contractText()
                    default: return ""
                    }
                }
                actionText: {
                    switch (page.standing) {
                    case "finBlocked": return qsTr("Recharge the ballance")
                    case "noNumber": return qsTr("Choose number")
                    case "noContract": return qsTr("Visit web portal")
                    default: return ""
                    }
                }
                onActionClicked: {
                    if (page.standing === "finBlocked")
                        info.pushPageToStack("qrc:/qml/views/PaymentsView.qml")
                    else if (page.standing === "noNumber")
                        info.showPnoneNumbers()
                    else if (page.standing === "noContract")
                        info.openWebPortal("contract")
                }
            }

            SettingsSection {
                objectName: "detailsSection"
                visible: !info.loading
                title: qsTr("Details")

                ProfileInfoRow {
                    objectName: "personalAccountRow"
                    iconName: "badge"
                    caption: qsTr("Personal account")
                    value: info.personalAccount
                }
                ProfileInfoRow {
                    objectName: "customerTypeRow"
                    iconName: "business"
                    caption: qsTr("Customer")
                    value: page.customerTypeText(info.customerType)
                }
                ProfileInfoRow {
                    objectName: "createdRow"
                    iconName: "event"
                    caption: qsTr("Created at")
                    value: info.creationDate
                }
                ProfileInfoRow {
                    objectName: "schemeRow"
                    iconName: "account_balance"
                    caption: qsTr("Payment scheme")
                    value: page.schemeText(info.schemeType)
                }
                ProfileInfoRow {
                    objectName: "creditLimitRow"
                    visible: info.schemeType !== "advance" && value.length > 0
                    iconName: "credit_card"
                    caption: qsTr("Credit limit")
                    value: info.creditLimit
                }
            }
        }
    }
}
