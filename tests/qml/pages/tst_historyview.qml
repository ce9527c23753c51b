import QtQuick
import QtQuick.Controls
import QtTest
import Zel.Test 1.0
import Zel.ViewModel 3.0
import "qrc:/qml/views"

// The calls tab and a party's calls over their real view models and the
// facade's real history, filled through the history manager.
TestCase {
    id: testCase
    name: "HistoryView"
    width: 400
    height: 700
    visible: true
    when: windowShown

    HistoryFixture { id: fixture }
    Component { id: historyComponent; HistoryView { anchors.fill: parent } }
    Component { id: contactCallsComponent; ContactCallsHistoryView { anchors.fill: parent } }

    MainViewModel { id: mainWindow }
    property var pushedPages: []
    Connections {
        target: mainWindow
        function onPushPageToMainStack(qmlUrl, properties) {
            testCase.pushedPages.push({ url: qmlUrl, properties: properties })
        }
    }
    SignalSpy { id: badge; signalName: "sendMissedUnreadCallsCountChanged" }
    SignalSpy { id: hidden; signalName: "hideMe" }

    function createHistory() {
        const view = createTemporaryObject(historyComponent, testCase)
        verify(view)
        badge.target = view.viewModel
        badge.clear()
        tryVerify(() => !view.viewModel.busy)
        return view
    }

    function listOf(view, name) {
        return findChild(findChild(view, name), "callList")
    }

    function initTestCase() {
        fixture.useAccount("zel")
    }

    function init() {
        fixture.clear()
    }

    function test_emptyHistory() {
        const view = createHistory()
        const all = findChild(view, "allCalls")
        compare(listOf(view, "allCalls").count, 0)
        verify(findChild(all, "emptyState").visible)
        // No line registered in this test: support cannot be called yet.
        const support = findChild(all, "callSupportButton")
        verify(support)
        verify(!support.enabled)

        mouseClick(findChild(view, "missedTab"))
        compare(view.currentTab, 1)
        verify(findChild(findChild(view, "missedCalls"), "emptyState").visible)
    }

    function test_filledHistoryGroupsAndCountsMissedCalls() {
        fixture.addCall("+74951110000", 1, 300, true, 95)
        fixture.addCall("+74952220000", 2, 120, true, 3700)
        fixture.addCall("+74953330000", 0, 60)
        fixture.addCall("+74953330000", 0, 30)
        const view = createHistory()
        const all = listOf(view, "allCalls")
        tryCompare(all, "count", 3)
        tryCompare(listOf(view, "missedCalls"), "count", 1)
        tryVerify(() => badge.count > 0 && badge.signalArguments[badge.count - 1][0] === 2)

        // Newest first: the two missed calls of one party, one row.
        tryVerify(() => all.itemAtIndex(0) !== null)
        const top = all.itemAtIndex(0)
        verify(findChild(top, "detailLabel").text.indexOf("2 calls") > 0)
        compare(findChild(top, "numberLabel").text, "+7 (495) 333-00-00")
        compare(findChild(top, "kindIcon").name, "call_missed")
        verify(!findChild(top, "callBackButton").enabled)

        // A new missed call shows at once and counts.
        fixture.addCall("+74954440000", 0, 0)
        tryCompare(all, "count", 4)
        tryVerify(() => badge.signalArguments[badge.count - 1][0] === 3)
    }

    function test_aRowOpensThePartysCalls() {
        fixture.addCall("+74953330000", 0, 90)
        fixture.addCall("+74951110000", 1, 60, true, 42)
        fixture.addCall("74953330000", 2, 30, true, 65)
        const view = createHistory()
        // The page asks the main window, through the router, for the next page.
        pushedPages = []
        const all = listOf(view, "allCalls")
        tryCompare(all, "count", 3)
        tryVerify(() => all.itemAtIndex(0) !== null)
        mouseClick(all.itemAtIndex(0))
        tryVerify(() => pushedPages.length === 1)
        compare(pushedPages[0].url, "qrc:/qml/views/ContactCallsHistoryView.qml")
        const properties = pushedPages[0].properties
        compare(properties.number, "74953330000")

        // Both writings of the number are the party's calls.
        const page = createTemporaryObject(contactCallsComponent, testCase, properties)
        verify(page)
        const calls = findChild(page, "contactCallList")
        tryCompare(calls, "count", 2)
        verify(!findChild(page, "emptyState").visible)
        hidden.target = page.viewModel
        mouseClick(findChild(page, "backButton"))
        compare(hidden.count, 1)
    }

    function test_aRowIsDeletedFromItsMenu() {
        fixture.addCall("+74951110000", 1, 60, true, 42)
        fixture.addCall("+74953330000", 0, 40)
        fixture.addCall("+74953330000", 0, 30)
        const view = createHistory()
        const all = listOf(view, "allCalls")
        tryCompare(all, "count", 2)
        tryVerify(() => all.itemAtIndex(0) !== null)
        tryVerify(() => badge.count > 0 && badge.signalArguments[badge.count - 1][0] === 2)
        mouseClick(findChild(all.itemAtIndex(0), "rowMenuButton"))
        tryVerify(() => view.rowMenu.opened)
        const deleteItem = findChild(view.rowMenu.contentItem, "deleteCallsItem")
        verify(deleteItem)
        mouseClick(deleteItem)
        // Both missed calls of the row go, and with them the badge's count.
        tryCompare(all, "count", 1)
        compare(findChild(all.itemAtIndex(0), "numberLabel").text, "+7 (495) 111-00-00")
        tryVerify(() => badge.signalArguments[badge.count - 1][0] === 0)
    }

    function test_noCallsWithAParty() {
        const page = createTemporaryObject(contactCallsComponent, testCase, { number: "101" })
        verify(page)
        verify(findChild(page, "emptyState").visible)
    }
}
