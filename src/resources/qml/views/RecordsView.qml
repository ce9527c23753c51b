import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zel.ViewModel 3.0
import "../components"
import "../styles"
import "../utils.js" as Utils

// The company's call records with their recordings: a list by day, a filter
// page, and a player for the recording of the current record.
Page {
    id: page

    readonly property alias viewModel: records
    readonly property alias list: recordList
    readonly property string portalPage: "services/vr_workplace"
    property bool statusFailed: false
    property bool playerOpen: false
    property string playingRecordId

    objectName: "recordsPage"
    background: Rectangle { color: Style.windowBackground }

    function alert(title, text, retry) {
        records.attention2(title, text, "", [Utils.alertAction(page, qsTr("Retry"), retry),
                                             Utils.alertAction(page, qsTr("Cancel"))])
    }

    function visitPortal() {
        records.trackEvent(["visit_portal_clicked", "to_enable_call_records"])
        records.openWebPortal(page.portalPage)
    }

    function recordIdAt(row) {
        return row >= 0 && row < recordList.count ? records.model.data(records.model.index(row, 0), 270) : ""
    }

    function partiesAt(row) {
        const at = records.model.index(row, 0)
        const caller = records.model.data(at, 259) || records.model.data(at, 260)
        const callee = records.model.data(at, 262) || records.model.data(at, 263)
        return caller + "  →  " + callee
    }

    // The next row with a recording after row, or -1.
    function nextRecorded(row) {
        for (let next = row + 1; next < recordList.count; ++next) {
            if (recordIdAt(next).length > 0)
                return next
        }
        return -1
    }

    function openFilter() {
        player.clear()
        page.playerOpen = false
        recordList.currentIndex = -1
        records.pushPageToStack("qrc:/qml/views/RecordsFilterView.qml",
                                { "filter": records.filter, "callBack": filter => records.getRecordHistory(filter) })
    }

    function select(row) {
        if (row === recordList.currentIndex && page.playerOpen) {
            player.toggle()
            return
        }
        recordList.currentIndex = row
        if (!page.playerOpen) {
            page.playerOpen = true
            records.trackEvent(["player", "open"])
        }
    }

    function closePlayer() {
        player.clear()
        page.playerOpen = false
        recordList.currentIndex = -1
        records.trackEvent(["player", "close"])
    }

    RecordsViewModel {
        id: records

        onStatusError: {
            page.statusFailed = true
            page.alert(qsTr("Something went wrong"), qsTr("Failed to get service status"), () => {
                page.statusFailed = false
                records.getServiceStatus()
            })
        }
        onConnectionError: page.alert(qsTr("Connection error"), qsTr("Network connection aborted"),
                                      () => records.getRecordHistory())
        onHistoryError: page.alert(qsTr("Something went wrong"), qsTr("Failed to get call history"),
                                   () => records.getRecordHistory())
        onRecordError: {
            const recordId = page.playingRecordId
            player.clear()
            page.playerOpen = false
            page.alert(qsTr("Something went wrong"), qsTr("Failed to get record"),
                       () => records.getVoiceRecord(recordId))
        }
        onSaveError: page.alert(qsTr("Something went wrong"), qsTr("Failed to save record"),
                                () => records.save(player.source))
        onVoiceRecordReceived: url => {
            player.source = url
            if (page.playerOpen)
                player.play()
        }
        onRecordsEnabledChanged: {
            if (statusReceived && isAdmin && !recordsEnabled)
                records.trackEvent(["visit_portal_button_shown"])
        }
    }

    Component.onCompleted: records.trackEvent(["open_section"])
    onVisibleChanged: {
        // While the service is off nothing was fetched: ask again on return.
        if (visible && !records.recordsEnabled && !records.waiting)
            records.getServiceStatus()
    }

    header: ToolBar {
        background: Rectangle { color: Style.surface }

        RowLayout {
            anchors.fill: parent
            spacing: Style.spacingSmall

            IconButton {
                objectName: "recordsBackButton"
                iconName: "arrow_back"
                toolTipText: qsTr("Back")
                onClicked: {
                    player.clear()
                    records.hideMe()
                }
            }
            Label {
                Layout.fillWidth: true
                text: qsTr("Call records")
                font.pixelSize: Style.fontSizeLarge
                font.weight: Font.DemiBold
                color: Style.textPrimary
                elide: Text.ElideRight
            }
            IconButton {
                objectName: "recordsHintButton"
                iconName: "help_outline"
                toolTipText: qsTr("About call records")
                onClicked: {
                    hint.visible = !hint.visible
                    if (hint.visible)
                        records.trackEvent(["show_hint"])
                }
            }
            IconButton {
                objectName: "recordsRefreshButton"
                iconName: "refresh"
                toolTipText: qsTr("Refresh")
                enabled: records.recordsEnabled && !records.waiting
                onClicked: records.getRecordHistory(records.filter, false)
            }
            IconButton {
                objectName: "recordsFilterButton"
                iconName: "filter_list"
                toolTipText: qsTr("Filter")
                enabled: records.recordsEnabled
                onClicked: page.openFilter()
            }
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Label {
            id: hint
            objectName: "recordsHint"
            Layout.fillWidth: true
            visible: false
            padding: Style.spacingLarge
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            text: qsTr("Calls of your company with their recordings. Click a record to listen to it; "
                       + "use the filter to find calls by period, number, employee, type or length.")
            font.pixelSize: Style.fontSizeSmall
            color: Style.textSecondary
            background: Rectangle { color: Style.brandBackground }
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            ListView {
                id: recordList
                objectName: "recordsList"
                anchors.fill: parent
                visible: count > 0 || records.canFetchMore
                clip: true
                reuseItems: true
                currentIndex: -1
                highlightFollowsCurrentItem: false
                model: records.model
                boundsBehavior: Flickable.DragOverBounds
                ScrollBar.vertical: ScrollBar {}

                section.property: "section"
                section.delegate: HistorySectionHeading {
                    required property string section
                    day: section
                    localeName: records.currentLocaleName
                }

                delegate: RecordRow {
                    current: ListView.isCurrentItem
                    playing: ListView.isCurrentItem && player.playing
                    onClicked: {
                        if (recorded)
                            page.select(index)
                    }
                }

                footer: Spinner {
                    objectName: "recordsMore"
                    width: recordList.width
                    visible: records.canFetchMore
                    height: visible ? implicitHeight : 0
                    running: visible
                }

                onCurrentIndexChanged: {
                    player.stop()
                    const recordId = page.recordIdAt(currentIndex)
                    page.playingRecordId = recordId
                    if (recordId.length > 0)
                        records.getVoiceRecord(recordId)
                }
                // Pull down past the top to refresh.
                onDragEnded: {
                    if (contentY < originY - Style.buttonHeight * 2)
                        records.getRecordHistory(records.filter, false)
                }
            }

            ColumnLayout {
                objectName: "recordsEmptyState"
                anchors.centerIn: parent
                width: Math.min(parent.width - 2 * Style.spacingHuge, Style.contentMaxWidth)
                visible: !recordList.visible
                spacing: Style.spacingLarge

                Spinner {
                    objectName: "recordsWaiting"
                    Layout.alignment: Qt.AlignHCenter
                    visible: records.waiting && !page.statusFailed
                    running: visible
                }
                EmptyState {
                    objectName: "recordsEmptyText"
                    Layout.fillWidth: true
                    visible: !records.waiting || page.statusFailed
                    readonly property bool serviceOff: records.statusReceived && !records.recordsEnabled
                    iconName: serviceOff ? "mic_off" : "graphic_eq"
                    title: page.statusFailed ? qsTr("Failed to get service status")
                         : serviceOff ? qsTr("Call recording is off")
                         : records.resultEmpty ? qsTr("There is no records here")
                         : qsTr("There is no records here yet")
                    hint: serviceOff && !records.isAdmin ? qsTr("Ask your Administrator to enable the service") : ""
                }
                Label {
                    objectName: "recordsPortalText"
                    Layout.fillWidth: true
                    visible: records.statusReceived && !records.recordsEnabled && records.isAdmin
                             && !page.statusFailed
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    textFormat: Text.StyledText
                    linkColor: Style.accent
                    text: qsTr("Call recording service control is temporarily available only in <a href='%1'>web portal</a>.<br><br>Sorry for inconvenience.")
                          .arg(page.portalPage)
                    font.pixelSize: Style.fontSizeNormal
                    color: Style.textSecondary
                    onLinkActivated: {
                        if (records.billing === "zel")
                            page.visitPortal()
                    }
                }
                Button {
                    objectName: "recordsPortalButton"
                    Layout.alignment: Qt.AlignHCenter
                    visible: records.statusReceived && !records.recordsEnabled && records.isAdmin
                             && records.billing === "zel" && !page.statusFailed
                    highlighted: true
                    text: qsTr("Visit web portal")
                    Accessible.name: text
                    onClicked: page.visitPortal()
                }
            }
        }

        RecordPlayerPanel {
            id: player
            Layout.fillWidth: true
            visible: page.playerOpen
            loading: records.waiting && page.playerOpen
            title: page.playerOpen && recordList.currentIndex >= 0 ? page.partiesAt(recordList.currentIndex) : ""
            onCloseRequested: page.closePlayer()
            onReloadRequested: records.getVoiceRecord(page.playingRecordId)
            onSaveRequested: source => records.save(source)
            onActionTracked: action => records.trackEvent(["player", "action", action])
            onNextRequested: {
                records.trackEvent(["player", "action", "next"])
                const next = page.nextRecorded(recordList.currentIndex)
                if (next >= 0)
                    recordList.currentIndex = next
            }
        }
    }
}
