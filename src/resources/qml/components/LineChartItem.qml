import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtCharts
import "../styles"

// The calls per hour or day of the plot period: incoming, outgoing and
// missed as three lines over a time axis, with dots where there are too few
// steps for a line.
ReportCard {
    id: card

    readonly property var colours: [Style.success, Style.accent, Style.danger]
    // The lines in the order incoming, outgoing, missed, and their axes.
    readonly property var lines: [incomingLine, outgoingLine, missedLine]
    readonly property alias timeAxis: timeAxis
    readonly property alias valueAxis: valueAxis

    caption: qsTr("Calls chart")
    pickerTitle: qsTr("Calls dynamics")
    implicitHeight: 405

    // The page hands a plot over as it arrives: [start, incoming, outgoing,
    // missed] per step, or nothing, which empties the lines.
    function setPlot(data) {
        for (const line of lines)
            line.clear()
        const points = data ? data : []
        let largest = 0
        for (const point of points) {
            for (let i = 0; i < lines.length; ++i) {
                lines[i].append(point[0].getTime(), point[i + 1])
                largest = Math.max(largest, point[i + 1])
            }
        }
        if (points.length === 0)
            return
        for (const line of lines)
            line.pointsVisible = points.length < 3
        valueAxis.max = Math.max(largest, 2)
        // Small counts get a tick per call, larger ones five steps.
        valueAxis.tickCount = valueAxis.max <= 10 ? valueAxis.max + 1 : 6
    }

    function setAxis(format, from, to, ticks) {
        // The chart writes its labels as rich text: a line break in the
        // format (the day above the month) is a break there too.
        timeAxis.format = format.replace(/\n/g, "<br>")
        timeAxis.min = from
        timeAxis.max = to
        timeAxis.tickCount = ticks
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: Style.spacingSmall

        ChartView {
            id: chart
            objectName: "callsPlot"
            Layout.fillWidth: true
            Layout.fillHeight: true
            antialiasing: true
            legend.visible: false
            backgroundColor: "transparent"
            backgroundRoundness: 0
            margins { left: 0; right: 0; top: 0; bottom: 0 }

            DateTimeAxis {
                id: timeAxis
                labelsFont.pixelSize: Style.fontSizeSmall
                labelsColor: Style.textSecondary
                gridLineColor: Style.divider
                lineVisible: false
            }
            ValueAxis {
                id: valueAxis
                min: 0
                max: 2
                tickCount: 3
                labelFormat: "%.0f"
                labelsFont.pixelSize: Style.fontSizeSmall
                labelsColor: Style.textSecondary
                gridLineColor: Style.divider
                lineVisible: false
            }
            LineSeries {
                id: incomingLine
                name: qsTr("Incoming")
                axisX: timeAxis
                axisY: valueAxis
                color: card.colours[0]
                width: 2
            }
            LineSeries {
                id: outgoingLine
                name: qsTr("Outgoing")
                axisX: timeAxis
                axisY: valueAxis
                color: card.colours[1]
                width: 2
            }
            LineSeries {
                id: missedLine
                name: qsTr("Missed")
                axisX: timeAxis
                axisY: valueAxis
                color: card.colours[2]
                width: 2
            }
        }
        RowLayout {
            Layout.alignment: Qt.AlignHCenter
            spacing: Style.spacingLarge
            Repeater {
                model: card.lines
                delegate: RowLayout {
                    required property var modelData
                    required property int index
                    spacing: Style.spacingTiny
                    Rectangle {
                        implicitWidth: Style.spacingMedium
                        implicitHeight: 3
                        color: card.colours[index]
                    }
                    Label {
                        textFormat: Text.PlainText
                        text: modelData.name
                        font.pixelSize: Style.fontSizeSmall
                        color: Style.textSecondary
                    }
                }
            }
        }
    }
}
