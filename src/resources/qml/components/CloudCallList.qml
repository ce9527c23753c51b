import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import "../styles"

// A list of cloud calls with day headings. It asks the history for more
// calls when scrolled to its end, shows a spinner at its foot while more may
// come, and refreshes when pulled down past its top.
Item {
    id: list

    property alias model: view.model
    property alias count: view.count
    property alias currentIndex: view.currentIndex
    readonly property alias view: view
    // The model that loads further pages (the history under the proxies).
    property var pagedModel: null
    property bool canFetchMore: false
    property bool waiting: false
    property bool callsEnabled: true
    property bool playing: false
    property string localeName
    // Call ids shown as missed.
    property var missedIds: ({})
    // What shows while the list is empty.
    property alias emptyContent: emptySlot.sourceComponent

    signal openCard(string number)
    signal callBack(string number)
    signal playRequested(int index, bool isCurrentItem)
    signal menuRequested(string number, Item anchor)
    signal refreshRequested()

    onCanFetchMoreChanged: view.fetchMoreAtTheEnd()

    function recordIdAt(index) {
        const item = view.itemAtIndex(index)
        return item ? item.record_id : ""
    }

    ListView {
        id: view
        objectName: "callList"
        anchors.fill: parent
        bottomMargin: Style.fabClearance
        clip: true
        reuseItems: true
        currentIndex: -1
        highlightFollowsCurrentItem: true
        ScrollBar.vertical: ScrollBar {}
        section.property: "section"
        section.delegate: HistorySectionHeading {
            required property string section
            day: section
            localeName: list.localeName
        }

        property bool pulled: false
        onVerticalOvershootChanged: {
            if (dragging && verticalOvershoot < -Style.buttonHeight)
                pulled = true
        }
        onDraggingChanged: {
            if (!dragging && pulled) {
                pulled = false
                list.refreshRequested()
            }
        }
        // At the end, or with a list too short to scroll: the next page.
        function fetchMoreAtTheEnd() {
            if (atYEnd && count > 0 && list.canFetchMore && list.pagedModel)
                list.pagedModel.fetchMore(list.pagedModel.index(-1, -1))
        }
        onAtYEndChanged: fetchMoreAtTheEnd()
        onCountChanged: fetchMoreAtTheEnd()

        delegate: CloudCallRow {
            missed: list.missedIds[call_id] === true
            callsEnabled: list.callsEnabled
            playing: list.playing
            onOpenCard: list.openCard(number)
            onCallBack: list.callBack(number)
            onPlayRequested: list.playRequested(index, current)
            onMenuRequested: anchor => list.menuRequested(number, anchor)
        }

        footer: Item {
            width: ListView.view ? ListView.view.width : 0
            height: list.canFetchMore ? Style.buttonHeight + Style.spacingMedium : 0
            visible: list.canFetchMore

            Spinner {
                objectName: "moreIndicator"
                anchors.centerIn: parent
                height: Style.buttonHeight
                running: parent.visible
            }
        }
    }

    Loader {
        id: emptySlot
        objectName: "emptyState"
        anchors.centerIn: parent
        width: Math.min(parent.width - 2 * Style.spacingHuge, Style.contentMaxWidth)
        active: view.count === 0
    }
}
