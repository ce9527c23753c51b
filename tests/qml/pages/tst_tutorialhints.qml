import QtQuick
import QtQuick.Controls
import QtTest
import Zel.Model 3.0
import Zel.Test 1.0
import Zel.ViewModel 3.0
import Zel.ViewModel.Utility 3.0
import "qrc:/qml/views"
import "qrc:/qml/components"

// The tutorial hints on the pages they point at, each page over its real
// view model: a hint may show while its target is on screen and the page's
// condition holds, and not otherwise; an overlay over the target (the number
// pad, an alert, a pop-up, the call screen) keeps it waiting. The main view
// guards a shown hint: the click beside it closes it and reaches nothing
// else, and the hint closes when the application stops being active.
PageTestCase {
    id: testCase
    name: "TutorialHints"
    width: 400
    height: 700
    visible: true
    when: windowShown

    // What an administrator of a company billed "zel" is granted: every
    // entry of the profile.
    GrantFixture { id: grants }
    TutorialFixture { id: tutorial }
    HistoryFixture { id: history }
    FakeCalls { id: fake }

    readonly property var hintNames: [
        "swipeListDelegate", "addContactHint", "notificationIcon", "swipeToCollapseHeder",
        "profileSectionDelegate", "profileSectionReportsHint", "profileSectionCallRecordingsHint",
        "profileSectionBlanceHint", "profileSectionNumbersHint", "profileSectionPackageHint",
        "profileSectionProfileHint", "pullToRefresh", "monthlyFeeHint", "conferenceDragHint"
    ]

    // A profile lower than its content, so that most of it is out of view.
    Component { id: profileComponent; ProfileExtView { width: 400; height: 320 } }
    Component { id: contactsComponent; ContactsView { anchors.fill: parent } }
    Component { id: historyComponent; HistoryView { anchors.fill: parent } }
    Component { id: servicesComponent; ServicesView { anchors.fill: parent } }
    Component { id: mainViewComponent; MainView { anchors.fill: parent } }
    Component { id: linesComponent; VoiceLinesModels {} }
    Component { id: callScreenComponent; CurrentCallsView { anchors.fill: parent; z: 1 } }
    Component { id: alertComponent; AttentionView {} }
    Component { id: actionComponent; AttentionAction {} }
    Component {
        id: popUpComponent
        Popup {
            objectName: "offerPopUp"
            modal: true
            width: 200
            height: 200
        }
    }

    // A control with a hint, over the main view.
    Component {
        id: hintedComponent

        Item {
            readonly property alias bubble: bubble
            anchors.fill: parent
            z: 1
            Button {
                id: hinted
                x: 20
                y: 120
                text: "Hinted"
            }
            TutorialHintBubble {
                id: bubble
                hintName: "pullToRefresh"
                target: hinted
                text: "A hint"
            }
        }
    }

    // What the user means to click beside the hint.
    Component {
        id: beneathComponent

        Button {
            property int clicks: 0
            x: 20
            y: 500
            z: 1
            width: 200
            text: "Beneath"
            onClicked: ++clicks
        }
    }

    // Again before each test: a main view puts its own in place.
    function init() {
        RoleSeparation.informator = grants.informator("admin", "zel")
    }

    function cleanup() {
        tutorial.finish()
        tryCompare(TutorialHintManager, "tutorialOnShow", false)
    }

    // Every hint seen but the one of this name.
    function onlyHint(name) {
        const record = {}
        hintNames.forEach(each => record[each] = each !== name)
        return record
    }

    function flickableOf(item) {
        let flick = item.parent
        while (flick && !(flick instanceof Flickable))
            flick = flick.parent
        verify(flick)
        return flick
    }

    function scrollTo(item) {
        const flick = flickableOf(item)
        const top = item.mapToItem(flick.contentItem, 0, 0).y
        flick.contentY = Math.max(0, Math.min(top - (flick.height - item.height) / 2,
                                              flick.contentHeight - flick.height))
    }

    // Scrolls the page until the item is out of view.
    function scrollAway(item) {
        const flick = flickableOf(item)
        const top = item.mapToItem(flick.contentItem, 0, 0).y
        if (top >= flick.height)
            flick.contentY = 0
        else
            flick.contentY = flick.contentHeight - flick.height
        const shown = item.mapToItem(flick, 0, 0).y
        verify(shown + item.height <= 0 || shown >= flick.height, "still in view")
    }

    function create(component) {
        const page = createTemporaryObject(component, testCase)
        verify(page)
        verify(Frames.drawn(page))
        return page
    }

    function test_profileSectionHintsWaitForTheirEntries_data() {
        return [
            { tag: "reports", entry: "reportsEntry", name: "profileSectionReportsHint" },
            { tag: "call recordings", entry: "callRecordsEntry", name: "profileSectionCallRecordingsHint" },
            { tag: "numbers", entry: "numbersEntry", name: "profileSectionNumbersHint" },
            { tag: "package", entry: "servicesEntry", name: "profileSectionPackageHint" },
            // No picture, no position: the profile is still to fill in.
            { tag: "own profile", entry: "ownProfileEntry", name: "profileSectionProfileHint" }
        ]
    }

    function test_profileSectionHintsWaitForTheirEntries(data) {
        const page = create(profileComponent)
        const entry = findChild(page, data.entry)
        verify(entry)
        const hint = entry.tutorialHint.hint
        compare(hint.hintName, data.name)
        scrollAway(entry)
        tutorial.load(onlyHint(data.name))
        verify(!hint.availableForDisplay)
        verify(hint.canBeShown)
        verify(!TutorialHintManager.tutorialOnShow)

        scrollTo(entry)
        tryCompare(hint, "availableForDisplay", true)
        tryCompare(entry.tutorialHint, "opened", true)
        verify(TutorialHintManager.tutorialOnShow)
        compare(tutorial.record()[data.name], true)

        // Scrolled out of view, the hint closes.
        scrollAway(entry)
        verify(!hint.availableForDisplay)
        tryCompare(TutorialHintManager, "tutorialOnShow", false)
    }

    // The balance's hint asks for a top-up: none is needed here (no balance
    // is known); an entry without a hint of its own never shows one.
    function test_profileEntriesWithoutTheirCondition_data() {
        return [
            { tag: "balance", entry: "paymentsEntry", name: "profileSectionBlanceHint" },
            { tag: "default", entry: "settingsEntry", name: "profileSectionDelegate" }
        ]
    }

    function test_profileEntriesWithoutTheirCondition(data) {
        tutorial.load(onlyHint(data.name))
        const page = create(profileComponent)
        verify(!page.balanceHintShown)
        const entry = findChild(page, data.entry)
        scrollTo(entry)
        verify(Frames.drawn(page))
        verify(entry.visible)
        compare(entry.tutorialHint.hint.hintName, data.name)
        verify(entry.tutorialHint.hint.canBeShown)
        verify(!entry.tutorialHint.hint.availableForDisplay)
        verify(!TutorialHintManager.tutorialOnShow)
    }

    function test_bellHintWhileTheHeaderIsInView() {
        tutorial.load(onlyHint("notificationIcon"))
        const page = create(profileComponent)
        const bubble = findChild(page, "notificationIconHint")
        verify(bubble)
        tryCompare(bubble.hint, "availableForDisplay", true)
        tryCompare(bubble, "opened", true)
        scrollAway(findChild(page, "notificationsButton"))
        verify(!bubble.hint.availableForDisplay)
        tryCompare(TutorialHintManager, "tutorialOnShow", false)
    }

    // Nobody here is an administrator: no workplace to add, and no hint.
    function test_addWorkplaceHintIsTheAdministrators() {
        tutorial.load(onlyHint("addContactHint"))
        const page = create(contactsComponent)
        verify(!page.viewModel.isAdmin)
        verify(!findChild(page, "addWorkplaceButton").visible)
        verify(!findChild(page, "addContactHint").hint.availableForDisplay)
    }

    // The fee of no bundle yet: nothing to break down.
    function test_monthlyFeeHintWaitsForTheFee() {
        tutorial.load(onlyHint("monthlyFeeHint"))
        const page = create(servicesComponent)
        const entry = findChild(page, "feeEntry")
        compare(entry.tutorialHint.hint.hintName, "monthlyFeeHint")
        verify(!entry.enabled)
        verify(!entry.tutorialHint.hint.availableForDisplay)
    }

    // The first row's menu offers what a swipe of a row does on a phone.
    function test_firstRowMenuHint() {
        history.useAccount("zel")
        history.clear()
        tutorial.load(onlyHint("swipeListDelegate"))
        const view = create(historyComponent)
        const all = findChild(view, "allCalls")
        const bubble = findChild(all, "swipeListDelegateHint")
        verify(!bubble.hint.availableForDisplay)

        history.addCall("+74951110000", 1, 30, true, 40)
        history.addCall("+74952220000", 0, 10)
        const list = findChild(all, "callList")
        tryVerify(() => list.count === 2 && list.itemAtIndex(0) !== null)
        // The rows may be made again as the calls arrive: the first one then.
        tryVerify(() => list.itemAtIndex(0) !== null && bubble.target === list.itemAtIndex(0).menuButton)
        tryCompare(bubble.hint, "availableForDisplay", true)
        tryCompare(bubble, "opened", true)
        // The missed calls' list is not on screen.
        verify(!findChild(findChild(view, "missedCalls"), "swipeListDelegateHint").hint.availableForDisplay)
    }

    // The main view on the calls tab, whose first row has the hint about a
    // row's actions.
    function firstRowHint() {
        history.useAccount("zel")
        history.clear()
        history.addCall("+74951110000", 1, 30, true, 40)
        const view = create(mainViewComponent)
        // The main view puts the account's grants in place: these again.
        RoleSeparation.informator = grants.informator("admin", "zel")
        tryVerify(() => findChild(view, "allCalls") !== null)
        const bubble = findChild(findChild(view, "allCalls"), "swipeListDelegateHint")
        verify(bubble)
        tryVerify(() => bubble.target !== null)
        verify(Frames.drawn(view))
        return { view: view, bubble: bubble }
    }

    // The call screen as the window lays it over the pages.
    function callScreen() {
        const lines = createTemporaryObject(linesComponent, testCase)
        const screen = createTemporaryObject(callScreenComponent, testCase)
        screen.voiceLineModel = lines.allVoiceLinesModel
        return screen
    }

    // Lays the overlay over the main view's pages; returns how the user
    // takes it away again.
    function coverWith(overlay, view) {
        if (overlay === "number pad") {
            mouseClick(findChild(view, "openNumberPadButton"))
            const slot = findChild(view, "numberPadSlot")
            verify(slot.visible)
            verify(Frames.drawn(view))
            return () => {
                // The first click acts: no hint is in front of it.
                mouseClick(findChild(slot.item, "closePadButton"))
                verify(!slot.visible)
            }
        }
        if (overlay === "alert") {
            const ok = createTemporaryObject(actionComponent, testCase, { text: "OK" })
            const alert = createTemporaryObject(alertComponent, view, { title: "Alert", actions: [ok] })
            alert.open()
            tryCompare(alert, "opened", true)
            return () => {
                mouseClick(findChild(alert.contentItem, "alertButton0"))
                tryCompare(alert, "visible", false)
            }
        }
        if (overlay === "pop-up") {
            const popUp = view.openPopUp(popUpComponent)
            tryCompare(popUp, "opened", true)
            return () => {
                popUp.close()
                tryVerify(() => view.openPopUps.length === 0)
            }
        }
        const screen = callScreen()
        screen.show()
        return () => screen.hide()
    }

    function test_aHintWaitsWhileAnOverlayCoversItsTarget_data() {
        return [
            { tag: "number pad", overlay: "number pad" },
            { tag: "alert", overlay: "alert" },
            { tag: "pop-up", overlay: "pop-up" },
            { tag: "call screen", overlay: "call screen" }
        ]
    }

    function test_aHintWaitsWhileAnOverlayCoversItsTarget(data) {
        const shown = firstRowHint()
        const uncover = coverWith(data.overlay, shown.view)
        tutorial.load(onlyHint("swipeListDelegate"))
        verify(shown.bubble.hint.canBeShown)
        verify(shown.bubble.target.visible)
        verify(!shown.bubble.hint.availableForDisplay)
        // Its quiet time (none here) would have ended by the next frame.
        verify(Frames.drawn(shown.view))
        verify(!TutorialHintManager.tutorialOnShow)

        uncover()
        tryCompare(shown.bubble.hint, "availableForDisplay", true)
        tryCompare(shown.bubble, "opened", true)
        verify(TutorialHintManager.tutorialOnShow)
    }

    // The call screen rises the moment the hint starts opening (a call
    // rings): the hint closes like an open one, and the guard goes with it.
    function test_aHintStillOpeningClosesWhenTheCallScreenRises() {
        const shown = firstRowHint()
        const screen = callScreen()
        shown.bubble.visibleChanged.connect(() => {
            if (shown.bubble.visible && !screen.shown)
                screen.show()
        })
        tutorial.load(onlyHint("swipeListDelegate"))
        tryVerify(() => screen.shown)
        tryCompare(TutorialHintManager, "tutorialOnShow", false)
        tryCompare(shown.bubble, "visible", false)
        verify(!findChild(shown.view, "tutorialHintGuard").visible)
    }

    function showGuardedHint() {
        const view = create(mainViewComponent)
        const beneath = createTemporaryObject(beneathComponent, testCase)
        const hinted = createTemporaryObject(hintedComponent, testCase)
        tutorial.load(onlyHint("pullToRefresh"))
        tryCompare(hinted.bubble, "opened", true)
        verify(TutorialHintManager.tutorialOnShow)
        const guard = findChild(view, "tutorialHintGuard")
        verify(guard)
        verify(guard.visible)
        return { view: view, beneath: beneath, hinted: hinted, guard: guard }
    }

    function test_theClickBesideAShownHintClosesItAndReachesNothing() {
        const shown = showGuardedHint()
        mouseClick(shown.beneath)
        compare(shown.beneath.clicks, 0)
        tryCompare(TutorialHintManager, "tutorialOnShow", false)
        verify(!shown.hinted.bubble.visible)
        verify(!shown.guard.visible)
        mouseClick(shown.beneath)
        compare(shown.beneath.clicks, 1)
    }

    function test_theHintsOwnButtonStillCloses() {
        const shown = showGuardedHint()
        mouseClick(findChild(shown.hinted.bubble.contentItem, "tutorialHintDone"))
        tryCompare(TutorialHintManager, "tutorialOnShow", false)
        verify(!shown.guard.visible)
    }

    function test_aShownHintClosesWhenTheApplicationIsInactive() {
        const shown = showGuardedHint()
        tutorial.announceApplicationState(Qt.ApplicationInactive)
        tryCompare(TutorialHintManager, "tutorialOnShow", false)
        verify(!shown.hinted.bubble.visible)
        tutorial.announceApplicationState(Qt.ApplicationActive)
    }

    // A hint that goes while on show leaves the window free.
    function test_aHintGoneWhileShownLeavesNoGuard() {
        const shown = showGuardedHint()
        shown.hinted.destroy()
        tryCompare(TutorialHintManager, "tutorialOnShow", false)
        verify(!shown.guard.visible)
        mouseClick(shown.beneath)
        compare(shown.beneath.clicks, 1)
    }
}
