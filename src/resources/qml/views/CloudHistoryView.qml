import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zel.ViewModel 3.0
import "../components"
import "../styles"
import "../utils.js" as Utils

// The calls tab of accounts whose call history the operator keeps: every
// call and the missed ones, a search over both, further pages as the list
// is scrolled, and the calls' recordings in a player under the list.
Page {
    id: page

    readonly property alias viewModel: callsViewModel
    readonly property alias currentTab: tabs.currentIndex
    readonly property alias player: player
    readonly property alias rowMenu: rowMenu
    property string supportNumber: "611"
    // The call ids of the missed calls, marked in "All".
    property var missedIds: ({})
    readonly property var activeList: tabs.currentIndex === 1 ? missedList : allList
    // The call_id role of the cloud history.
    readonly property int callIdRole: 263

    objectName: "cloudHistoryView"
    background: Rectangle { color: Style.windowBackground }

    function showTab(index) {
        tabs.currentIndex = index
    }

    function alert(title, text, actions) {
        callsViewModel.attention2(title, text, "", actions)
    }

    function retryAction(fn) {
        return [Utils.alertAction(page, qsTr("Retry"), fn), Utils.alertAction(page, qsTr("Cancel"))]
    }

    function rebuildMissedIds() {
        const model = callsViewModel.missedCallsHistoryModel
        const ids = {}
        for (let row = 0; row < model.rowCount(); ++row)
            ids[model.data(model.index(row, 0), callIdRole)] = true
        missedIds = ids
    }

    function setSearchText(text) {
        allSearch.text = text
        missedSearch.text = text
        callsViewModel.setSearchText(text)
    }

    function openCard(number) {
        callsViewModel.sendSimpleEvent(SimpleEventData.RecentsContactClicked)
        callsViewModel.pushPageToStack("qrc:/qml/views/ContactProfileView.qml",
                                       { contactIdent: number, fromScreen: "history_view" })
    }

    function callBack(number) {
        callsViewModel.sendSimpleEvent(SimpleEventData.RecentsContactPressAndHold)
        callsViewModel.callToNumber(number, ["long_tap", "history_all"])
    }

    function openRecording(index) {
        const list = activeList
        list.currentIndex = index
        const item = list.view.itemAtIndex(index)
        player.party = item ? item.shownParty : ""
        player.open()
        player.recordId = list.recordIdAt(index)
        callsViewModel.getVoiceRecord(player.recordId)
        player.loading = true
    }

    function track(event) {
        callsViewModel.trackEvent(["player"].concat(event))
    }

    CallsHistoryViewModel {
        id: callsViewModel

        onMissedModelSizeChanged: page.rebuildMissedIds()
        onHistoryError: page.alert(qsTr("Something went wrong"), qsTr("Failed to get call history"),
                                   page.retryAction(() => callsViewModel.getRecordHistory()))
        onRecordError: {
            player.close()
            page.alert(qsTr("Something went wrong"), qsTr("Failed to get record"),
                       page.retryAction(() => page.openRecording(page.activeList.currentIndex)))
        }
        onSaveError: {
            const url = player.source
            page.alert(qsTr("Something went wrong"), qsTr("Failed to save record"),
                       page.retryAction(() => callsViewModel.save(url)))
        }
        onServiceStatusRecieved: (index, isCurrentItem) => {
            if (statusReceived && !recordsEnabled) {
                page.alert(qsTr("Call recording is not available"),
                           qsTr("Call recording is not available at the moment. \nIt is necessary to enable the recording of conversations on the portal"),
                           [Utils.alertAction(page, qsTr("Ok"))])
                callsViewModel.trackEvent(["visit_portal_button_shown"])
            } else if (index === -2) {
                if (page.activeList.currentIndex + 1 < page.activeList.count) {
                    page.openRecording(page.activeList.currentIndex + 1)
                    page.track(["action", "next"])
                }
            } else if (isCurrentItem && player.opened && player.recordId.length > 0) {
                player.toggle()
            } else if (index >= 0) {
                page.openRecording(index)
            }
        }
        onVoiceRecordReceived: url => {
            player.loading = false
            player.play(url)
        }
    }

    Component.onCompleted: callsViewModel.trackEvent(["open_section"])
    onVisibleChanged: {
        if (tabs.currentIndex === 1)
            callsViewModel.missedTabVisible(visible)
        if (visible && !callsViewModel.filter && !accountStub.eligible)
            callsViewModel.getRecordHistory()
    }

    header: ColumnLayout {
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: Style.spacingLarge
            Layout.rightMargin: Style.spacingSmall
            Layout.topMargin: Style.spacingMedium

            Label {
                Layout.fillWidth: true
                text: qsTr("Recents")
                font.pixelSize: Style.fontSizeTitle
                font.weight: Font.DemiBold
                color: Style.textPrimary
            }
            Spinner {
                objectName: "refreshIndicator"
                visible: callsViewModel.waiting && callsViewModel.modelSize > 0
                running: visible
                implicitWidth: Style.buttonHeight
                implicitHeight: Style.buttonHeight
            }
            IconButton {
                objectName: "refreshButton"
                visible: !callsViewModel.waiting && !accountStub.eligible
                iconName: "refresh"
                toolTipText: qsTr("Refresh")
                onClicked: callsViewModel.getRecordHistory(callsViewModel.filter, false)
            }
        }
        TabBar {
            id: tabs
            objectName: "historyTabs"
            Layout.fillWidth: true
            visible: !accountStub.eligible
            onCurrentIndexChanged: callsViewModel.missedTabVisible(currentIndex === 1)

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

        ColumnLayout {
            spacing: 0

            ContactSearchField {
                id: allSearch
                objectName: "allSearch"
                Layout.fillWidth: true
                Layout.margins: Style.spacingMedium
                placeholderText: qsTr("Search by name or number")
                accessibleName: qsTr("Search calls")
                onTextChanged: page.setSearchText(text)
            }
            CloudCallList {
                id: allList
                objectName: "allCalls"
                Layout.fillWidth: true
                Layout.fillHeight: true
                model: callsViewModel.allCallsHistoryModel
                pagedModel: callsViewModel.model
                canFetchMore: callsViewModel.canFetchMore
                callsEnabled: callsViewModel.callsAvailable
                playing: player.playing
                localeName: callsViewModel.currentLocaleName
                missedIds: page.missedIds
                emptyContent: callsViewModel.modelSize > 0 ? noResults : noHistory
                onOpenCard: number => page.openCard(number)
                onCallBack: number => page.callBack(number)
                onPlayRequested: (index, isCurrentItem) => callsViewModel.getServiceStatus(index, isCurrentItem)
                onMenuRequested: (number, anchor) => rowMenu.openFor(number, anchor)
                onRefreshRequested: callsViewModel.getRecordHistory(callsViewModel.filter, false)
            }
        }
        ColumnLayout {
            spacing: 0

            ContactSearchField {
                id: missedSearch
                objectName: "missedSearch"
                Layout.fillWidth: true
                Layout.margins: Style.spacingMedium
                placeholderText: qsTr("Search by name or number")
                accessibleName: qsTr("Search missed calls")
                onTextChanged: page.setSearchText(text)
            }
            CloudCallList {
                id: missedList
                objectName: "missedCalls"
                Layout.fillWidth: true
                Layout.fillHeight: true
                model: callsViewModel.missedCallsHistoryModel
                pagedModel: callsViewModel.model
                canFetchMore: callsViewModel.canFetchMore
                callsEnabled: callsViewModel.callsAvailable
                playing: player.playing
                localeName: callsViewModel.currentLocaleName
                missedIds: page.missedIds
                emptyContent: allSearch.text.length > 0 ? noResults : noMissed
                onOpenCard: number => page.openCard(number)
                onCallBack: number => page.callBack(number)
                onPlayRequested: (index, isCurrentItem) => callsViewModel.getServiceStatus(index, isCurrentItem)
                onMenuRequested: (number, anchor) => rowMenu.openFor(number, anchor)
                onRefreshRequested: callsViewModel.getRecordHistory(callsViewModel.filter, false)
            }
        }
    }

    // Until the account is a business account there are no company calls.
    AccountCreationStub {
        id: accountStub
        objectName: "cloudHistoryStub"
        anchors.fill: parent
        title: qsTr("Your calls will be here")
        text: qsTr("Create a business account to keep your company's calls and their recordings in the cloud.")
        onRequested: callsViewModel.startRegistration()
    }

    Component {
        id: noResults
        EmptyState {
            iconName: "search"
            title: qsTr("No results found.")
        }
    }
    Component {
        id: noHistory
        ColumnLayout {
            spacing: Style.spacingLarge

            Spinner {
                objectName: "busyIndicator"
                Layout.alignment: Qt.AlignHCenter
                visible: callsViewModel.waiting
                running: visible
            }
            EmptyState {
                Layout.fillWidth: true
                visible: !callsViewModel.waiting
                iconName: "history"
                title: qsTr("There’s no call history yet.")
                hint: qsTr("You can make free call to support and learn more about services and facilities.")
            }
            Button {
                objectName: "callSupportButton"
                Layout.alignment: Qt.AlignHCenter
                visible: !callsViewModel.waiting
                text: qsTr("Call support")
                highlighted: true
                enabled: callsViewModel.callsAvailable
                Accessible.name: text
                onClicked: callsViewModel.callToSupport(page.supportNumber)
            }
        }
    }
    Component {
        id: noMissed
        EmptyState {
            iconName: "call_missed"
            title: qsTr("There’s nothing here yet.")
            hint: qsTr("You haven’t missed any calls. Hooray!")
        }
    }

    footer: CloudRecordPlayer {
        id: player
        objectName: "recordPlayer"
        onNextRequested: callsViewModel.getServiceStatus(-2, false)
        onReloadRequested: {
            loading = true
            callsViewModel.getVoiceRecord(recordId)
        }
        onSaveRequested: url => callsViewModel.save(url)
        onTracked: event => page.track(event)
    }

    CloudCallMenu {
        id: rowMenu
        onCopyNumber: text => callsViewModel.copyToClipboard(text)
        onSaveContact: number => callsViewModel.createContact(number)
        onOpenContactCard: number => page.openCard(number)
    }
}
