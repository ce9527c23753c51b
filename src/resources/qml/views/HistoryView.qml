import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zel.ViewModel 3.0
import "../components"
import "../styles"
import "../utils.js" as Utils

// The calls tab: every run of calls with one party as a row, and the missed
// calls. A row's click opens the party's contact card; its green button (or
// press and hold) calls back.
Page {
    id: page

    readonly property alias viewModel: historyViewModel
    readonly property alias currentTab: tabs.currentIndex
    readonly property alias rowMenu: rowMenu
    property string supportNumber: "611"

    objectName: "historyView"
    background: Rectangle { color: Style.windowBackground }

    function showTab(index) {
        tabs.currentIndex = index
    }

    function callBack(number, source) {
        historyViewModel.callToNumber(number, ["long_tap", source])
    }

    function openCard(number, clickEvent) {
        historyViewModel.sendSimpleEvent(clickEvent)
        historyViewModel.pushPageToStack("qrc:/qml/views/ContactProfileView.qml",
                                         { contactIdent: number, fromScreen: "history_view" })
    }

    HistoryViewModel {
        id: historyViewModel
        onActivationError: (title, text, type) => historyViewModel.attention(title, text, "",
            [Utils.alertAction(page, qsTr("Back to contact"))])
    }

    header: ColumnLayout {
        spacing: 0

        Label {
            Layout.fillWidth: true
            Layout.leftMargin: Style.spacingLarge
            Layout.topMargin: Style.spacingMedium
            text: qsTr("Recents")
            font.pixelSize: Style.fontSizeTitle
            font.weight: Font.DemiBold
            color: Style.textPrimary
        }
        TabBar {
            id: tabs
            objectName: "historyTabs"
            Layout.fillWidth: true
            visible: !accountStub.eligible

            TabButton {
                objectName: "allTab"
                text: qsTr("All")
                Accessible.name: text
            }
            TabButton {
                objectName: "missedTab"
                text: qsTr("Missed")
                Accessible.name: text
            }
        }
    }

    StackLayout {
        anchors.fill: parent
        visible: !accountStub.eligible
        currentIndex: tabs.currentIndex

        HistoryCallList {
            objectName: "allCalls"
            model: historyViewModel.eventsModel
            busy: historyViewModel.busy
            callsEnabled: historyViewModel.callsAvailable
            localeName: historyViewModel.currentLocaleName
            emptyTitle: qsTr("There’s no call history yet.")
            emptyHint: qsTr("You can make free call to support and learn more about services and facilities.")
            emptyAction: Button {
                objectName: "callSupportButton"
                text: qsTr("Call support")
                highlighted: true
                enabled: historyViewModel.callsAvailable
                Accessible.name: text
                onClicked: historyViewModel.callToSupport(page.supportNumber)
            }
            onOpenCalls: number => page.openCard(number, SimpleEventData.RecentsContactClicked)
            onCallBack: number => {
                historyViewModel.sendSimpleEvent(SimpleEventData.RecentsContactPressAndHold)
                page.callBack(number, "history_all")
            }
            onMenuRequested: (number, eventId, anchor) => rowMenu.openFor(number, eventId, anchor, true)
        }
        HistoryCallList {
            objectName: "missedCalls"
            model: historyViewModel.missedModel
            callsEnabled: historyViewModel.callsAvailable
            localeName: historyViewModel.currentLocaleName
            emptyTitle: qsTr("There’s nothing here yet.")
            emptyHint: qsTr("You haven’t missed any calls. Hooray!")
            onOpenCalls: number => page.openCard(number, SimpleEventData.MissedContactClicked)
            onCallBack: number => {
                historyViewModel.sendSimpleEvent(SimpleEventData.MissedContactPressAndHold)
                page.callBack(number, "history_missed")
            }
            onMenuRequested: (number, eventId, anchor) => rowMenu.openFor(number, eventId, anchor, false)
        }
    }

    // A demo account calls nobody yet: the offer to create the account.
    AccountCreationStub {
        id: accountStub
        objectName: "historyStub"
        anchors.fill: parent
        title: qsTr("Your calls will be here")
        text: qsTr("Create a business account to call from your own numbers and keep the history of your calls.")
        onRequested: historyViewModel.startRegistration()
    }

    HistoryRowMenu {
        id: rowMenu
        onOpenContactCard: number => historyViewModel.pushPageToStack("qrc:/qml/views/ContactProfileView.qml",
            { contactIdent: number, fromScreen: "history_view" })
        onCopyNumber: text => historyViewModel.copyToClipboard(text)
        onSaveContact: number => historyViewModel.createContact(number)
        onBlockNumber: number => historyViewModel.pushPageToStack("qrc:/qml/views/BlacklistView.qml",
            { number: number })
        onDeleteCalls: eventId => historyViewModel.deleteCalls(eventId)
    }
}
