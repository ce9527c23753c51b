import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import "../styles"

// One call record of the company: its direction, who called whom (names
// where the company knows the party, else numbers), when and how long, and
// whether a recording can be played. The current row is highlighted; while
// its recording plays the row says so.
ItemDelegate {
    id: row

    required property int index
    required property string call_type
    required property string user_name
    required property string user_number
    required property string out_name
    required property string out_number
    required property string duration_string
    required property string time
    required property string record_id
    property bool current: false
    property bool playing: false

    readonly property bool recorded: record_id.length > 0
    readonly property string caller: user_name.length > 0 ? user_name : user_number
    readonly property string callee: out_name.length > 0 ? out_name : out_number

    objectName: "recordRow" + index
    width: ListView.view ? ListView.view.width : implicitWidth
    height: Style.buttonHeight + Style.spacingLarge
    padding: 0
    leftPadding: Style.spacingLarge
    rightPadding: Style.spacingLarge
    focusPolicy: Qt.StrongFocus
    highlighted: current
    Accessible.name: qsTr("%1 to %2 at %3").arg(caller).arg(callee).arg(time)

    contentItem: RowLayout {
        spacing: Style.spacingMedium

        Icon {
            objectName: "directionIcon"
            name: row.call_type === "incoming" ? "call_received"
                : row.call_type === "outgoing" ? "call_made"
                : row.call_type === "forwarded" ? "phone_forwarded" : "swap_calls"
            color: row.call_type === "incoming" ? Style.callGreen : Style.brand
            size: Style.iconSizeSmall
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 0

            Label {
                objectName: "partiesLabel"
                Layout.fillWidth: true
                elide: Text.ElideRight
                textFormat: Text.PlainText
                text: row.caller + "  →  " + row.callee
                font.pixelSize: Style.fontSizeNormal
                font.weight: row.current ? Font.DemiBold : Font.Normal
                color: Style.textPrimary
            }
            Label {
                objectName: "numbersLabel"
                Layout.fillWidth: true
                elide: Text.ElideRight
                // The numbers behind the names, when names are shown.
                textFormat: Text.PlainText
                text: row.user_number + "  →  " + row.out_number
                visible: row.user_name.length > 0 || row.out_name.length > 0
                font.pixelSize: Style.fontSizeSmall
                color: Style.textSecondary
            }
        }
        ColumnLayout {
            spacing: 0
            Label {
                objectName: "timeLabel"
                Layout.alignment: Qt.AlignRight
                textFormat: Text.PlainText
                text: row.time
                font.pixelSize: Style.fontSizeSmall
                color: Style.textSecondary
            }
            Label {
                objectName: "durationLabel"
                Layout.alignment: Qt.AlignRight
                textFormat: Text.PlainText
                text: row.duration_string
                font.pixelSize: Style.fontSizeSmall
                color: Style.textSecondary
            }
        }
        Icon {
            objectName: "recordIcon"
            name: row.playing ? "graphic_eq" : row.recorded ? "play_circle_outline" : "mic_off"
            color: row.recorded ? Style.accent : Style.textDisabled
            size: Style.iconSize
        }
    }
}
