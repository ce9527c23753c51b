import QtQuick
import QtQuick.Controls
import Zel.ViewModel 3.0
import "../components"
import "../styles"

// The company's mobile numbers.
Page {
    id: page

    readonly property alias viewModel: numbersScreen

    objectName: "ServiceMobileNumbersPage"
    background: Rectangle { color: Style.windowBackground }

    ServiceMobileNumbersModel {
        id: numbersScreen
        onBackKey: numbersScreen.hideMe()
    }

    header: PageHeader {
        title: qsTr("Mobile numbers")
        backName: "serviceNumbersBackButton"
        onBack: numbersScreen.hideMe()
    }

    ServiceNumbersList {
        anchors.fill: parent
        screen: numbersScreen
        emptyTitle: qsTr("No mobile numbers yet")
        buyText: qsTr("Buy a mobile number")
    }
}
