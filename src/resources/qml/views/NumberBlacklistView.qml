import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zel.ViewModel 3.0
import "../components"
import "../styles"
import "../utils.js" as Utils

// The blacklist of one of the company's numbers: the callers it refuses.
// A caller is unlocked by a swipe or its button; the edit mode unlocks the
// chosen ones together.
Page {
    id: page

    // The company's number whose blacklist this is.
    property string number
    property bool editMode: false
    readonly property alias viewModel: blacklistViewModel
    property bool started: false

    objectName: "numberBlacklistView"
    background: Rectangle { color: Style.windowBackground }

    Component.onCompleted: {
        started = true
        load()
    }
    onNumberChanged: {
        if (started)
            load()
    }

    function load() {
        if (number.length === 0)
            return
        blacklistViewModel.trackEvent(["edit_numbers", "open_incoming_call_number", number])
        blacklistViewModel.loadBlacklist(number)
    }

    function action(text, fn) {
        return Utils.alertAction(page, text, fn)
    }

    function offerRetry(retry) {
        blacklistViewModel.attention(qsTr("Network error"),
                                     qsTr("An unexpected network error occurred, should we try again?"), "",
                                     [action(qsTr("Retry"), retry), action(qsTr("Cancel"))])
    }

    function confirmUnlock() {
        blacklistViewModel.attention(qsTr("Are you sure?"), qsTr("Are you sure you want to unlock?"), "",
                                     [action(qsTr("Yes, unlock"), () => blacklistViewModel.removeSelected()),
                                      action(qsTr("Later"))])
    }

    BlacklistForNumberViewModel {
        id: blacklistViewModel
        onNetworkErrorLoadBlacklist: page.offerRetry(() => blacklistViewModel.loadBlacklist(page.number))
        onNetworkErrorRemoveMask: (error, message, mask) => page.offerRetry(() => blacklistViewModel.removeMask(mask))
        onNetworkErrorRemoveSelected: page.offerRetry(() => blacklistViewModel.removeSelected())
    }

    header: ToolBar {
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
            Label {
                objectName: "titleLabel"
                Layout.fillWidth: true
                textFormat: Text.PlainText
                text: context.formatter.number.format(page.number)
                elide: Text.ElideRight
                font.pixelSize: Style.fontSizeLarge
                font.weight: Font.DemiBold
                color: Style.textPrimary
            }
            Spinner {
                objectName: "busyIndicator"
                Layout.preferredWidth: Style.iconSizeLarge
                Layout.preferredHeight: Style.iconSizeLarge
                visible: blacklistViewModel.busy && masks.count > 0
                running: visible
            }
            IconButton {
                objectName: "editButton"
                visible: masks.count > 0
                iconName: page.editMode ? "close" : "checklist"
                toolTipText: page.editMode ? qsTr("Cancel") : qsTr("Choose numbers")
                onClicked: page.editMode = !page.editMode
            }
        }
    }

    ListView {
        id: masks
        objectName: "maskList"
        anchors.fill: parent
        clip: true
        reuseItems: true
        model: blacklistViewModel.blacklistModel
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        delegate: BlacklistMaskRow {
            width: ListView.view.width
            editMode: page.editMode
            onUnlockRequested: mask => blacklistViewModel.removeMask(mask)
            onSelectRequested: mask => blacklistViewModel.selectMask(mask)
        }
    }

    ColumnLayout {
        objectName: "emptyState"
        anchors.centerIn: parent
        width: Math.min(parent.width - 2 * Style.spacingHuge, Style.contentMaxWidth)
        visible: masks.count === 0
        spacing: Style.spacingMedium

        Spinner {
            Layout.alignment: Qt.AlignHCenter
            visible: blacklistViewModel.busy
            running: visible
        }
        EmptyState {
            Layout.fillWidth: true
            iconName: blacklistViewModel.busy ? "" : "verified_user"
            title: blacklistViewModel.busy ? qsTr("Updating blacklist...") : qsTr("Nobody is blocked")
            hint: blacklistViewModel.busy ? "" : qsTr("Calls from numbers you block in the call history are refused.")
        }
    }

    footer: Pane {
        visible: page.editMode && masks.count > 0
        padding: Style.spacingLarge
        background: Rectangle { color: Style.surface }

        Button {
            objectName: "unlockSelectedButton"
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(parent.width, Style.contentMaxWidth)
            text: qsTr("Unlock")
            highlighted: true
            enabled: blacklistViewModel.blacklistModel.hasSelected && !blacklistViewModel.busy
            Accessible.name: text
            onClicked: page.confirmUnlock()
        }
    }
}
