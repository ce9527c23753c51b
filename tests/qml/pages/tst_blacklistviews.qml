import QtQuick
import QtQuick.Controls
import QtTest
import Zel.Test 1.0
import "qrc:/qml/views"

// The blacklist page and one number's blacklist over their real view models,
// with the actions answered by the fixture as the web actions would.
PageTestCase {
    id: testCase
    name: "BlacklistViews"
    width: 400
    height: 700
    visible: true
    when: windowShown

    Component { id: blacklistComponent; BlacklistView { anchors.fill: parent } }
    Component { id: numberComponent; NumberBlacklistView { anchors.fill: parent } }
    Component { id: fixtureComponent; BlacklistFixture {} }

    SignalSpy { id: hidden; signalName: "hideMe" }
    property var pushedPages: []
    Connections {
        id: pushes
        ignoreUnknownSignals: true
        function onPushPageToStack(qmlUrl, properties) {
            testCase.pushedPages.push({ url: qmlUrl, properties: properties })
        }
    }
    SignalSpy { id: alerts; signalName: "attention" }

    readonly property var companyNumbers: [
        { number: "74951230101", ctype: "DID", status: "active" },
        { number: "88001230102", ctype: "Free", status: "active" },
        { number: "74951230104", ctype: "DID", status: "active" },
        { number: "74951230105", ctype: "DID", status: "adding" }
    ]

    function spyOn(viewModel) {
        for (const spy of [hidden, alerts]) {
            spy.target = viewModel
            spy.clear()
        }
        pushes.target = viewModel
        pushedPages = []
    }

    // A blacklist page whose view model's actions go to the fixture.
    function createList(number) {
        const fixture = createTemporaryObject(fixtureComponent, testCase)
        const page = createTemporaryObject(blacklistComponent, testCase, number ? { number: number } : {})
        verify(page)
        fixture.takeActions(page.viewModel)
        spyOn(page.viewModel)
        fixture.loadNumbers(page.viewModel)
        return { page: page, fixture: fixture }
    }

    function createNumberPage() {
        const fixture = createTemporaryObject(fixtureComponent, testCase)
        const page = createTemporaryObject(numberComponent, testCase)
        verify(page)
        fixture.takeActions(page.viewModel)
        spyOn(page.viewModel)
        page.number = "74951230101"
        compare(fixture.count("read"), 1)
        return { page: page, fixture: fixture }
    }

    function rowOf(page, listName, index) {
        const view = findChild(findChild(page, listName), "numberList")
        tryVerify(() => view.itemAtIndex(index) !== null)
        return view.itemAtIndex(index)
    }

    // Presses the alert's button with this caption, as the window would.
    function press(caption) {
        verify(alerts.count > 0)
        const actions = alerts.signalArguments[alerts.count - 1][3]
        for (let i = 0; i < actions.length; ++i) {
            if (actions[i].text === caption) {
                if (actions[i].action)
                    actions[i].action()
                return
            }
        }
        fail("no button " + caption)
    }

    function test_emptyListsWhileLoadingAndAfter() {
        const made = createList("")
        const landline = findChild(made.page, "landlineList")
        verify(findChild(landline, "emptyState").visible)
        verify(landline.loading)
        made.fixture.answerNumbers([])
        verify(!landline.loading)
        compare(landline.count, 0)
        compare(findChild(made.page, "numberTabs").count, 2)
        verify(!made.page.footer.visible)
        verify(!findChild(made.page, "allNumbersBanner").visible)
    }

    function test_numbersByKindOpenTheirBlacklists() {
        const made = createList("")
        made.fixture.answerNumbers(companyNumbers)
        compare(findChild(made.page, "landlineList").count, 2)
        mouseClick(rowOf(made.page, "landlineList", 1))
        compare(pushedPages.length, 1)
        compare(pushedPages[0].url, "qrc:/qml/views/NumberBlacklistView.qml")
        compare(pushedPages[0].properties.number, "74951230104")

        mouseClick(findChild(made.page, "tollFreeTab"))
        compare(made.page.currentTab, 1)
        compare(findChild(made.page, "tollFreeList").count, 1)
        // Choosing is for adding a caller only.
        verify(!findChild(rowOf(made.page, "tollFreeList", 0), "selectedBox").visible)
        verify(!made.page.footer.visible)
    }

    function test_addingACallerToTheChosenNumbers() {
        const made = createList("+79035554433")
        made.fixture.answerNumbers(companyNumbers)
        const banner = findChild(made.page, "allNumbersBanner")
        verify(banner.visible)
        const done = findChild(made.page, "doneButton")
        tryVerify(() => made.page.footer.visible)

        const first = rowOf(made.page, "landlineList", 0)
        verify(findChild(first, "selectedBox").checked)
        mouseClick(first)
        verify(!findChild(first, "selectedBox").checked)
        // Not every number any more: the banner goes.
        verify(!banner.visible)

        clickWhenPlaced(done)
        const change = made.fixture.lastChange()
        compare(change.kind, "add")
        compare(change.mask, "+79035554433")
        compare(change.numbers, ["88001230102", "74951230104"])
        verify(!done.enabled)
        made.fixture.answerChange(true)
        compare(hidden.count, 1)
    }

    function test_aFailedAddOffersToTryAgain() {
        const made = createList("101")
        made.fixture.answerNumbers(companyNumbers)
        clickWhenPlaced(findChild(made.page, "doneButton"))
        made.fixture.answerChange(false, -32000, "Number not found")
        compare(alerts.count, 1)
        compare(alerts.signalArguments[0][0], "Network error")
        compare(hidden.count, 0)
        press("Retry")
        compare(made.fixture.count("add"), 2)
        made.fixture.answerChange(true)
        compare(hidden.count, 1)
    }

    function test_oneNumbersBlacklistUnlockedByItsButton() {
        const made = createNumberPage()
        const list = findChild(made.page, "maskList")
        const empty = findChild(made.page, "emptyState")
        verify(empty.visible)
        verify(made.page.viewModel.busy)
        made.fixture.answerMasks(["+74950000001", "8800*"])
        compare(list.count, 2)
        verify(!empty.visible)
        tryVerify(() => list.itemAtIndex(0) !== null)
        const row = list.itemAtIndex(0)
        compare(findChild(row, "maskLabel").text, context.formatter.number.format("+74950000001"))

        mouseClick(findChild(row, "unlockButton"))
        compare(made.fixture.lastChange().masks, ["+74950000001"])
        compare(made.fixture.lastChange().number, "74951230101")
        verify(findChild(row, "deletingIndicator").visible)
        verify(!row.swipe.enabled)

        made.fixture.answerChange(false, 1, "Unsuccessful response")
        verify(!findChild(row, "deletingIndicator").visible)
        compare(alerts.count, 1)
        press("Retry")
        compare(made.fixture.count("remove"), 2)
        made.fixture.answerChange(true)
        compare(list.count, 1)
    }

    function test_chosenMasksUnlockedAfterConfirmation() {
        const made = createNumberPage()
        made.fixture.answerMasks(["101", "102", "103"])
        const list = findChild(made.page, "maskList")
        const unlock = findChild(made.page, "unlockSelectedButton")
        mouseClick(findChild(made.page, "editButton"))
        verify(made.page.footer.visible)
        verify(!unlock.enabled)
        tryVerify(() => list.itemAtIndex(2) !== null)
        mouseClick(list.itemAtIndex(0))
        mouseClick(list.itemAtIndex(2))
        verify(unlock.enabled)

        clickWhenPlaced(unlock)
        compare(alerts.signalArguments[0][0], "Are you sure?")
        press("Later")
        compare(made.fixture.count("remove"), 0)
        mouseClick(unlock)
        press("Yes, unlock")
        compare(made.fixture.lastChange().masks, ["101", "103"])
        made.fixture.answerChange(true)
        compare(list.count, 1)
    }

    function test_aFailedLoadIsRetried() {
        const made = createNumberPage()
        made.fixture.failMasks(0, "")
        compare(alerts.count, 1)
        compare(alerts.signalArguments[0][1], "An unexpected network error occurred, should we try again?")
        press("Retry")
        compare(made.fixture.count("read"), 2)
        made.fixture.answerMasks([])
        verify(findChild(made.page, "emptyState").visible)
        mouseClick(findChild(made.page, "backButton"))
        compare(hidden.count, 1)
    }
}
