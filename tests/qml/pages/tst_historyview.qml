import QtQuick
import QtQuick.Controls
import QtTest
import Zel.Test 1.0
import Zel.ViewModel 3.0
import "qrc:/qml/views"

// The calls tab and a party's calls over their real view models and the
// facade's real history, filled through the history manager.
PageTestCase {
    id: testCase
    name: "HistoryView"
    width: 400
    height: 700
    visible: true
    when: windowShown

    HistoryFixture { id: fixture }
    ColleagueFixture { id: colleagues }
    Component { id: historyComponent; HistoryView { anchors.fill: parent } }
    Component { id: contactCallsComponent; ContactCallsHistoryView { anchors.fill: parent } }
    Component { id: contactCardComponent; ContactProfileView { anchors.fill: parent } }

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

    // A row of either list opens its party's contact card; a number no
    // contact has shows on the card with its calls, which the card opens.
    function test_aRowOpensThePartysCard_data() {
        return [
            { tag: "all calls", list: "allCalls", tab: "allTab" },
            { tag: "missed calls", list: "missedCalls", tab: "missedTab" }
        ]
    }

    function test_aRowOpensThePartysCard(data) {
        fixture.addCall("+74953330000", 0, 90)
        fixture.addCall("+74951110000", 1, 60, true, 42)
        fixture.addCall("74953330000", 0, 30)
        const view = createHistory()
        pushedPages = []
        mouseClick(findChild(view, data.tab))
        const list = listOf(view, data.list)
        tryVerify(() => list.count > 0 && list.itemAtIndex(0) !== null)
        mouseClick(list.itemAtIndex(0))
        // The page asks the main window, through the router, for the card.
        tryVerify(() => pushedPages.length === 1)
        compare(pushedPages[0].url, "qrc:/qml/views/ContactProfileView.qml")
        const properties = pushedPages[0].properties
        compare(properties.contactIdent, "74953330000")
        compare(properties.fromScreen, "history_view")

        const card = createTemporaryObject(contactCardComponent, testCase, properties)
        verify(card)
        tryVerify(() => card.numberOnly)
        verify(!findChild(card, "contactNotFound").visible)
        compare(findChild(card, "contactName").text, "+7 (495) 333-00-00")
        const callsButton = findChild(card, "callsHistoryButton")
        tryVerify(() => callsButton.enabled)
        verify(Frames.drawn(card))
        mouseClick(callsButton)
        tryVerify(() => pushedPages.length === 2)
        compare(pushedPages[1].url, "qrc:/qml/views/ContactCallsHistoryView.qml")
        verify(pushedPages[1].properties.callsModel)

        // Both writings of the number are the party's calls.
        const page = createTemporaryObject(contactCallsComponent, testCase, pushedPages[1].properties)
        verify(page)
        const calls = findChild(page, "contactCallList")
        tryCompare(calls, "count", 2)
        verify(!findChild(page, "emptyState").visible)
        compare(findChild(page, "titleLabel").text, "+7 (495) 333-00-00")
        hidden.target = page.viewModel
        hidden.clear()
        mouseClick(findChild(page, "backButton"))
        compare(hidden.count, 1)
    }

    // A colleague's card names them and lists the calls with every number
    // they have.
    function test_aColleaguesCardOpensTheirCalls() {
        fixture.addCall("201", 2, 50, true, 70)
        fixture.addCall("+74951110000", 1, 40, true, 42)
        fixture.addCall("+74950001111", 0, 30)
        colleagues.add("8589934601", "Ann", "Lane", "201", ["+74950001111"])
        pushedPages = []
        const card = createTemporaryObject(contactCardComponent, testCase,
                                           { contactIdent: "201", fromScreen: "history_view" })
        verify(card)
        tryCompare(findChild(card, "contactName"), "text", "Ann Lane")
        verify(!card.numberOnly)
        const callsButton = findChild(card, "callsHistoryButton")
        tryVerify(() => callsButton.enabled)
        verify(Frames.drawn(card))
        mouseClick(callsButton)
        tryVerify(() => pushedPages.length === 1)
        const page = createTemporaryObject(contactCallsComponent, testCase, pushedPages[0].properties)
        tryCompare(findChild(page, "contactCallList"), "count", 2)
        compare(findChild(page, "titleLabel").text, "Ann Lane")
        colleagues.remove("8589934601")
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
        // The list moves its remaining row into place at its next polish.
        waitForItemPolished(all)
        compare(findChild(all.itemAtIndex(0), "numberLabel").text, "+7 (495) 111-00-00")
        tryVerify(() => badge.signalArguments[badge.count - 1][0] === 0)
    }

    function test_noCallsWithAParty() {
        const page = createTemporaryObject(contactCallsComponent, testCase, { number: "101" })
        verify(page)
        verify(findChild(page, "emptyState").visible)
    }
}
