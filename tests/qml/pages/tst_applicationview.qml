import QtQuick
import QtQuick.Controls
import QtTest
import Zel.Test 1.0
import Zel.ViewModel 3.0
import "qrc:/qml/views"
import "qrc:/qml/components"

// The application window's page and its alerts, raised by other screens
// through the router as in the program.
PageTestCase {
    id: testCase
    name: "ApplicationView"
    width: 400
    height: 700
    visible: true
    when: windowShown

    Component { id: applicationComponent; ApplicationView { anchors.fill: parent } }
    Component { id: simpleComponent; SimpleViewModel {} }
    Component { id: notImplementedComponent; NotImplementedViewModel {} }
    Component { id: actionComponent; AttentionAction {} }
    Component { id: hostComponent; Item { width: 300; height: 300 } }
    Component { id: mainViewComponent; MainView { anchors.fill: parent } }

    FakeCalls { id: fake }

    property var calls: []
    property QtObject keptAction: null

    function action(text) {
        return createTemporaryObject(actionComponent, testCase, { text: text, action: () => calls.push(text) })
    }

    function createApplication() {
        calls = []
        const view = createTemporaryObject(applicationComponent, testCase)
        verify(view)
        return view
    }

    function button(alert, index) {
        const found = findChild(alert.contentItem, "alertButton" + index)
        verify(found, "button " + index)
        return found
    }

    function test_startsOnTheSplashPage() {
        const view = createApplication()
        compare(view.viewModel.state, ApplicationViewModel.StateSplash)
        compare(view.viewModel.mainTabIdx, -1)
        tryCompare(view.pageStack, "depth", 1)
        compare(view.pageStack.currentItem.objectName, "splashPage")
    }

    // The onboarding tour: opened on request, leafed through, gone once
    // closed (the close marks it as seen).
    function test_onboardingTourOpensAndCloses() {
        const view = createApplication()
        view.viewModel.startOnboarding()
        const tour = findChild(view, "onboardingView")
        verify(tour)
        tryCompare(tour, "opened", true)
        const next = findChild(tour.contentItem, "onboardingNext")
        verify(next)
        compare(tour.slides.currentIndex, 0)
        mouseClick(next)
        tryCompare(tour.slides, "currentIndex", 1)
        mouseClick(findChild(tour.contentItem, "onboardingSkip"))
        tryVerify(() => !findChild(view, "onboardingView"))
    }

    function test_fullAlertRunsTheChosenActionAndCloses() {
        const view = createApplication()
        const screen = createTemporaryObject(notImplementedComponent, testCase)
        keptAction = action("first")
        screen.attention("Title", "Text", "", [keptAction, action("second")])
        compare(view.openAlerts.length, 1)
        const alert = view.openAlerts[0]
        compare(alert.objectName, "attentionView")
        tryCompare(alert, "opened", true)
        compare(alert.width, view.pageStack.width)
        verify(button(alert, 0).highlighted)
        verify(!button(alert, 1).highlighted)
        mouseClick(button(alert, 1))
        compare(calls, ["second"])
        tryCompare(view, "openAlerts", [])
        // The actions go with their alert, the one not chosen too.
        tryCompare(testCase, "keptAction", null)
    }

    function test_centredAlertWaitsForAButton() {
        const view = createApplication()
        const screen = createTemporaryObject(simpleComponent, testCase)
        screen.attention2("Title", "Text", "", [action("ok")], null)
        const alert = view.openAlerts[0]
        compare(alert.objectName, "attention2View")
        tryCompare(alert, "opened", true)
        verify(!alert.executeActionOnClose)
        mouseClick(testCase, 5, 5)
        verify(alert.opened)
        // Without a parent the action runs while the alert closes.
        mouseClick(button(alert, 0))
        compare(calls, ["ok"])
        tryCompare(view, "openAlerts", [])
    }

    function test_alertInAParentRunsItsActionAfterClosing() {
        const view = createApplication()
        const host = createTemporaryObject(hostComponent, testCase)
        const screen = createTemporaryObject(simpleComponent, testCase)
        let alert = null
        let openWhenRun = null
        const later = createTemporaryObject(actionComponent, testCase, {
            text: "later",
            action: () => { openWhenRun = alert.opened; calls.push("later") }
        })
        screen.attention2("Title", "Text", "", [later], host)
        alert = view.openAlerts[0]
        verify(alert.executeActionOnClose)
        compare(alert.parent, host)
        tryCompare(alert, "opened", true)
        mouseClick(button(alert, 0))
        tryCompare(testCase, "calls", ["later"])
        compare(openWhenRun, false)
    }

    // A call that rings closes the alerts open over the window, running
    // none of their actions: the call screen's answer button must be free.
    function test_ringingCallClosesTheAlerts() {
        const view = createApplication()
        const screen = createTemporaryObject(simpleComponent, testCase)
        screen.attention2("Title", "Text", "", [action("ok")], null)
        const alert = view.openAlerts[0]
        tryCompare(alert, "opened", true)

        fake.ring("ringing-over-alert", "102")
        tryCompare(view, "openAlerts", [])
        compare(calls, [])
        fake.end("ringing-over-alert")
    }

    function test_lightAlertClosesOnAClickOutside() {
        const view = createApplication()
        const screen = createTemporaryObject(simpleComponent, testCase)
        screen.attention3("Title", "", "", [action("x")])
        const alert = view.openAlerts[0]
        compare(alert.objectName, "attention3View")
        tryCompare(alert, "opened", true)
        mouseClick(testCase, 5, 5)
        tryCompare(view, "openAlerts", [])
        compare(calls, [])
    }

    function test_geolocationAlertOpensOnce() {
        const view = createApplication()
        view.viewModel.showGeoLocationDisabled()
        view.viewModel.showGeoLocationDisabled()
        compare(view.openAlerts.length, 1)
        compare(view.openAlerts[0].title, "Your geolocation access is disabled")
        tryCompare(view.openAlerts[0], "opened", true)
        mouseClick(button(view.openAlerts[0], 0))
        tryCompare(view, "openAlerts", [])
        view.viewModel.showGeoLocationDisabled()
        compare(view.openAlerts.length, 1)
    }

    // The interactor's geolocation error, as the main window hears it: one
    // notice, the application window's, and none of the main page's own.
    function test_geolocationErrorOfTheMainWindowOpensOneNotice() {
        const view = createApplication()
        const main = createTemporaryObject(mainViewComponent, testCase)
        verify(main)
        main.viewModel.showGeoLocationAccess()
        compare(view.openAlerts.length, 1)
        compare(view.openAlerts[0].title, "Your geolocation access is disabled")
        compare(main.openPopUps.length, 0)
        tryCompare(view.openAlerts[0], "opened", true)
        mouseClick(button(view.openAlerts[0], 0))
        tryCompare(view, "openAlerts", [])
    }

    function test_loginErrorOffersTheLoginDetails() {
        const view = createApplication()
        view.viewModel.loginPasswordError("Error", "You entered wrong login or password. Try again")
        const alert = view.openAlerts[0]
        compare(alert.actions.length, 2)
        compare(alert.actions[1].text, "Login details")
    }

    function test_alertsStayOpenAcrossEachOther() {
        const view = createApplication()
        const screen = createTemporaryObject(notImplementedComponent, testCase)
        screen.attention("One", "", "", [action("a")])
        view.viewModel.attention3("Two", "", "", [action("b")])
        compare(view.openAlerts.length, 2)
        tryCompare(view.openAlerts[1], "opened", true)
        mouseClick(button(view.openAlerts[1], 0))
        tryVerify(() => view.openAlerts.length === 1)
        compare(view.openAlerts[0].title, "One")
    }
}
