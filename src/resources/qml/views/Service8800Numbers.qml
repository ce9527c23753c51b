import QtQuick
import QtQuick.Controls
import Zel.ViewModel 3.0
import "../components"
import "../styles"

// The company's toll-free 8-800 numbers.
Page {
    id: page

    readonly property alias viewModel: numbersScreen

    objectName: "Service8800NumbersPage"
    background: Rectangle { color: Style.windowBackground }

    Service8800NumbersModel {
        id: numbersScreen
        onBackKey: numbersScreen.hideMe()
    }

    header: PageHeader {
        title: qsTr("Toll-free numbers")
        backName: "serviceNumbersBackButton"
        onBack: numbersScreen.hideMe()
    }

    ServiceNumbersList {
        anchors.fill: parent
        screen: numbersScreen
        emptyTitle: qsTr("No toll-free numbers yet")
        buyText: qsTr("Buy a toll-free number")
    }
}
