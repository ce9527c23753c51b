import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zel.ViewModel 3.0
import "../components"
import "../styles"
import "../utils.js" as Utils

// The company's numbers by kind. Opened with a caller's number it adds that
// number to the blacklists of the numbers the user keeps selected; opened
// from the profile, a number opens its own blacklist.
Page {
    id: page

    // The caller to block; empty when the page manages the blacklists.
    property string number
    readonly property bool addMode: number.length > 0
    readonly property alias viewModel: blacklistViewModel
    readonly property alias currentTab: tabs.currentIndex
    readonly property bool anyNumbers: landlineList.count + tollFreeList.count + mobileList.count > 0
    property bool bannerOpen: true
    // In the order of the lists below; only customers on credit have mobile
    // numbers.
    readonly property var tabKeys: blacklistViewModel.showMobileNumbers ? ["landline", "tollFree", "mobile"]
                                                                          : ["landline", "tollFree"]
    readonly property var currentList: [landlineList, tollFreeList, mobileList][tabs.currentIndex]
    readonly property bool doneShown: addMode && !blacklistViewModel.reloadingNumbers
                                      && blacklistViewModel.allNumbersModel.hasSelected
                                      && currentList !== undefined && currentList.count > 0

    objectName: "blacklistView"
    background: Rectangle { color: Style.windowBackground }

    Component.onCompleted: blacklistViewModel.trackEvent([addMode ? "add_number" : "edit_numbers", "open_section"])

    function numberClicked(value) {
        if (addMode)
            blacklistViewModel.selectNumber(value)
        else
            blacklistViewModel.editBlacklist(value)
    }

    function save() {
        blacklistViewModel.saveBlacklistMaskForSelectedNumbers(page.number)
    }

    BlacklistViewModel {
        id: blacklistViewModel
        onNetworkErrorAddToBlacklist: blacklistViewModel.attention(
            qsTr("Network error"), qsTr("An unexpected network error occurred, should we try again?"), "",
            [Utils.alertAction(page, qsTr("Retry"), () => page.save()), Utils.alertAction(page, qsTr("Cancel"))])
    }

    Connections {
        target: blacklistViewModel.allNumbersModel
        function onHasDeselectedChanged(hasDeselected) {
            page.bannerOpen = !hasDeselected
        }
    }

    header: ColumnLayout {
        spacing: 0

        ToolBar {
            Layout.fillWidth: true
            background: Rectangle { color: Style.surface }

            RowLayout {
                anchors.fill: parent
                spacing: Style.spacingSmall

                IconButton {
                    objectName: "backButton"
                    iconName: "arrow_back"
                    toolTipText: qsTr("Back")
                    onClicked: blacklistViewModel.hideMe()
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 0

                    Label {
                        objectName: "titleLabel"
                        Layout.fillWidth: true
                        text: qsTr("Blacklist")
                        elide: Text.ElideRight
                        font.pixelSize: Style.fontSizeLarge
                        font.weight: Font.DemiBold
                        color: Style.textPrimary
                    }
                    Label {
                        objectName: "maskLabel"
                        Layout.fillWidth: true
                        visible: page.addMode
                        textFormat: Text.PlainText
                        text: qsTr("Block %1").arg(context.formatter.number.format(page.number))
                        elide: Text.ElideRight
                        font.pixelSize: Style.fontSizeSmall
                        color: Style.textSecondary
                    }
                }
                Spinner {
                    objectName: "busyIndicator"
                    Layout.preferredWidth: Style.iconSizeLarge
                    Layout.preferredHeight: Style.iconSizeLarge
                    visible: blacklistViewModel.busy && !blacklistViewModel.reloadingNumbers
                    running: visible
                }
            }
        }
        TabBar {
            id: tabs
            objectName: "numberTabs"
            Layout.fillWidth: true

            Repeater {
                model: page.tabKeys

                TabButton {
                    required property string modelData

                    objectName: modelData + "Tab"
                    text: modelData === "landline" ? qsTr("Landline")
                        : modelData === "tollFree" ? qsTr("Toll-free") : qsTr("Mobile")
                    Accessible.name: text
                }
            }
        }
        Pane {
            objectName: "allNumbersBanner"
            Layout.fillWidth: true
            visible: page.addMode && page.bannerOpen && page.anyNumbers
            padding: Style.spacingMedium
            background: Rectangle { color: Style.warningBackground }

            RowLayout {
                anchors.fill: parent
                spacing: Style.spacingMedium

                Icon {
                    name: "info"
                    color: Style.warning
                }
                Label {
                    Layout.fillWidth: true
                    text: qsTr("This phone number will be added to the blacklist for all purchased numbers!")
                    wrapMode: Text.Wrap
                    font.pixelSize: Style.fontSizeSmall
                    color: Style.textPrimary
                }
            }
        }
    }

    StackLayout {
        anchors.fill: parent
        currentIndex: tabs.currentIndex

        BlacklistNumberList {
            id: landlineList
            objectName: "landlineList"
            model: blacklistViewModel.landlineModel
            addMode: page.addMode
            loading: blacklistViewModel.reloadingNumbers
            emptyText: qsTr("You need to buy a number to manage the landline numbers blacklist.")
            onNumberClicked: value => page.numberClicked(value)
        }
        BlacklistNumberList {
            id: tollFreeList
            objectName: "tollFreeList"
            model: blacklistViewModel.tollFreeModel
            addMode: page.addMode
            loading: blacklistViewModel.reloadingNumbers
            emptyText: qsTr("You need to buy a number to manage the tollfree numbers blacklist.")
            onNumberClicked: value => page.numberClicked(value)
        }
        BlacklistNumberList {
            id: mobileList
            objectName: "mobileList"
            model: blacklistViewModel.mobileModel
            addMode: page.addMode
            loading: blacklistViewModel.reloadingNumbers
            emptyText: qsTr("You need to buy a number to manage the mobile numbers blacklist.")
            onNumberClicked: value => page.numberClicked(value)
        }
    }

    footer: Pane {
        visible: page.doneShown
        padding: Style.spacingLarge
        background: Rectangle { color: Style.surface }

        Button {
            objectName: "doneButton"
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(parent.width, Style.contentMaxWidth)
            text: qsTr("Done")
            highlighted: true
            Accessible.name: text
            enabled: !blacklistViewModel.busy
            onClicked: page.save()
        }
    }
}
