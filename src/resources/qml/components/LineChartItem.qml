import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import "../styles"

// The calls per hour or day of the plot period: incoming, outgoing and
// missed as three lines over a time axis, with dots where there are too few
// steps for a line.
ReportCard {
    id: card

    // [start, incoming, outgoing, missed] per step; empty for no plot.
    property var points: []
    property string axisFormat
    property date axisFrom
    property date axisTo
    property int tickCount: 0
    readonly property int valueMax: {
        let largest = 0
        for (let i = 0; i < points.length; ++i)
            largest = Math.max(largest, points[i][1], points[i][2], points[i][3])
        return Math.max(largest, 2)
    }
    readonly property var colours: [Style.success, Style.accent, Style.danger]

    caption: qsTr("Calls chart")
    pickerTitle: qsTr("Calls dynamics")
    implicitHeight: 405

    // The page hands a plot over as it arrives.
    function setPlot(data) {
        points = data ? data : []
        plot.requestPaint()
    }

    function setAxis(format, from, to, ticks) {
        axisFormat = format
        axisFrom = from
        axisTo = to
        tickCount = ticks
        plot.requestPaint()
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: Style.spacingSmall

        Canvas {
            id: plot
            objectName: "callsPlot"
            Layout.fillWidth: true
            Layout.fillHeight: true
            onWidthChanged: requestPaint()
            onHeightChanged: requestPaint()
            onVisibleChanged: if (visible) requestPaint()

            onPaint: {
                const ctx = getContext("2d")
                ctx.reset()
                const left = 32
                const bottom = height - 34
                const right = width - 20
                const top = 8
                const from = card.axisFrom.getTime()
                const span = Math.max(1, card.axisTo.getTime() - from)
                const x = t => left + (right - left) * (t - from) / span
                const y = v => bottom - (bottom - top) * v / card.valueMax
                ctx.font = Style.fontSizeSmall + "px sans-serif"
                ctx.fillStyle = Style.textSecondary
                ctx.strokeStyle = Style.divider
                ctx.lineWidth = 1
                // The value axis: every value up to 10, else five steps.
                const valueTicks = card.valueMax <= 10 ? card.valueMax : 5
                for (let i = 0; i <= valueTicks; ++i) {
                    const value = Math.round(card.valueMax * i / valueTicks)
                    ctx.beginPath()
                    ctx.moveTo(left, y(value))
                    ctx.lineTo(right, y(value))
                    ctx.stroke()
                    ctx.textAlign = "right"
                    ctx.fillText(value, left - 6, y(value) + 4)
                }
                // The time axis, with its labels' own lines.
                ctx.textAlign = "center"
                for (let i = 0; card.tickCount > 1 && i < card.tickCount; ++i) {
                    const t = from + span * i / (card.tickCount - 1)
                    const lines = Qt.formatDateTime(new Date(t), card.axisFormat).split("\n")
                    for (let l = 0; l < lines.length; ++l)
                        ctx.fillText(lines[l], x(t), bottom + 16 + l * 13)
                }
                for (let series = 1; series <= 3; ++series) {
                    ctx.strokeStyle = card.colours[series - 1]
                    ctx.fillStyle = card.colours[series - 1]
                    ctx.lineWidth = 2
                    if (card.points.length < 3) {
                        for (let i = 0; i < card.points.length; ++i) {
                            ctx.beginPath()
                            ctx.arc(x(card.points[i][0].getTime()), y(card.points[i][series]), 4, 0, 2 * Math.PI)
                            ctx.fill()
                        }
                        continue
                    }
                    ctx.beginPath()
                    for (let i = 0; i < card.points.length; ++i) {
                        const px = x(card.points[i][0].getTime())
                        const py = y(card.points[i][series])
                        if (i === 0)
                            ctx.moveTo(px, py)
                        else
                            ctx.lineTo(px, py)
                    }
                    ctx.stroke()
                }
            }
        }
        RowLayout {
            Layout.alignment: Qt.AlignHCenter
            spacing: Style.spacingLarge
            Repeater {
                model: [qsTr("Incoming"), qsTr("Outgoing"), qsTr("Missed")]
                delegate: RowLayout {
                    required property string modelData
                    required property int index
                    spacing: Style.spacingTiny
                    Rectangle {
                        implicitWidth: Style.spacingMedium
                        implicitHeight: 3
                        color: card.colours[index]
                    }
                    Label {
                        textFormat: Text.PlainText
                        text: modelData
                        font.pixelSize: Style.fontSizeSmall
                        color: Style.textSecondary
                    }
                }
            }
        }
    }
}
