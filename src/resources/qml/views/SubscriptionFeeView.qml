import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zel.ViewModel 3.0
import "../components"
import "../styles"

// The monthly fee and what it is made of, one line per product. The services
// page hands both over when it pushes this page.
Page {
    id: page

    readonly property alias viewModel: fee
    property alias subscriptionFee: fee.subscriptionFee
    property alias chargeList: fee.chargeList

    objectName: "subscriptionFeePage"
    background: Rectangle { color: Style.windowBackground }

    SubscriptionFeeViewModel {
        id: fee
        onBackKey: fee.hideMe()
    }

    header: PageHeader {
        title: qsTr("Monthly fee")
        backName: "feeBackButton"
        onBack: fee.hideMe()
    }

    ColumnLayout {
        width: Math.min(page.width - 2 * Style.spacingLarge, Style.contentMaxWidth)
        x: (page.width - width) / 2
        y: Style.spacingLarge
        spacing: Style.spacingLarge

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: total.implicitHeight + 2 * Style.spacingLarge
            radius: Style.radiusMedium
            color: Style.brandBackground

            ColumnLayout {
                id: total
                anchors.fill: parent
                anchors.margins: Style.spacingLarge
                spacing: Style.spacingTiny
                Label {
                    text: qsTr("Total a month")
                    font.pixelSize: Style.fontSizeSmall
                    color: Style.textSecondary
                }
                Label {
                    objectName: "feeTotal"
                    textFormat: Text.PlainText
                    text: context.formatter.money.format("%1", fee.subscriptionFee)
                    font.pixelSize: Style.fontSizeTitle
                    font.weight: Font.DemiBold
                    color: Style.textPrimary
                    Accessible.name: qsTr("Total a month")
                    Accessible.role: Accessible.StaticText
                }
            }
        }

        SettingsSection {
            objectName: "chargesSection"
            title: qsTr("Charges")
            visible: charges.count > 0

            Repeater {
                id: charges
                model: fee.chargesModel
                delegate: BundleValueRow {
                    required property string roleTitle
                    required property string roleValue
                    name: roleTitle
                    value: roleValue
                }
            }
        }

        EmptyState {
            objectName: "chargesEmpty"
            Layout.fillWidth: true
            Layout.topMargin: Style.spacingHuge
            visible: charges.count === 0
            iconName: "receipt_long"
            title: qsTr("No charges")
            hint: qsTr("Nothing is charged for this month.")
        }
    }
}
