import QtQuick
import QtQuick.Controls
import QtTest
import Zel.ViewModel 3.0
import "qrc:/qml/views"

// The reports page and its filter over their real view models with nobody
// signed in: the waiting state, the header's buttons, the table's taps, and
// the filter's pickers, reset and apply.
TestCase {
    id: testCase
    name: "ReportViews"
    width: 400
    height: 700
    visible: true
    when: windowShown

    Component { id: reportsComponent; AnalyticsView { anchors.fill: parent } }
    Component { id: filterComponent; AnalyticsFilterView { anchors.fill: parent } }
    Component { id: sourceComponent; AnalyticsViewModel {} }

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
        waitForRendering(page)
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
}
