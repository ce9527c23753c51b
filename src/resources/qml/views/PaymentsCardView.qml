import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zel.ViewModel 3.0
import "../components"
import "../styles"

// The card payment in progress. The gateway's page opens in the system's
// browser (there is no web view on this desktop); the browser's addresses
// reach checkUrl when something hands them over, and the page closes itself
// once the gateway returned to the operator's page.
Page {
    id: page

    // The gateway's payment page.
    property string webUrl

    readonly property alias viewModel: card

    objectName: "paymentsCardPage"
    background: Rectangle { color: Style.windowBackground }

    PaymentsCardViewModel {
        id: card

        onBackKey: card.hideMe()
        onPaymentDoneChanged: done => {
            if (done)
                card.hideMe()
        }
    }

    header: PageHeader {
        title: qsTr("Card payment")
        backName: "paymentsCardBackButton"
        onBack: card.backKey()
    }

    ColumnLayout {
        anchors.centerIn: parent
        width: Math.min(parent.width - 2 * Style.spacingHuge, Style.contentMaxWidth)
        spacing: Style.spacingLarge

        EmptyState {
            Layout.fillWidth: true
            iconName: "credit_card"
            title: qsTr("Pay in your browser")
            hint: qsTr("The payment page is open in your browser. Come back here once you have paid.")
        }
        Button {
            objectName: "openPaymentPage"
            Layout.alignment: Qt.AlignHCenter
            visible: page.webUrl.length > 0
            text: qsTr("Open the payment page again")
            flat: true
            highlighted: true
            Accessible.name: text
            onClicked: Qt.openUrlExternally(page.webUrl)
        }
        Button {
            objectName: "closePaymentPage"
            Layout.alignment: Qt.AlignHCenter
            text: qsTr("Close")
            Accessible.name: text
            onClicked: card.hideMe()
        }
    }
}
