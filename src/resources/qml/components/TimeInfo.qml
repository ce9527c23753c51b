import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import "../styles"

// The two talk-time tiles of the chart period: the average call and the
// total talk time.
RowLayout {
    id: tiles

    property string averageTime
    property string totalTime
    property bool waiting: false
    property bool empty: false

    Layout.fillWidth: true
    Layout.preferredHeight: 85
    spacing: Style.spacingMedium

    Repeater {
        model: [
            { caption: qsTr("Average call time"), value: tiles.averageTime + qsTr("min"), name: "averageTile" },
            { caption: qsTr("Total time"), value: tiles.totalTime + qsTr("h"), name: "totalTile" }
        ]
        delegate: Rectangle {
            required property var modelData
            objectName: modelData.name
            Layout.fillWidth: true
            Layout.fillHeight: true
            radius: Style.radiusMedium
            color: Style.surface
            border.color: Style.divider
            border.width: Style.dividerWidth
            opacity: tiles.empty && !tiles.waiting ? 0.5 : 1.0

            ColumnLayout {
                anchors.fill: parent
                anchors.margins: Style.spacingMedium
                spacing: Style.spacingTiny
                Label {
                    Layout.fillWidth: true
                    textFormat: Text.PlainText
                    text: modelData.caption
                    elide: Text.ElideRight
                    font.pixelSize: Style.fontSizeSmall
                    color: Style.textSecondary
                }
                Label {
                    objectName: modelData.name + "Value"
                    Layout.fillWidth: true
                    textFormat: Text.PlainText
                    text: tiles.waiting ? qsTr("Loading...") : modelData.value
                    elide: Text.ElideRight
                    font.pixelSize: tiles.waiting ? Style.fontSizeNormal : Style.fontSizeLarge
                    font.weight: Font.DemiBold
                    color: tiles.empty ? Style.textDisabled : Style.textPrimary
                    Accessible.name: modelData.caption
                    Accessible.role: Accessible.StaticText
                }
            }
        }
    }
}
