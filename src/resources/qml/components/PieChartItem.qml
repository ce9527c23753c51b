import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtCharts
import "../styles"

// The call counts of the chart period as a ring (incoming, outgoing, missed)
// with its legend; one neutral ring when there were no calls.
ReportCard {
    id: card

    property int incoming: 0
    property int outgoing: 0
    property int missed: 0
    readonly property int total: incoming + outgoing + missed
    readonly property var colours: [Style.success, Style.accent, Style.danger]
    // The ring's slices: incoming, outgoing, missed, then the neutral one.
    readonly property alias ring: ringSeries

    caption: qsTr("Call statistics")
    pickerTitle: qsTr("Calls statistics")
    implicitHeight: 195

    RowLayout {
        anchors.fill: parent
        spacing: Style.spacingLarge

        ChartView {
            id: chart
            objectName: "callsRing"
            Layout.preferredWidth: Math.min(parent.height, 130)
            Layout.preferredHeight: Layout.preferredWidth
            Layout.alignment: Qt.AlignVCenter
            antialiasing: true
            legend.visible: false
            backgroundColor: "transparent"
            backgroundRoundness: 0
            margins { left: 0; right: 0; top: 0; bottom: 0 }

            PieSeries {
                id: ringSeries
                size: 1
                // The ring is a sixth of its width thick on each side.
                holeSize: 0.68

                PieSlice { value: card.incoming; color: card.colours[0]; borderColor: "transparent" }
                PieSlice { value: card.outgoing; color: card.colours[1]; borderColor: "transparent" }
                PieSlice { value: card.missed; color: card.colours[2]; borderColor: "transparent" }
                PieSlice { value: card.total === 0 ? 1 : 0; color: Style.surfaceMuted; borderColor: "transparent" }
            }

            Label {
                objectName: "callsTotal"
                anchors.centerIn: parent
                textFormat: Text.PlainText
                text: card.total
                font.pixelSize: Style.fontSizeLarge
                font.weight: Font.DemiBold
                color: Style.textPrimary
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            spacing: Style.spacingSmall
            Repeater {
                model: [
                    { name: qsTr("Incoming"), count: card.incoming },
                    { name: qsTr("Outgoing"), count: card.outgoing },
                    { name: qsTr("Missed"), count: card.missed }
                ]
                delegate: RowLayout {
                    required property var modelData
                    required property int index
                    Layout.fillWidth: true
                    spacing: Style.spacingSmall
                    Rectangle {
                        implicitWidth: Style.spacingMedium
                        implicitHeight: Style.spacingMedium
                        radius: width / 2
                        color: card.colours[index]
                    }
                    Label {
                        Layout.fillWidth: true
                        textFormat: Text.PlainText
                        text: modelData.name
                        font.pixelSize: Style.fontSizeNormal
                        color: Style.textSecondary
                    }
                    Label {
                        objectName: "legendCount" + index
                        textFormat: Text.PlainText
                        text: modelData.count
                        font.pixelSize: Style.fontSizeNormal
                        font.weight: Font.DemiBold
                        color: Style.textPrimary
                        Accessible.name: modelData.name
                        Accessible.role: Accessible.StaticText
                    }
                }
            }
        }
    }
}
