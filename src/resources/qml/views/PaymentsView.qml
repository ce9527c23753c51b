import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zel.ViewModel 3.0
import "../components"
import "../styles"
import "../utils.js" as Utils

// Topping up the company's account: the personal account, the amount (the
// debt when there is one), the card payment, which opens the gateway's
// payment page in the window, and the payments made so far.
Page {
    id: page

    // The amount the page was opened with, such as from a payment link.
    property int amount: 0
    // The user typed an amount of their own: the debt no longer replaces it.
    property bool amountEdited: false

    readonly property alias viewModel: payments
    readonly property alias paidDialog: paidDialog
    // A card payment was asked for and its check has not answered yet: a
    // network failure then concerns the payment, not the history.
    property bool paymentStarted: false
    property string amountText
    readonly property int enteredAmount: parseInt(amountText, 10) || 0

    objectName: "paymentsPage"
    background: Rectangle { color: Style.windowBackground }

    function alert(title, text, actions) {
        payments.attention2(title, text, "", actions ? actions : [Utils.alertAction(page, qsTr("OK"))])
    }

    function payByCard() {
        page.paymentStarted = true
        payments.showPaymentsCardClicked(page.enteredAmount)
    }

    // Whether the failure just told concerns a payment; the next one starts
    // afresh.
    function takePaymentFailure() {
        const started = page.paymentStarted
        page.paymentStarted = false
        return started
    }

    function retryActions() {
        return [Utils.alertAction(page, qsTr("Retry"), () => page.payByCard()), Utils.alertAction(page, qsTr("Cancel"))]
    }

    function close() {
        payments.sendSimpleEvent(SimpleEventData.PaymentAborted)
        payments.sendSimpleEvent(SimpleEventData.PaymentClosed)
        payments.hideMe()
    }

    Component.onCompleted: {
        amountText = String(payments.correctAmount(page.amount))
        paidDialog.actions = [Utils.alertAction(page, qsTr("Great"))]
    }

    // A success reads at a glance by its check mark; the routed alerts all
    // wear the warning sign.
    Attention2View {
        id: paidDialog
        objectName: "paymentSuccessful"
        title: qsTr("Payment successful!")
        text: qsTr("Processing may take some time")
        iconName: "task_alt"
        holdToActMs: 0
    }

    PaymentsViewModel {
        id: payments

        onNeedPaymentChanged: {
            if (!page.amountEdited && page.amount === 0)
                page.amountText = String(payments.correctAmount(payments.needPayment))
        }
        onValidationErr: {
            page.takePaymentFailure()
            page.alert(qsTr("Invalid amount"),
                       qsTr("The minimum payment is %1 rubles.\nThe maximum is 15,000 rubles.").arg(payments.getMinimalAmount()))
        }
        onSignedErr: {
            page.takePaymentFailure()
            page.alert(qsTr("The contract is not signed"), qsTr("To move to the payment\nsign agreement"))
        }
        // The history's failure offers no payment to try again.
        onNoNetworkErr: page.takePaymentFailure()
                        ? page.alert(qsTr("Conection error"), qsTr("Network connection aborted"), page.retryActions())
                        : page.alert(qsTr("Conection error"), qsTr("The payment history could not be loaded."))
        onConnectionErr: {
            page.takePaymentFailure()
            page.alert(qsTr("Unknown conection error"), qsTr("Network connection aborted"), page.retryActions())
        }
        onPaySuccess: paidDialog.open()
        onPlatformPayUnavailable: page.alert(qsTr("Unable to make payment with Google Pay"),
                                             qsTr("To pay with Google Pay add a card to Google Pay application"))
        onPlatformPayError: (code, message) => page.alert(qsTr("Payment with %1 finished with error").arg("Google Pay"),
                                                           message)
    }

    header: PageHeader {
        title: qsTr("Payments")
        backName: "paymentsBackButton"
        onBack: page.close()
    }

    ListView {
        id: history
        objectName: "paymentHistory"
        anchors.fill: parent
        clip: true
        reuseItems: true
        model: payments.paymentHistoryModel
        ScrollBar.vertical: ScrollBar {}

        section.property: "roleSectionName"
        section.delegate: Label {
            required property string section
            width: ListView.view.width
            leftPadding: Style.spacingLarge
            topPadding: Style.spacingMedium
            bottomPadding: Style.spacingTiny
            textFormat: Text.PlainText
            text: section
            font.pixelSize: Style.fontSizeSmall
            font.weight: Font.DemiBold
            color: Style.textSecondary
        }

        header: ColumnLayout {
            width: ListView.view.width
            spacing: Style.spacingMedium
            // The card grows as the account and the debt arrive; the page
            // keeps showing it from its top.
            onImplicitHeightChanged: history.positionViewAtBeginning()

            PaymentForm {
                Layout.fillWidth: true
                Layout.maximumWidth: Style.contentMaxWidth
                Layout.alignment: Qt.AlignHCenter
                Layout.margins: Style.spacingLarge
                viewModel: payments
                amountText: page.amountText
                onAmountTyped: text => {
                    page.amountText = text
                    page.amountEdited = true
                }
                onPay: page.payByCard()
            }
            Label {
                Layout.leftMargin: Style.spacingLarge
                text: qsTr("Payment history")
                font.pixelSize: Style.fontSizeMedium
                font.weight: Font.DemiBold
                color: Style.textPrimary
            }
            BusyStrip {
                objectName: "historyLoading"
                Layout.fillWidth: true
                Layout.leftMargin: Style.spacingLarge
                visible: payments.historyLoading
                text: qsTr("Loading the payment history...")
            }
            Label {
                objectName: "noPaymentHistory"
                Layout.fillWidth: true
                Layout.margins: Style.spacingLarge
                visible: history.count === 0 && !payments.historyLoading
                text: qsTr("You do not have a payment history yet")
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                color: Style.textSecondary
            }
        }

        delegate: ItemDelegate {
            id: paymentRow

            required property var roleAmount
            required property string roleDate

            width: ListView.view.width
            Accessible.name: roleDate
            contentItem: RowLayout {
                spacing: Style.spacingMedium
                Icon {
                    name: "add_card"
                    color: Style.success
                }
                Label {
                    Layout.fillWidth: true
                    textFormat: Text.PlainText
                    text: paymentRow.roleDate
                    color: Style.textPrimary
                }
                Label {
                    textFormat: Text.PlainText
                    text: "+" + context.formatter.money.format("%1", paymentRow.roleAmount)
                    font.weight: Font.DemiBold
                    color: Style.success
                }
            }
        }
    }
}
