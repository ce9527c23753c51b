import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zel.ViewModel 3.0
import "../components"
import "../styles"

// The card payment: the gateway's payment page inside the window. Every
// address the page goes to reaches the view model, which knows the
// gateway's hand-back after a payment; the page then closes itself. The back
// key steps back through the gateway's pages before it leaves them.
Page {
    id: page

    // The gateway's signed payment page.
    property string webUrl
    property bool closing: false

    readonly property alias viewModel: card
    readonly property alias web: pane

    objectName: "paymentsCardPage"
    background: Rectangle { color: Style.windowBackground }

    // Once only: the payment's end and a close button may meet.
    function close() {
        if (closing)
            return
        closing = true
        pane.visible = false
        card.hideMe()
    }

    PaymentsCardViewModel {
        id: card

        onBackKey: {
            if (pane.canGoBack && !card.paymentDone)
                pane.goBack()
            else
                page.close()
        }
        onPaymentDoneChanged: done => {
            if (done)
                page.close()
        }
    }

    header: PageHeader {
        title: qsTr("Card payment")
        backName: "paymentsCardBackButton"
        onBack: card.backKey()

        IconButton {
            objectName: "paymentsCardCloseButton"
            iconName: "close"
            toolTipText: qsTr("Cancel the payment")
            onClicked: page.close()
        }
    }

    WebPane {
        id: pane
        anchors.fill: parent
        url: page.webUrl
        onAddressChanged: address => card.checkUrl(address.toString())
    }
}
