import QtQuick
import QtQuick.Controls
import QtTest
import Zel.Test 1.0
import Zel.ViewModel 3.0
import "qrc:/qml/views"

// The cloud calls tab over its real view model, with the calls the account
// keeps saved and no web API behind it: the page shows the saved calls, the
// failed refresh raises its alert.
PageTestCase {
    id: testCase
    name: "CloudHistoryView"
    width: 400
    height: 700
    visible: true
    when: windowShown

    HistoryFixture { id: fixture }
    Component { id: pageComponent; CloudHistoryView { anchors.fill: parent } }

    MainViewModel { id: mainWindow }
    property var pushedPages: []
    Connections {
        target: mainWindow
        function onPushPageToMainStack(qmlUrl, properties) {
            testCase.pushedPages.push({ url: qmlUrl, properties: properties })
        }
    }
    SignalSpy { id: badge; signalName: "sendMissedUnreadCallsCountChanged" }
    SignalSpy { id: alerts; signalName: "attention2" }

    // Newest first: a missed call on the own extension 501, an outgoing
    // call with a recording, a missed call of a colleague's number, an
    // older missed call on 501.
    readonly property var calls: [
        { id: "c4", callType: "incoming", cli: "74951110000", cld: "501", status: "not accepted",
          rid: "", duration: 0, minutesAgo: 10 },
        { id: "c3", callType: "outgoing", cli: "501", cld: "74952220000", status: "accepted",
          rid: "r-3", duration: 95, minutesAgo: 40 },
        { id: "c2", callType: "incoming", cli: "74953330000", cld: "502", status: "not accepted",
          rid: "", duration: 0, minutesAgo: 70 },
        { id: "c1", callType: "incoming", cli: "74954440000", cld: "501", status: "not accepted",
          rid: "", duration: 0, minutesAgo: 100 }
    ]

    // The page over the account's saved calls. Without a web API behind it
    // the page's refresh stays pending: the tests end it where they need to.
    function createPage(saved, lastSeen) {
        fixture.useCloudCalls("501", saved, lastSeen ? lastSeen : "")
        const view = createTemporaryObject(pageComponent, testCase)
        verify(view)
        badge.target = view.viewModel
        badge.clear()
        alerts.target = view.viewModel
        alerts.clear()
        return view
    }

    function listOf(view, name) {
        return findChild(findChild(view, name), "callList")
    }

    function init() {
        // A failed sign-in of an earlier page may have dropped the account.
        fixture.useAccount("itl")
        pushedPages = []
    }

    function test_emptyHistoryOffersSupport() {
        const view = createPage([])
        const all = findChild(view, "allCalls")
        compare(listOf(view, "allCalls").count, 0)
        // The first fetch runs: a spinner, no offer yet.
        verify(view.viewModel.waiting)
        verify(findChild(all, "busyIndicator").visible)
        view.viewModel.waiting = false
        const support = findChild(all, "callSupportButton")
        verify(support)
        verify(support.visible)
        // No line registered in this test: support cannot be called yet.
        verify(!support.enabled)

        mouseClick(findChild(view, "missedTab"))
        compare(view.currentTab, 1)
        const empty = findChild(findChild(view, "missedCalls"), "emptyState")
        verify(empty.item)
        compare(empty.item.title, "There’s nothing here yet.")
    }

    function test_savedCallsAndTheirMissedOnes() {
        const view = createPage(calls, "c1")
        const all = listOf(view, "allCalls")
        tryCompare(all, "count", 4)
        tryCompare(listOf(view, "missedCalls"), "count", 2)
        // The missed calls on the own number are marked in "All", not the
        // colleague's.
        tryVerify(() => view.missedIds["c4"] === true && view.missedIds["c1"] === true)
        verify(view.missedIds["c2"] !== true)
        // One missed call came after the last one seen.
        tryVerify(() => badge.count > 0 && badge.signalArguments[badge.count - 1][0] === 1)

        // Showing "Missed" marks them seen.
        badge.clear()
        mouseClick(findChild(view, "missedTab"))
        tryVerify(() => badge.count > 0 && badge.signalArguments[badge.count - 1][0] === 0)
    }

    function test_rowsOpenTheOtherPartysCard() {
        const view = createPage(calls)
        const all = listOf(view, "allCalls")
        tryCompare(all, "count", 4)
        verify(Frames.drawn(view))
        // An outgoing call's party is the called number, any other's the caller.
        mouseClick(all.itemAtIndex(1))
        mouseClick(all.itemAtIndex(0))
        tryCompare(testCase.pushedPages, "length", 2)
        compare(pushedPages[0].url, "qrc:/qml/views/ContactProfileView.qml")
        compare(pushedPages[0].properties.contactIdent, "74952220000")
        compare(pushedPages[0].properties.fromScreen, "history_view")
        compare(pushedPages[1].properties.contactIdent, "74951110000")
    }

    function test_searchFieldsShareTheirText() {
        const view = createPage(calls)
        tryCompare(listOf(view, "allCalls"), "count", 4)
        const allField = findChild(findChild(view, "allSearch"), "searchField")
        allField.forceActiveFocus()
        keyClick(Qt.Key_3)
        keyClick(Qt.Key_3)
        keyClick(Qt.Key_3)
        compare(findChild(view, "missedSearch").text, "333")
        // The list follows after the pause.
        tryCompare(listOf(view, "allCalls"), "count", 1, 3000)
        // The colleague's missed call is not the user's.
        compare(listOf(view, "missedCalls").count, 0)
        mouseClick(findChild(view, "missedTab"))
        // A list's count follows its model at once; the view itself (and
        // its empty state) catches up when it next lays itself out.
        const missedEmpty = findChild(findChild(view, "missedCalls"), "emptyState")
        tryVerify(() => missedEmpty.item !== null)
        compare(missedEmpty.item.title, "No results found.")

        allField.text = "999"
        tryCompare(listOf(view, "allCalls"), "count", 0, 3000)
        const allEmpty = findChild(findChild(view, "allCalls"), "emptyState")
        tryVerify(() => allEmpty.item !== null)
        compare(allEmpty.item.title, "No results found.")
    }

    function lastAlert() {
        return alerts.signalArguments[alerts.count - 1]
    }

    // The page's answers to the view model's failures (the refresh of this
    // page may fail on its own meanwhile: only the newest alert counts).
    function test_failuresRaiseTheirAlerts() {
        const view = createPage(calls)
        tryCompare(listOf(view, "allCalls"), "count", 4)
        view.viewModel.historyError()
        compare(lastAlert()[0], "Something went wrong")
        compare(lastAlert()[1], "Failed to get call history")
        const actions = lastAlert()[3]
        compare(actions.length, 2)
        compare(actions[0].text, "Retry")
        compare(actions[1].text, "Cancel")
        // Retry fetches again.
        view.viewModel.waiting = false
        actions[0].action()
        verify(view.viewModel.waiting)

        // A failed save offers to save again (no media stack in this test:
        // the player stays without a file).
        view.viewModel.saveError()
        compare(lastAlert()[1], "Failed to save record")
        compare(lastAlert()[3][0].text, "Retry")

        // A failed recording closes the player first.
        view.player.open()
        view.viewModel.recordError()
        verify(!view.player.visible)
        compare(view.player.source.toString(), "")
        compare(lastAlert()[1], "Failed to get record")

        // No connection: the page stays quiet.
        const before = alerts.count
        view.viewModel.connectionError()
        view.viewModel.statusError()
        compare(alerts.count, before)
    }

    function test_playOpensThePlayerOnTheRow() {
        const view = createPage(calls)
        const all = listOf(view, "allCalls")
        tryCompare(all, "count", 4)
        verify(Frames.drawn(view))
        const row = all.itemAtIndex(1)
        const play = findChild(row, "playRecordButton")
        verify(play.visible)
        // Rows without a recording have no play button.
        verify(!findChild(all.itemAtIndex(0), "playRecordButton").visible)
        // The service answered (the page is told as the view model tells it).
        view.viewModel.serviceStatusRecieved(1, false)
        compare(all.currentIndex, 1)
        verify(view.player.visible)
        compare(view.player.recordId, "r-3")
        compare(view.player.party, row.shownParty)
        // The player's "next" moves on to the following row.
        view.viewModel.serviceStatusRecieved(-2, false)
        compare(all.currentIndex, 2)
        clickWhenPlaced(findChild(view.player, "playerCloseButton"))
        verify(!view.player.visible)
    }

    function cleanupTestCase() {
        fixture.useCloudCalls("", [])
        fixture.useAccount("zel")
    }
}
