import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zel.ViewModel 3.0
import "../components"
import "../styles"

// The calls with one party, by day: time, direction and length of each.
Page {
    id: page

    // Given by the page that opens this one, which keeps it; with the number
    // or the title (the party's name) that heads the list.
    property QtObject callsModel
    property string number

    readonly property alias viewModel: contactCallsViewModel

    objectName: "contactCallsHistoryView"
    background: Rectangle { color: Style.windowBackground }

    function durationText(duration) {
        if (!duration)
            return ""
        const hours = duration.getHours()
        const minutes = duration.getMinutes()
        const seconds = duration.getSeconds()
        if (hours > 0)
            return qsTr("%1 h %2 min").arg(hours).arg(minutes)
        if (minutes > 0)
            return qsTr("%1 min").arg(minutes)
        return qsTr("%1 s").arg(seconds)
    }

    ContactCallsHistoryViewModel { id: contactCallsViewModel }

    header: ToolBar {
        background: Rectangle { color: Style.surface }

        RowLayout {
            anchors.fill: parent
            spacing: Style.spacingSmall

            IconButton {
                objectName: "backButton"
                iconName: "arrow_back"
                toolTipText: qsTr("Back")
                onClicked: contactCallsViewModel.hideMe()
            }
            Label {
                objectName: "titleLabel"
                Layout.fillWidth: true
                elide: Text.ElideRight
                textFormat: Text.PlainText
                text: page.number.length > 0 && typeof context !== "undefined"
                      ? context.formatter.number.format(page.number)
                      : page.title.length > 0 ? page.title : qsTr("Calls")
                font.pixelSize: Style.fontSizeLarge
                font.weight: Font.DemiBold
                color: Style.textPrimary
            }
        }
    }

    ListView {
        id: calls
        objectName: "contactCallList"
        anchors.fill: parent
        clip: true
        reuseItems: true
        model: page.callsModel
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}
        section.property: "date"
        section.delegate: HistorySectionHeading {
            required property string section
            day: section
            localeName: contactCallsViewModel.currentLocaleName
        }

        delegate: ItemDelegate {
            id: callRow

            required property var model

            width: ListView.view.width
            height: Style.buttonHeight
            leftPadding: Style.spacingLarge
            rightPadding: Style.spacingLarge
            focusPolicy: Qt.StrongFocus
            Accessible.name: timeLabel.text

            contentItem: RowLayout {
                spacing: Style.spacingMedium

                HistoryKindIcon { kind: callRow.model.call_event_kind }
                Label {
                    Layout.fillWidth: true
                    textFormat: Text.PlainText
                    text: callRow.model.call_event_kind === 0 ? qsTr("Missed call")
                        : callRow.model.call_event_kind === 1 ? qsTr("Incoming call") : qsTr("Outgoing call")
                    color: callRow.model.call_event_kind === 0 ? Style.danger : Style.textPrimary
                    font.pixelSize: Style.fontSizeNormal
                }
                Label {
                    textFormat: Text.PlainText
                    text: callRow.model.call_event_kind === 0 ? "" : page.durationText(callRow.model.call_event_duration)
                    color: Style.textSecondary
                    font.pixelSize: Style.fontSizeSmall
                }
                Label {
                    id: timeLabel
                    textFormat: Text.PlainText
                    text: Qt.formatTime(callRow.model.time, "hh:mm")
                    color: Style.textSecondary
                    font.pixelSize: Style.fontSizeSmall
                }
            }
        }
    }

    EmptyState {
        objectName: "emptyState"
        anchors.centerIn: parent
        width: Math.min(parent.width - 2 * Style.spacingHuge, Style.contentMaxWidth)
        visible: calls.count === 0
        iconName: "history"
        title: qsTr("There's no call history yet.")
    }
}
