import QtQuick
import QtQuick.Controls
import QtTest
import Zel.Test 1.0
import Zel.ViewModel 3.0
import "qrc:/qml/views"
import "qrc:/qml/components"

// The reports page and its filter over their real view models with nobody
// signed in: the waiting state, the header's buttons, the table's taps, and
// the filter's pickers, reset and apply; and the two charts (Qt Charts) with
// the figures the page hands them.
PageTestCase {
    id: testCase
    name: "ReportViews"
    width: 400
    height: 700
    visible: true
    when: windowShown

    Component { id: reportsComponent; AnalyticsView { anchors.fill: parent } }
    Component { id: filterComponent; AnalyticsFilterView { anchors.fill: parent } }
    Component { id: sourceComponent; AnalyticsViewModel {} }
    Component { id: ringComponent; PieChartItem { width: 360 } }
    Component { id: plotComponent; LineChartItem { width: 360 } }

    SignalSpy { id: pushed; signalName: "pushPageToStack" }
    SignalSpy { id: hidden; signalName: "hideMe" }
    SignalSpy { id: alerts; signalName: "attention2" }

    // A fresh filter, as a reports page holds it.
    function freshFilter() {
        return createTemporaryObject(sourceComponent, testCase).filter
    }

    function create(component, properties) {
        const page = createTemporaryObject(component, testCase, properties ? properties : {})
        verify(page)
        verify(Frames.drawn(page))
        return page
    }

    // Until their answers come, both blocks are busy and the tiles say so;
    // nothing answered yet allows no reload by pulling.
    function test_reportsWaitForTheirAnswers() {
        const page = create(reportsComponent)
        const analytics = page.viewModel
        compare(findChild(page, "countsCardBusy").visible, analytics.waitingForStats)
        compare(findChild(page, "dynamicsCardBusy").visible, analytics.waitingForPlot)
        if (analytics.waitingForStats) {
            verify(!findChild(page, "workplaceTable").visible)
            compare(findChild(page, "averageTileValue").text, "Loading...")
        }
        verify(!analytics.willRefresh)
        verify(analytics.refreshText.startsWith("Refresh will be available in "))
    }

    function test_filterButtonOpensTheFilter() {
        const page = create(reportsComponent)
        pushed.target = page.viewModel
        pushed.clear()
        mouseClick(findChild(page, "filterButton"))
        compare(pushed.count, 1)
        compare(pushed.signalArguments[0][0], "qrc:/qml/views/AnalyticsFilterView.qml")
    }

    function test_workplacePageHasNoFilter() {
        const page = create(reportsComponent, { filterEnabled: false, name: "Boris" })
        verify(!findChild(page, "filterButton").visible)
        hidden.target = page.viewModel
        hidden.clear()
        mouseClick(findChild(page, "analyticsBackButton"))
        compare(hidden.count, 1)
    }

    function test_tableRows_data() {
        return [
            { tag: "other calls", id: "others", alerts: 1, pushes: 0 },
            { tag: "unknown", id: "unknown", alerts: 0, pushes: 0 },
            { tag: "deleted", id: "deleted", alerts: 0, pushes: 0 },
            // The only row of a table: it is the whole report already.
            { tag: "only row", id: "79", alerts: 0, pushes: 0 }
        ]
    }

    function test_tableRows(data) {
        const page = create(reportsComponent)
        alerts.target = page.viewModel
        alerts.clear()
        pushed.target = page.viewModel
        pushed.clear()
        page.openRow(data.id, "Boris")
        compare(alerts.count, data.alerts)
        compare(pushed.count, data.pushes)
        if (data.alerts > 0)
            compare(alerts.signalArguments[0][0], "Other calls")
    }

    function test_filterOpensWithTheDefaults() {
        const page = create(filterComponent, { filter: freshFilter() })
        const filterModel = page.viewModel
        compare(page.dates.currentIndex, 0)
        compare(page.dynamics.currentIndex, 2)
        compare(filterModel.dateRange, Qt.formatDate(new Date(), "dd.MM.yy"))
        // Only an administrator picks a user.
        compare(findChild(page, "usersSection").visible, filterModel.isAdmin)
        verify(!findChild(page, "excludeDeletedBox").visible)
        // The date text alone makes the filter resettable.
        const reset = findChild(page, "resetButton")
        verify(reset.enabled)
        mouseClick(reset)
        compare(filterModel.dateRange, "")
        verify(!reset.enabled)
    }

    // Reset from another period: the picker's change writes today's date.
    function test_resetFromAnotherPeriod() {
        const page = create(filterComponent, { filter: freshFilter() })
        page.dates.currentIndex = 4
        verify(page.viewModel.dateRange.indexOf("/") > 0)
        mouseClick(findChild(page, "resetButton"))
        compare(page.dates.currentIndex, 0)
        compare(page.dynamics.currentIndex, 2)
        compare(page.users.currentIndex, -1)
        compare(page.viewModel.dateRange, Qt.formatDate(new Date(), "dd.MM.yy"))
    }

    function test_wheelChoosesAPeriod() {
        const page = create(filterComponent, { filter: freshFilter() })
        page.periodWheel.open()
        tryCompare(page.periodWheel, "opened", true)
        page.periodWheel.wheel.currentIndex = 3
        mouseClick(findChild(page.periodWheel.contentItem, "pickerOk"))
        compare(page.dates.currentIndex, 3)
        verify(page.viewModel.dateRange.indexOf("/") > 0)
        verify(findChild(page, "periodRowClear").visible)
        // Cancel changes nothing.
        page.dynamicsWheel.open()
        tryCompare(page.dynamicsWheel, "opened", true)
        page.dynamicsWheel.wheel.currentIndex = 5
        mouseClick(findChild(page.dynamicsWheel.contentItem, "pickerCancel"))
        compare(page.dynamics.currentIndex, 2)
    }

    function test_applyHandsTheFilterOverAndCloses() {
        let handed = null
        const shared = freshFilter()
        const page = create(filterComponent, { filter: shared, callBack: f => handed = f })
        page.dynamics.currentIndex = 4
        hidden.target = page.viewModel
        hidden.clear()
        mouseClick(findChild(page, "applyButton"))
        verify(handed !== null)
        verify(handed === shared)
        compare(hidden.count, 1)
    }

    // The ring: one slice per kind of call in the legend's colours, and one
    // neutral full ring when there were no calls.
    function test_ringShowsTheCounts() {
        const card = create(ringComponent, { incoming: 46, outgoing: 31, missed: 7 })
        const ring = card.ring
        compare(ring.count, 4)
        compare(ring.at(0).value, 46)
        compare(ring.at(1).value, 31)
        compare(ring.at(2).value, 7)
        compare(ring.at(3).value, 0)
        verify(Qt.colorEqual(ring.at(0).color, "#2E7D32"))
        verify(Qt.colorEqual(ring.at(1).color, "#1E88E5"))
        verify(Qt.colorEqual(ring.at(2).color, "#C62828"))
        compare(findChild(card, "callsTotal").text, "84")
        compare(findChild(card, "legendCount2").text, "7")
        card.incoming = 0
        card.outgoing = 0
        card.missed = 0
        compare(ring.at(3).value, 1)
        compare(ring.at(0).value + ring.at(1).value + ring.at(2).value, 0)
        compare(ring.at(3).percentage, 1)
        compare(findChild(card, "callsTotal").text, "0")
    }

    function day(offset) {
        return new Date(2026, 10, 2 + offset, 0, 0, 0)
    }

    // The plot: three lines over the page's time axis; dots only for fewer
    // than three steps; the value axis from 0 to the largest count (at
    // least 2), a tick per call up to 10.
    function test_plotDrawsTheSteps() {
        const card = create(plotComponent)
        card.setAxis("ddd", day(0), day(6), 7)
        compare(card.timeAxis.format, "ddd")
        compare(card.timeAxis.min.getTime(), day(0).getTime())
        compare(card.timeAxis.max.getTime(), day(6).getTime())
        compare(card.timeAxis.tickCount, 7)

        card.setPlot([[day(0), 1, 2, 0], [day(1), 3, 0, 1], [day(2), 0, 5, 2]])
        compare(card.lines.length, 3)
        for (const line of card.lines)
            compare(line.count, 3)
        compare(card.lines[0].at(1).x, day(1).getTime())
        compare(card.lines[0].at(1).y, 3)
        compare(card.lines[1].at(2).y, 5)
        compare(card.lines[2].at(2).y, 2)
        verify(Qt.colorEqual(card.lines[2].color, "#C62828"))
        verify(!card.lines[0].pointsVisible)
        compare(card.valueAxis.min, 0)
        compare(card.valueAxis.max, 5)
        compare(card.valueAxis.tickCount, 6)

        // Two steps: dots, and an axis of at least 2.
        card.setPlot([[day(0), 1, 0, 0], [day(1), 0, 1, 0]])
        compare(card.lines[0].count, 2)
        verify(card.lines[0].pointsVisible)
        compare(card.valueAxis.max, 2)
        compare(card.valueAxis.tickCount, 3)

        card.setPlot([[day(0), 37, 0, 0], [day(1), 2, 0, 0], [day(2), 9, 12, 0]])
        compare(card.valueAxis.max, 37)
        compare(card.valueAxis.tickCount, 6)

        // A month's days above their month: the break survives the chart's
        // rich-text labels.
        card.setAxis("dd'\n'MMM", day(0), day(29), 5)
        compare(card.timeAxis.format, "dd'<br>'MMM")
        compare(card.timeAxis.tickCount, 5)

        // Nothing to plot empties the lines.
        card.setPlot(undefined)
        for (const line of card.lines)
            compare(line.count, 0)
    }
}
