import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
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

    caption: qsTr("Call statistics")
    pickerTitle: qsTr("Calls statistics")
    implicitHeight: 195

    onIncomingChanged: ring.requestPaint()
    onOutgoingChanged: ring.requestPaint()
    onMissedChanged: ring.requestPaint()

    RowLayout {
        anchors.fill: parent
        spacing: Style.spacingLarge

        Canvas {
            id: ring
            objectName: "callsRing"
            Layout.preferredWidth: Math.min(parent.height, 130)
            Layout.preferredHeight: Layout.preferredWidth
            Layout.alignment: Qt.AlignVCenter
            onWidthChanged: requestPaint()
            onVisibleChanged: if (visible) requestPaint()

            onPaint: {
                const ctx = getContext("2d")
                ctx.reset()
                const thickness = width * 0.16
                const radius = (Math.min(width, height) - thickness) / 2
                const cx = width / 2
                const cy = height / 2
                ctx.lineWidth = thickness
                const values = [card.incoming, card.outgoing, card.missed]
                if (card.total === 0) {
                    ctx.strokeStyle = Style.surfaceMuted
                    ctx.beginPath()
                    ctx.arc(cx, cy, radius, 0, 2 * Math.PI)
                    ctx.stroke()
                    return
                }
                let angle = -Math.PI / 2
                for (let i = 0; i < values.length; ++i) {
                    if (values[i] === 0)
                        continue
                    const sweep = 2 * Math.PI * values[i] / card.total
                    ctx.strokeStyle = card.colours[i]
                    ctx.beginPath()
                    ctx.arc(cx, cy, radius, angle, angle + sweep)
                    ctx.stroke()
                    angle += sweep
                }
            }

            Label {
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
