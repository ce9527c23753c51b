import QtQuick
import QtQuick.Controls
import Zel.ViewModel 3.0
import "../components"
import "../styles"

// The company's landline (city) numbers.
Page {
    id: page

    readonly property alias viewModel: numbersScreen

    objectName: "ServiceCityNumbersPage"
    background: Rectangle { color: Style.windowBackground }

    ServiceCityNumbersModel {
        id: numbersScreen
        onBackKey: numbersScreen.hideMe()
    }

    header: PageHeader {
        title: qsTr("Landline numbers")
        backName: "serviceNumbersBackButton"
        onBack: numbersScreen.hideMe()
    }

    ServiceNumbersList {
        anchors.fill: parent
        screen: numbersScreen
        emptyTitle: qsTr("No landline numbers yet")
        buyText: qsTr("Buy a landline number")
    }
}
