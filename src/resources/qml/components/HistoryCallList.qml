import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import "../styles"

// A grouped call list with day headings, and what to show while it is empty.
Item {
    id: list

    property alias model: view.model
    property alias count: view.count
    property bool callsEnabled: true
    property string localeName
    property alias emptyTitle: empty.title
    property alias emptyHint: empty.hint
    property bool busy: false
    // Shown under the empty state's hint, when given.
    property Component emptyAction: null
    // The first row's menu, which the tutorial hint about a row's actions
    // points at.
    property Item firstRowMenu: null

    signal openCalls(string number)
    signal callBack(string number)
    signal menuRequested(string number, var eventId, Item anchor)

    function noteFirstRow(row) {
        if (row.firstRow)
            list.firstRowMenu = row.menuButton
        else if (list.firstRowMenu === row.menuButton)
            list.firstRowMenu = null
    }

    ListView {
        id: view
        objectName: "callList"
        anchors.fill: parent
        bottomMargin: Style.fabClearance
        clip: true
        reuseItems: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}
        section.property: "day"
        section.delegate: HistorySectionHeading {
            required property string section
            day: section
            localeName: list.localeName
        }

        delegate: HistoryCallRow {
            id: callRow
            required property var model
            required property int index
            readonly property bool firstRow: index === 0
            number: model.contact_number
            callCount: model.count
            kind: model.event_kind
            seen: model.event_seen
            time: model.time
            callsEnabled: list.callsEnabled
            onOpenCalls: list.openCalls(number)
            onCallBack: list.callBack(number)
            onMenuRequested: anchor => list.menuRequested(number, model.event_id, anchor)
            onFirstRowChanged: list.noteFirstRow(callRow)
            Component.onCompleted: list.noteFirstRow(callRow)
        }
    }

    TutorialHintBubble {
        objectName: "swipeListDelegateHint"
        hintName: "swipeListDelegate"
        target: list.firstRowMenu
        x: target ? target.width - width : 0
        text: qsTr("More for a call here: the contact card, copying or blocking the number, deleting it from the history")
    }

    ColumnLayout {
        objectName: "emptyState"
        anchors.centerIn: parent
        width: Math.min(parent.width - 2 * Style.spacingHuge, Style.contentMaxWidth)
        visible: view.count === 0
        spacing: Style.spacingLarge

        Spinner {
            objectName: "busyIndicator"
            Layout.alignment: Qt.AlignHCenter
            visible: list.busy
            running: visible
        }
        EmptyState {
            id: empty
            Layout.fillWidth: true
            visible: !list.busy
            iconName: "history"
        }
        Loader {
            Layout.alignment: Qt.AlignHCenter
            active: !list.busy && list.emptyAction !== null
            sourceComponent: list.emptyAction
        }
    }
}
