import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zel.ViewModel.Utility 3.0
import "../styles"

// One call of the cloud call history: the other party (a known contact's
// name, else the number), the direction and length, the time, and the
// buttons for the call's recording and the row's menu. A click opens the
// party's card; press and hold calls back at once.
ItemDelegate {
    id: row

    // The row's roles, as the cloud history model names them.
    required property int index
    required property string call_type
    required property string user_number
    required property string out_number
    required property string duration_string
    required property string call_id
    required property string time
    required property string record_id
    required property string status
    // A missed call on the own number (the "Missed" list holds it).
    property bool missed: false
    property bool callsEnabled: true
    property bool current: ListView.isCurrentItem
    property bool playing: false

    // The other party: the called number of an outgoing call, the caller's
    // number of any other.
    readonly property string number: call_type === "outgoing" ? out_number : user_number
    readonly property string shownNumber: typeof context !== "undefined"
                                          ? context.formatter.number.format(number) : number
    readonly property string contactName: contactInfo.contact && contactInfo.contact.fullName
                                          ? contactInfo.contact.fullName : ""
    readonly property string shownParty: contactName.length > 0 ? contactName : shownNumber
    readonly property bool hasRecording: record_id.length > 0

    signal openCard()
    signal callBack()
    signal playRequested()
    signal menuRequested(Item anchor)

    ContactInfoRequester {
        id: contactInfo
        identity: row.number
    }

    width: ListView.view ? ListView.view.width : implicitWidth
    height: Style.buttonHeight + Style.spacingMedium
    padding: 0
    leftPadding: Style.spacingLarge
    rightPadding: Style.spacingSmall
    focusPolicy: Qt.StrongFocus
    highlighted: current && playing
    Accessible.name: shownParty
    onClicked: openCard()
    onPressAndHold: {
        if (callsEnabled)
            callBack()
    }

    contentItem: RowLayout {
        spacing: Style.spacingMedium

        HistoryKindIcon {
            objectName: "kindIcon"
            // 0 missed, 1 received, 2 dialled.
            kind: row.missed ? 0 : row.call_type === "outgoing" ? 2 : 1
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 0

            Label {
                objectName: "numberLabel"
                Layout.fillWidth: true
                elide: Text.ElideRight
                textFormat: Text.PlainText
                text: row.shownParty
                font.pixelSize: Style.fontSizeMedium
                color: row.missed ? Style.danger : Style.textPrimary
            }
            Label {
                objectName: "detailLabel"
                Layout.fillWidth: true
                elide: Text.ElideRight
                readonly property string kindText: row.missed ? qsTr("Missed call")
                                                 : row.call_type === "outgoing" ? qsTr("Outgoing call")
                                                 : row.call_type === "internal" ? qsTr("Internal call")
                                                 : row.call_type === "forwarded" ? qsTr("Forwarded call")
                                                 : qsTr("Incoming call")
                textFormat: Text.PlainText
                text: row.missed || row.duration_string.length === 0
                      ? kindText : qsTr("%1 · %2").arg(kindText).arg(row.duration_string)
                font.pixelSize: Style.fontSizeSmall
                color: Style.textSecondary
            }
        }
        Label {
            objectName: "timeLabel"
            textFormat: Text.PlainText
            text: row.time
            font.pixelSize: Style.fontSizeSmall
            color: Style.textSecondary
        }
        IconButton {
            objectName: "playRecordButton"
            visible: row.hasRecording
            iconName: row.current && row.playing ? "pause_circle" : "play_circle"
            iconColor: Style.brand
            toolTipText: row.current && row.playing ? qsTr("Pause recording") : qsTr("Play recording")
            onClicked: row.playRequested()
        }
        IconButton {
            id: menuButton
            objectName: "rowMenuButton"
            iconName: "more_vert"
            toolTipText: qsTr("More")
            onClicked: row.menuRequested(menuButton)
        }
    }
}
