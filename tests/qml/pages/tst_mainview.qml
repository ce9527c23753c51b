import QtQuick
import QtQuick.Controls
import QtTest
import Zel.Test 1.0
import Zel.ViewModel 3.0
import "qrc:/qml/views"

// The main view's page stack and tabs through its real view model: requests
// that other screens send through the router, and the page's own handlers.
PageTestCase {
    id: testCase
    name: "MainView"
    width: 400
    height: 700
    visible: true
    when: windowShown

    readonly property url testPage: Qt.resolvedUrl("TestPage.qml")

    Component { id: mainViewComponent; MainView { anchors.fill: parent } }
    Component { id: screenComponent; SimpleViewModel {} }

    FakeCalls { id: fake }
    // Puts a demo account in place; never attached to a page.
    RegistrationBackEnd { id: registrations }
    Component { id: backEndComponent; RegistrationBackEnd {} }
    Component { id: pausesComponent; ManualPauses {} }
    HistoryFixture { id: fixture }

    SignalSpy { id: tabSelected; signalName: "callsHistoryTabSelected" }
    SignalSpy { id: returnToCallClicked; signalName: "showCurrentCallsView" }
    SignalSpy { id: attention2Raised; signalName: "attention2" }
    SignalSpy { id: notImplementedRaised; signalName: "notImplemented" }

    function createMainView() {
        const view = createTemporaryObject(mainViewComponent, testCase)
        verify(view)
        return view
    }

    // The removal pauses of the ended calls' lines that a pop-up keeper
    // follows, ended when the test says.
    function lineRemovals(keeper) {
        const removals = createTemporaryObject(pausesComponent, testCase)
        verify(removals.takeLinesWithin(keeper) > 0)
        return removals
    }

    // A call has ended: its line stays a moment, the pop-ups set aside stay
    // hidden with it, and come back once it has gone.
    function endedLineLeaves(removals, popup) {
        verify(removals.waiting() > 0)
        verify(!popup.visible)
        while (removals.runNext()) {}
        tryCompare(popup, "opened", true)
    }

    function settle(view) {
        tryVerify(() => !view.stack.busy)
    }

    function test_pushOnceWithAndWithoutReplacing() {
        const view = createMainView()
        const stack = view.stack
        compare(stack.depth, 1)

        // No name: a second push replaces the first.
        view.viewModel.pushPageToMainStackOnce(testPage, { label: "first" }, "")
        settle(view)
        view.viewModel.pushPageToMainStackOnce(testPage, { label: "second" }, "")
        settle(view)
        compare(stack.depth, 2)
        compare(stack.currentItem.label, "second")
        compare(stack.currentItem.objectName, "onceOnStackLabel")

        // A name: the page on top stays.
        view.viewModel.pushPageToMainStackOnce(testPage, { label: "payments" }, "PaymentsView")
        settle(view)
        view.viewModel.pushPageToMainStackOnce(testPage, { label: "payments again" }, "PaymentsView")
        settle(view)
        compare(stack.depth, 3)
        compare(stack.currentItem.label, "payments")

        // Another page on top hides the name from the check.
        view.viewModel.pushPageToMainStack(testPage, { label: "other" })
        settle(view)
        view.viewModel.pushPageToMainStackOnce(testPage, { label: "payments 2" }, "PaymentsView")
        settle(view)
        compare(stack.depth, 5)
    }

    function test_otherScreensNavigateThroughTheRouter() {
        const view = createMainView()
        const screen = createTemporaryObject(screenComponent, testCase)
        screen.pushPageToStack(testPage)
        settle(view)
        screen.pushPageToStack(testPage, { label: "two" })
        settle(view)
        compare(view.stack.depth, 3)
        compare(view.stack.currentItem.label, "two")
        verify(!view.viewModel.isTopLevel)

        screen.hideMe()
        settle(view)
        compare(view.stack.depth, 2)
        screen.popAllFromStack()
        settle(view)
        compare(view.stack.depth, 1)
        verify(view.viewModel.isTopLevel)

        // Nothing to pop on the root page.
        screen.popFromStack()
        settle(view)
        compare(view.stack.depth, 1)
    }

    function test_immediatePopAndPaymentsPopTwo() {
        const view = createMainView()
        for (let i = 0; i < 4; ++i)
            view.viewModel.pushPageToMainStack(testPage, { label: "page " + i })
        settle(view)
        compare(view.stack.depth, 5)
        view.viewModel.popFromStackImmediate()
        compare(view.stack.depth, 4)
        view.viewModel.paymentsToProfile()
        settle(view)
        compare(view.stack.depth, 2)
        compare(view.stack.currentItem.label, "page 0")
    }

    function test_contactsTabPopsToTheRoot() {
        const view = createMainView()
        for (let i = 0; i < 3; ++i)
            view.viewModel.pushPageToMainStack(testPage)
        settle(view)
        compare(view.stack.depth, 4)
        view.viewModel.showContactsTab()
        settle(view)
        compare(view.stack.depth, 1)
        compare(view.currentTab, 1)
        view.selectTab(2)
        view.viewModel.showContactsTab()
        compare(view.currentTab, 1)
    }

    function test_tabsAndBadge() {
        const view = createMainView()
        tabSelected.target = view.viewModel
        tabSelected.clear()
        const bar = findChild(view, "mainTabBar")
        verify(bar)
        waitForItemPolished(bar)
        verify(Frames.drawn(view))
        mouseClick(findChild(bar, "contactsTab"))
        compare(view.currentTab, 1)
        compare(tabSelected.count, 0)
        mouseClick(findChild(bar, "callsTab"))
        compare(view.currentTab, 0)
        compare(tabSelected.count, 1)

        view.viewModel.missedUnreadCallsCountChanged(3)
        compare(bar.missedCallsCount, 3)
        view.itlBilling = true
        view.viewModel.missedUnreadCallsCountChanged(5)
        compare(bar.missedCallsCount, 0)
    }

    // The calls tab follows the grant of the operator's cloud history, which
    // accounts billed "itl" have.
    function test_callsTabFollowsTheCloudHistoryGrant() {
        const view = createMainView()
        const slot = findChild(view, "callsTabPage")
        verify(slot)
        // Asked again while waiting: an earlier page's failed sign-in may
        // take the account off meanwhile.
        tryVerify(() => {
            fixture.useAccount("itl")
            return slot.source.toString() === "qrc:/qml/views/CloudHistoryView.qml"
        }, 10000)
        tryVerify(() => slot.item && slot.item.objectName === "cloudHistoryView")
        tryVerify(() => view.itlBilling)
        tryVerify(() => {
            fixture.useAccount("zel")
            return slot.source.toString() === "qrc:/qml/views/HistoryView.qml"
        }, 10000)
        tryVerify(() => !view.itlBilling)
    }

    function test_returnToCallPanel() {
        const view = createMainView()
        returnToCallClicked.target = view.viewModel
        returnToCallClicked.clear()
        const panel = findChild(view, "returnToCallPanel")
        verify(!panel.visible)
        view.viewModel.showReturnToCallFrame()
        verify(panel.visible)
        verify(Frames.drawn(view))
        mouseClick(panel)
        compare(returnToCallClicked.count, 1)
        view.viewModel.hideReturnToCallFrame()
        verify(!panel.visible)
    }

    // The operator's poll opens once as a web page under its caption; other
    // purposes open nothing, and a call coming back to the front closes it.
    function test_pollOpensAsAWebPageOnce() {
        const view = createMainView()
        const stack = view.stack
        view.viewModel.openWebPage("Your opinion", "data:text/html,survey", "advert")
        settle(view)
        compare(stack.depth, 1)
        view.viewModel.openWebPage("Your opinion", "data:text/html,poll", "poll")
        settle(view)
        compare(stack.depth, 2)
        const page = stack.currentItem
        compare(page.objectName, "webViewPage")
        compare(page.caption, "Your opinion")
        compare(page.webUrl.toString(), "data:text/html,poll")
        tryVerify(() => page.web.webView !== null && page.web.webView.url.toString() === "data:text/html,poll", 10000)
        view.viewModel.openWebPage("Another poll", "data:text/html,other", "poll")
        settle(view)
        compare(stack.depth, 2)
        compare(stack.currentItem.caption, "Your opinion")
        view.viewModel.showReturnToCallFrame()
        settle(view)
        compare(stack.depth, 1)
        view.viewModel.hideReturnToCallFrame()
    }

    // A pushed page's properties reach the log without a web page's signed
    // or personal query.
    function test_pageLogsLeaveOutAWebPagesQuery() {
        const view = createMainView()
        const logged = view.loggable({ webUrl: "https://pay.example/page/?Amount=500.00&SecurityKey=5ec2e7", amount: 500 })
        verify(logged.indexOf("SecurityKey") < 0)
        verify(logged.indexOf("https://pay.example/page/?...") >= 0)
        verify(logged.indexOf("\"amount\":500") >= 0)
        compare(view.loggable({ webUrl: "https://pay.example/page/" }), "{\"webUrl\":\"https://pay.example/page/\"}")
    }

    function test_firstTabFromTheStoredIndex() {
        const view = createTemporaryObject(mainViewComponent, testCase, { mainTabIdx: 2 })
        compare(view.currentTab, 2)
        const outOfRange = createTemporaryObject(mainViewComponent, testCase, { mainTabIdx: 7 })
        compare(outOfRange.currentTab, 0)
    }

    function test_guideOpensItsArticlesAndCloses() {
        const view = createMainView()
        view.viewModel.pushPageToStack("qrc:/qml/views/GuideView.qml", { isAdmin: true })
        settle(view)
        compare(view.stack.currentItem.objectName, "guideView")
        verify(Frames.drawn(view))
        mouseClick(findChild(view.stack.currentItem, "guideEntry0"))
        settle(view)
        compare(view.stack.currentItem.objectName, "guideWelcome")
        // An administrator's welcome says more.
        compare(view.stack.currentItem.sections.length, 4)
        verify(Frames.drawn(view))
        mouseClick(findChild(view.stack.currentItem, "backButton"))
        settle(view)
        compare(view.stack.currentItem.objectName, "guideView")
        mouseClick(findChild(view.stack.currentItem, "backButton"))
        settle(view)
        compare(view.stack.depth, 1)
    }

    function test_accountCreationOfferLeadsToTheGuide() {
        const view = createMainView()
        view.viewModel.showAccountCreationPrompt("Get your own number")
        const popup = findChild(view, "accountCreation")
        verify(popup)
        tryCompare(popup, "opened", true)
        compare(popup.initialCaption, "Get your own number")
        mouseClick(findChild(popup.contentItem, "showFeatures"))
        settle(view)
        tryCompare(view.stack.currentItem, "objectName", "guideView")
    }

    // A finished purchase: the page that asked is taken away at once and the
    // success page shows the three texts; its button pops it again.
    function test_successPageReplacesThePageThatAsked() {
        const view = createMainView()
        view.viewModel.pushPageToMainStack(testPage, { label: "buying" })
        settle(view)
        compare(view.stack.depth, 2)
        view.viewModel.pushSuccessPage("The phone number is reserved!", "We have reserved the number", "Soon")
        settle(view)
        compare(view.stack.depth, 2)
        const success = view.stack.currentItem
        compare(success.objectName, "successPage")
        compare(findChild(success, "successTitle").text, "The phone number is reserved!")
        compare(findChild(success, "successFirstLabel").text, "We have reserved the number")
        compare(findChild(success, "successSecondLabel").text, "Soon")
        verify(!findChild(view, "attention2View"))
        mouseClick(findChild(success, "successNextButton"))
        settle(view)
        compare(view.stack.depth, 1)
    }

    // Added at the end of what the field holds, as typing does.
    function typeInto(field, text) {
        const input = field.field !== undefined ? field.field : field
        const before = input.text
        input.insert(input.length, text)
        compare(input.text, before + text)
    }

    // The problem report open over the main view, from where it opens, and
    // the keeper of its pop-ups.
    function openReport(view, from) {
        let keeper = view.popUps
        if (from === "call report") {
            view.openCallReport("Poor call")
        } else {
            view.viewModel.pushPageToMainStack("qrc:/qml/views/AboutView.qml", { openLinksExternally: false })
            settle(view)
            compare(view.stack.currentItem.objectName, "aboutPage")
            keeper = view.stack.currentItem.popUps
            view.stack.currentItem.openReport()
        }
        compare(keeper.openPopUps.length, 1)
        const popup = keeper.openPopUps[0]
        compare(popup.objectName, "reportProblemPopup")
        tryCompare(popup, "opened", true)
        return { popup: popup, keeper: keeper }
    }

    // A call that rings while a problem report is being typed: the report
    // steps aside for the call screen (a modal pop-up would stand between the
    // user and its answer button) and comes back with what was typed once
    // the call has ended, not while the answered call runs.
    function test_ringingCallSetsAPartlyTypedReportAside_data() {
        return [{ tag: "call report" }, { tag: "about page" }]
    }

    function test_ringingCallSetsAPartlyTypedReportAside(data) {
        const view = createMainView()
        const opened = openReport(view, data.tag)
        const popup = opened.popup
        const removals = lineRemovals(opened.keeper)
        typeInto(findChild(popup.contentItem, "reportEmailField"), "ann@firm.test")
        typeInto(findChild(popup.contentItem, "reportMessageArea"), " no sound")
        const message = findChild(popup.contentItem, "reportMessageArea").text

        fake.ring("ringing-over-report", "102")
        tryCompare(view, "ringingCallCount", 1)
        tryCompare(popup, "visible", false)
        fake.establish("ringing-over-report")
        tryCompare(view, "ringingCallCount", 0)
        verify(!popup.visible)
        fake.end("ringing-over-report")

        endedLineLeaves(removals, popup)
        compare(opened.keeper.openPopUps.length, 1)
        compare(findChild(popup.contentItem, "reportEmailField").field.text, "ann@firm.test")
        compare(findChild(popup.contentItem, "reportMessageArea").text, message)
        verify(message.endsWith(" no sound"))
        compare(popup.stage, "edit")
        // Closed by the user, it goes.
        mouseClick(findChild(popup.contentItem, "reportBackButton"))
        tryVerify(() => opened.keeper.openPopUps.length === 0)
    }

    // A pop-up asked for while the call screen covers the window waits for
    // the call to end.
    function test_popUpAskedForDuringACallWaitsForItsEnd() {
        const view = createMainView()
        const removals = lineRemovals(view.popUps)
        fake.ring("ringing-before-offer", "102")
        tryCompare(view, "ringingCallCount", 1)
        view.viewModel.showAccountCreationPrompt("Get your own number")
        const popup = findChild(view, "accountCreation")
        verify(popup)
        verify(!popup.visible)
        compare(view.openPopUps.length, 1)
        fake.end("ringing-before-offer")
        endedLineLeaves(removals, popup)
    }

    // A pop-up set aside for a call that ends by itself meanwhile stays gone:
    // the microphone allowed during the call is not asked for after it.
    function test_popUpEndedDuringACallDoesNotComeBack() {
        const view = createMainView()
        const removals = lineRemovals(view.popUps)
        fake.ring("ringing-over-microphone", "102")
        tryCompare(view, "ringingCallCount", 1)
        view.viewModel.showMicrophoneAccess()
        compare(view.openPopUps.length, 1)
        const popup = view.openPopUps[0]
        compare(popup.objectName, "microphoneAccessView")
        verify(!popup.visible)
        // The desktop allows the microphone as soon as the pop-up asks.
        tryVerify(() => view.openPopUps.length === 0)
        fake.end("ringing-over-microphone")
        verify(removals.waiting() > 0)
        while (removals.runNext()) {}
        compare(view.openPopUps.length, 0)
        tryVerify(() => !findChild(view, "microphoneAccessView"))
    }

    // A call that rings while the customer's registration request is on its
    // way: the pop-up steps aside with its view model, the answer is taken
    // as it would have been (the registered account is signed in), and the
    // pop-up comes back after the call on the registration's success.
    function test_registrationUnderWayFinishesDuringACall() {
        verify(registrations.setDemoAccount("79161234567", "1234"))
        const view = createMainView()
        const removals = lineRemovals(view.popUps)
        view.viewModel.startRegistration()
        const popup = findChild(view, "accountCreation")
        verify(popup)
        tryCompare(popup, "opened", true)
        tryVerify(() => popup.pages.currentItem !== null && !popup.pages.busy)
        const page = popup.pages.currentItem
        compare(page.objectName, "registrationPage")
        const backEnd = createTemporaryObject(backEndComponent, testCase,
                                              { answers: { IA_VerifyEmailAddress: { signal: "verified" },
                                                           IA_VerifySMSCheckCode: { signal: "verified",
                                                                                    args: [true] } } })
        backEnd.viewModel = page.viewModel
        tryCompare(page.viewModel, "state", RegistrationViewModel.StateEmailInput, 10000)
        page.bundleName = "Start"
        page.viewModel.customerEmail = "founder@new-company.test"
        page.viewModel.nextState()
        tryCompare(page.viewModel, "state", RegistrationViewModel.StatePasswordInput)
        page.viewModel.customerPassword = "Secret-pass1"
        page.viewModel.nextState()
        compare(page.viewModel.state, RegistrationViewModel.StateRegistationInProgress)
        // The customer's registration request is on its way, unanswered.
        tryVerify(() => backEnd.count("IA_RegisterCustomer") === 1, 10000)

        fake.ring("ringing-over-registration", "102")
        tryCompare(popup, "visible", false)
        compare(backEnd.answerHeld("IA_RegisterCustomer", { signal: "registrationStarted", args: ["R-1"] }), 1)
        tryVerify(() => backEnd.count("IA_ActivateRegisteredCustomer") === 1, 10000)
        verify(!popup.visible)
        fake.end("ringing-over-registration")

        endedLineLeaves(removals, popup)
        tryCompare(popup.pages.currentItem, "objectName", "successPage", 10000)
        mouseClick(findChild(popup.pages.currentItem, "successNextButton"))
        tryVerify(() => !findChild(view, "accountCreation"))
        compare(view.openPopUps.length, 0)
        verify(registrations.setDemoAccount("", ""))
    }

    // A call report as the view model raises it after a poor call.
    function poorCall(changes) {
        const call = {
            incoming: false, number: "+74951234567", duration: "61:40", dateTime: "12-12-2026 10:15",
            avgQuality: 3.25, packetLoss: 25, delay: 37,
            incomingRtp: true, incomingRtcp: true, outgoingRtp: true, outgoingRtcp: true
        }
        for (const key in changes)
            call[key] = changes[key]
        return call
    }

    function test_poorCallAlertSaysWhatWentWrong_data() {
        return [
            { tag: "nothing sent", call: poorCall({ outgoingRtp: false, incomingRtp: false }),
              body: "No outgoing media packets sent for the outgoing call with ",
              advice: "Probably there is a problem with your audio capture device" },
            { tag: "nothing received", call: poorCall({ incoming: true, incomingRtp: false }),
              body: "No incoming media packets received for the incoming call with ",
              advice: "Probably udp ports in range 10000 - 60000 are closed" },
            { tag: "low score", call: poorCall({}),
              body: "Poor voice quality has been detected for the outgoing call with ",
              advice: "Please send us a call report to improve quality in next releases." }
        ]
    }

    function test_poorCallAlertSaysWhatWentWrong(row) {
        const view = createMainView()
        attention2Raised.target = view.viewModel
        attention2Raised.clear()
        view.viewModel.showPoorCallQualityAlert(row.call)
        compare(attention2Raised.count, 1)
        const [title, text, imageURL, actions] = attention2Raised.signalArguments[0]
        compare(title, "Your attention!")
        verify(text.startsWith(row.body), text)
        verify(text.indexOf(row.advice) > row.body.length, text)
        compare(imageURL, "")
        compare(actions.length, 2)
        compare(actions[0].text, "Report")
        compare(actions[1].text, "Not now")

        // "Report" opens the problem report as a call report, or says it
        // cannot where this version has none.
        notImplementedRaised.target = view.viewModel
        notImplementedRaised.clear()
        actions[0].action()
        const report = findChild(view, "reportProblemPopup")
        if (report) {
            verify(report.callReport)
            verify(!report.sendAttachments)
            verify(report.predefinedReportText.startsWith(row.body))
            report.close()
        } else {
            compare(notImplementedRaised.count, 1)
        }
    }

    // The program's own links choose the calls list, from wherever the
    // window is; links of other schemes never do.
    function test_ownLinksOpenTheCallLists_data() {
        return [
            { tag: "missed calls", link: "zelbusiness://history-missed", tab: 1 },
            { tag: "all calls", link: "zelbusiness://history-all", tab: 0 },
            { tag: "another scheme", link: "https://history-missed", tab: -1 },
            { tag: "unknown page", link: "zelbusiness://history-deleted", tab: -1 }
        ]
    }

    function test_ownLinksOpenTheCallLists(data) {
        fixture.useAccount("zel")
        const view = createMainView()
        const slot = findChild(view, "callsTabPage")
        tryVerify(() => slot.item && slot.item.objectName === "historyView")
        compare(view.callsPage, slot.item)
        // Somewhere else: the other list, another tab, a page on top.
        slot.item.showTab(data.tab === 1 ? 0 : 1)
        view.selectTab(2)
        view.viewModel.pushPageToMainStack(testPage)
        settle(view)

        view.viewModel.onDeeplinkReceived(data.link)
        settle(view)
        if (data.tab < 0) {
            compare(view.stack.depth, 2)
            compare(view.currentTab, 2)
            return
        }
        compare(view.stack.depth, 1)
        compare(view.currentTab, 0)
        compare(slot.item.currentTab, data.tab)
    }

    // The permission page, when the platform asks for permissions up front;
    // once it has gone the permission stage is passed.
    function test_permissionPageOpensAndPassesTheStage() {
        // A signed-in account would have the new main view pass the stage
        // on its own, at a moment of its choosing.
        fixture.useNoAccount()
        const view = createMainView()
        context.userAccessPermissionStagePassed = false
        view.viewModel.showUserAccessPermission(true)
        settle(view)
        const page = view.stack.currentItem
        compare(page.objectName, "userAccessPermissionsPage")
        verify(page.requestLocation)
        verify(findChild(page, "geoLocationPermissionRow"))
        verify(!context.userAccessPermissionStagePassed)
        verify(Frames.drawn(page))
        mouseClick(findChild(page, "permissionsBackButton"))
        settle(view)
        compare(view.stack.depth, 1)
        tryVerify(() => context.userAccessPermissionStagePassed)

        // Without location, no location row; nothing asked: passed at once.
        context.userAccessPermissionStagePassed = false
        view.viewModel.showUserAccessPermission(false)
        settle(view)
        verify(!findChild(view.stack.currentItem, "geoLocationPermissionRow"))
        view.viewModel.popFromMainStack()
        settle(view)
        context.userAccessPermissionStagePassed = false
        view.viewModel.noNeedUserAccessPermissions()
        verify(context.userAccessPermissionStagePassed)
    }

    function test_callReportListsTheCall() {
        const view = createMainView()
        const call = poorCall({ incomingRtp: false, outgoingRtcp: false })
        const lines = view.poorCallReport.reportText(call, "Body").split("\n")
        compare(lines, [
            "Body",
            "B: +74951234567",
            "Call time: 12-12-2026 10:15",
            "Duration: 61:40",
            "Voice delay: 37 ms",
            "Average quality: 3.3",
            "Lost packets: 25%",
            "Incoming RTP: No",
            "Incoming RTCP: Yes",
            "Outgoing RTP: Yes",
            "Outgoing RTCP: No"
        ])
        // An incoming call's number is the A side.
        compare(view.poorCallReport.reportText(poorCall({ incoming: true }), "Body").split("\n")[1], "A: +74951234567")
    }
}
