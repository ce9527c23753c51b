import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import "../styles"

// The card of the payments page: the personal account, the amount to pay
// and the button that starts a card payment.
Rectangle {
    id: form

    // A PaymentsViewModel.
    required property var viewModel
    property string amountText

    signal amountTyped(string text)
    signal pay()

    implicitHeight: column.implicitHeight + 2 * Style.spacingLarge
    radius: Style.radiusLarge
    color: Style.surface
    border.color: Style.divider
    border.width: Style.dividerWidth

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: Style.spacingLarge
        spacing: Style.spacingMedium

        RowLayout {
            Layout.fillWidth: true
            spacing: Style.spacingMedium
            Icon {
                name: "account_balance_wallet"
                color: Style.brand
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 0
                Label {
                    text: qsTr("Personal account")
                    font.pixelSize: Style.fontSizeSmall
                    color: Style.textSecondary
                }
                TextEdit {
                    objectName: "personalAccount"
                    Layout.fillWidth: true
                    text: form.viewModel.personalAccount.length > 0 ? form.viewModel.personalAccount : "—"
                    readOnly: true
                    selectByMouse: true
                    font.pixelSize: Style.fontSizeMedium
                    font.weight: Font.DemiBold
                    color: Style.textPrimary
                }
            }
        }
        Label {
            objectName: "debtHint"
            Layout.fillWidth: true
            visible: form.viewModel.needPayment > 0
            textFormat: Text.PlainText
            text: qsTr("%1 %2 settles the debt.").arg(form.viewModel.needPayment).arg(form.viewModel.currency)
            wrapMode: Text.Wrap
            font.pixelSize: Style.fontSizeSmall
            color: Style.warning
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: Style.spacingTiny
            Label {
                textFormat: Text.PlainText
                text: qsTr("Amount, %1").arg(form.viewModel.currency)
                font.pixelSize: Style.fontSizeSmall
                color: Style.textSecondary
            }
            TextField {
                id: amount
                objectName: "paymentAmount"
                Layout.fillWidth: true
                text: form.amountText
                inputMethodHints: Qt.ImhDigitsOnly
                validator: IntValidator { bottom: 0; top: 99999 }
                selectByMouse: true
                font.pixelSize: Style.fontSizeLarge
                Accessible.name: qsTr("Amount")
                onTextEdited: form.amountTyped(text)
                onAccepted: form.pay()
            }
            Label {
                Layout.fillWidth: true
                textFormat: Text.PlainText
                text: qsTr("From %1 to 15,000 %2 at a time").arg(form.viewModel.getMinimalAmount())
                                                          .arg(form.viewModel.currency)
                font.pixelSize: Style.fontSizeSmall
                color: Style.textDisabled
            }
        }
        Button {
            objectName: "payByCard"
            Layout.fillWidth: true
            highlighted: true
            enabled: !form.viewModel.busy
            text: form.viewModel.busy ? qsTr("Checking...") : qsTr("Pay by card")
            Accessible.name: qsTr("Pay by card")
            onClicked: form.pay()
        }
        Label {
            Layout.fillWidth: true
            text: qsTr("You pay on the payment system's secure page, which opens here.")
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            font.pixelSize: Style.fontSizeSmall
            color: Style.textSecondary
        }
    }
}
