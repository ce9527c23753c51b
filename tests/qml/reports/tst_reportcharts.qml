import QtQuick
import QtQuick.Controls
import QtTest
import Zel.ViewModel 3.0
import "qrc:/qml/views"

// The reports page of a signed-in administrator over its real view model and
// back end, the operator stand-in answering the call statistics: the ring
// and the plot (Qt Charts) show the figures of the report as the server sent
// them, and a failed report is told in its block.
TestCase {
    id: testCase
    name: "ReportCharts"
    width: 400
    height: 700
    visible: true
    when: windowShown

    Component { id: reportsComponent; AnalyticsView { anchors.fill: parent } }

    function counts(incoming, outgoing, missed) {
        return { "counts": { "outgoing": outgoing },
                 "call_type": { "incoming": { "accepted_count": incoming, "unaccepted_count": missed } } }
    }

    // Every day of the last six weeks, each with counts of its own.
    function report() {
        const result = counts(46, 31, 7)
        result.counts.total_call_time = 4 * 3600 + 12 * 60
        result.counts.average_call_time = 187
        result.wp_stats = {}
        const days = {}
        const today = new Date()
        for (let back = 0; back <= 42; ++back) {
            const start = new Date(today.getFullYear(), today.getMonth(), today.getDate() - back)
            const date = start.getDate()
            days[String(Math.floor(start.getTime() / 1000))] = counts(date % 5 + 1, date % 3, date % 4 === 0 ? 1 : 0)
        }
        result.dynamic_day = days
        result.dynamic_hour = {}
        return result
    }

    function createReports() {
        const page = createTemporaryObject(reportsComponent, testCase)
        verify(page)
        tryVerify(() => !page.viewModel.waitingForStats && !page.viewModel.waitingForPlot, 15000)
        return page
    }

    function test_chartsShowTheReport() {
        verify(standIn.useAccount(true, "zel"))
        const sent = report()
        verify(standIn.answer({ "getAdminCallAnalytics": { "result": sent } }))
        const page = createReports()
        const analytics = page.viewModel

        const ring = findChild(page, "countsCard")
        verify(ring.visible)
        compare(ring.ring.at(0).value, 46)
        compare(ring.ring.at(1).value, 31)
        compare(ring.ring.at(2).value, 7)
        compare(ring.ring.at(3).value, 0)
        verify(findChild(page, "callsRing").visible)

        // Last week: a line step per day, each the report's own figures.
        analytics.plotRangeModel.currentIndex = 3
        tryVerify(() => !analytics.waitingForPlot, 15000)
        const plot = findChild(page, "dynamicsCard")
        verify(!analytics.plotEmpty)
        verify(findChild(page, "callsPlot").visible)
        compare(plot.timeAxis.format, "ddd")
        compare(plot.timeAxis.tickCount, 7)
        const lines = plot.lines
        compare(lines[0].count, 7)
        compare(plot.timeAxis.min.getTime(), lines[0].at(0).x)
        compare(plot.timeAxis.max.getTime(), lines[0].at(6).x)
        let largest = 0
        for (let i = 0; i < 7; ++i) {
            const entry = sent.dynamic_day[String(lines[0].at(i).x / 1000)]
            verify(entry, "a step on a day the report has")
            compare(lines[0].at(i).y, entry.call_type.incoming.accepted_count)
            compare(lines[1].at(i).y, entry.counts.outgoing)
            compare(lines[2].at(i).y, entry.call_type.incoming.unaccepted_count)
            compare(lines[1].at(i).x, lines[0].at(i).x)
            largest = Math.max(largest, lines[0].at(i).y, lines[1].at(i).y, lines[2].at(i).y)
        }
        verify(!lines[0].pointsVisible)
        compare(plot.valueAxis.max, Math.max(largest, 2))
        compare(plot.valueAxis.tickCount, plot.valueAxis.max + 1)

        // The server fails the counts of another period: the block tells it,
        // the plot keeps its lines.
        verify(standIn.answer({ "getAdminCallAnalytics": { "error": { "code": -32000, "message": "Internal" } } }))
        analytics.chartRangeModel.currentIndex = 1
        tryVerify(() => !analytics.waitingForStats, 15000)
        verify(analytics.statsEmpty)
        compare(analytics.statsError, "Failed to get call statistics. Try again")
        const failure = findChild(page, "countsCardEmpty")
        verify(failure.visible)
        compare(failure.title, "Failed to get call statistics. Try again")
        verify(!findChild(page, "callsRing").visible)
        compare(lines[0].count, 7)
    }
}
