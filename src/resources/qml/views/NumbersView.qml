import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zel.ViewModel 3.0
import "../components"
import "../styles"
import "../utils.js" as Utils

// The company's own numbers by kind: landline, toll-free and, for customers
// on credit, mobile. A number can be described, deleted at the end of the
// month or kept after all; a new one of the shown kind can be bought.
Page {
    id: page

    readonly property alias viewModel: numbers
    readonly property var kinds: numbers.showMobileNumbers ? ["landline", "tollfree", "mobile"]
                                                           : ["landline", "tollfree"]
    readonly property string currentKind: kinds[Math.min(tabs.currentIndex, kinds.length - 1)]
    // How many numbers the company has, of every kind.
    property int allCount: 0
    readonly property bool canDelete: allCount > 1 && !numbers.customerBlocked

    objectName: "numbersPage"
    background: Rectangle { color: Style.windowBackground }

    function modelOf(kind) {
        return kind === "tollfree" ? numbers.tollFreeModel
             : kind === "mobile" ? numbers.mobileModel : numbers.landlineModel
    }

    function buy() {
        numbers.trackEvent(["buy_tapped", page.currentKind])
        if (page.currentKind === "tollfree")
            numbers.buyTollFreeNumber()
        else if (page.currentKind === "mobile")
            numbers.buyMobileNumber()
        else
            numbers.buyLandlineNumber()
    }

    function edit(entry) {
        const callBack = info => numbers.updateNumberInfo(info)
        numbers.openNumberCard(entry, callBack)
        numbers.pushPageToStack("qrc:/qml/views/EditNumberView.qml", { numberInfo: entry, callBack: callBack })
    }

    NumbersViewModel {
        id: numbers

        onDeletingDefinedNumber: numbers.attention2(qsTr("Error"),
            qsTr("You are trying to delete your current default number. Change the defined number and try again"),
            "", [Utils.alertAction(page, qsTr("OK"))])
    }

    Connections {
        target: numbers.allNumbersModel
        function onModelReset() { page.allCount = numbers.allNumbersModel.rowCount() }
        function onRowsInserted() { page.allCount = numbers.allNumbersModel.rowCount() }
        function onRowsRemoved() { page.allCount = numbers.allNumbersModel.rowCount() }
    }

    header: PageHeader {
        title: qsTr("Numbers")
        backName: "numbersBackButton"
        onBack: numbers.hideMe()

        IconButton {
            objectName: "numberFees"
            iconName: "receipt_long"
            toolTipText: qsTr("Fees and statuses")
            onClicked: numbers.pushPageToStack(page.currentKind === "tollfree" ? "qrc:/qml/views/Service8800Numbers.qml"
                                             : page.currentKind === "mobile" ? "qrc:/qml/views/ServiceMobileNumbers.qml"
                                             : "qrc:/qml/views/ServiceCityNumbers.qml", undefined)
        }
        IconButton {
            objectName: "reloadNumbers"
            iconName: "refresh"
            toolTipText: qsTr("Reload")
            enabled: !numbers.reloadingNumbers
            onClicked: numbers.loadNumbers()
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        TabBar {
            id: tabs
            objectName: "numberKindTabs"
            Layout.fillWidth: true

            Repeater {
                model: page.kinds
                TabButton {
                    required property string modelData
                    objectName: modelData + "Tab"
                    text: modelData === "tollfree" ? qsTr("Toll-free")
                        : modelData === "mobile" ? qsTr("Mobile") : qsTr("Landline")
                    Accessible.name: text
                }
            }
        }

        BusyStrip {
            objectName: "numbersBusy"
            Layout.fillWidth: true
            Layout.margins: Style.spacingSmall
            visible: numbers.busy
            text: qsTr("Updating numbers list...")
        }

        ErrorBanner {
            objectName: "numbersLoadFailed"
            Layout.fillWidth: true
            Layout.margins: Style.spacingMedium
            visible: numbers.loadFailed && !numbers.busy
            text: qsTr("The list of numbers could not be updated.")
            retryName: "retryNumbers"
            onRetry: numbers.loadNumbers()
        }

        ListView {
            id: list
            objectName: "numbersList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            reuseItems: true
            model: page.modelOf(page.currentKind)
            ScrollBar.vertical: ScrollBar {}

            delegate: PurchasedNumberRow {
                canDelete: page.canDelete
                onEditRequested: entry => page.edit(entry)
                onDeleteRequested: number => numbers.deleteNumber(number)
                onRestoreRequested: (number, numberType) => numbers.restoreNumber(number, numberType)
            }

            EmptyState {
                objectName: "numbersEmpty"
                anchors.centerIn: parent
                width: Math.min(parent.width - 2 * Style.spacingHuge, Style.contentMaxWidth)
                visible: list.count === 0 && !numbers.busy && !numbers.loadFailed
                iconName: "dialpad"
                title: qsTr("No numbers of this kind yet")
                hint: numbers.customerBlocked ? "" : qsTr("Buy a number and it will appear here.")
            }
        }

        Button {
            objectName: "buyNumberButton"
            Layout.fillWidth: true
            Layout.maximumWidth: Style.contentMaxWidth
            Layout.alignment: Qt.AlignHCenter
            Layout.margins: Style.spacingLarge
            visible: !numbers.customerBlocked
            highlighted: true
            text: page.currentKind === "tollfree" ? qsTr("Buy a toll-free number")
                : page.currentKind === "mobile" ? qsTr("Buy a mobile number") : qsTr("Buy a landline number")
            Accessible.name: text
            onClicked: page.buy()
        }
    }
}
