import QtQuick
import QtQuick.Controls
import QtTest
import Zel.Model 3.0
import Zel.ViewModel 3.0
import Zel.Test 1.0
import "qrc:/qml/views"
import "qrc:/qml/components"

// The account page, the support, about and FAQ pages, the chat page, the
// problem report and the developers' pop-up, each over its real view model:
// what the page shows of the view model's state and what its controls ask.
PageTestCase {
    id: testCase
    name: "AccountHelpViews"
    width: 400
    height: 700
    visible: true
    when: windowShown

    Component { id: accountComponent; AccountInfoView { anchors.fill: parent } }
    Component { id: supportComponent; SupportView { anchors.fill: parent; openLinksExternally: false } }
    Component { id: aboutComponent; AboutView { anchors.fill: parent; openLinksExternally: false } }
    Component { id: faqComponent; FAQView { anchors.fill: parent } }
    Component { id: chatComponent; AutoFaqView { anchors.fill: parent; chatUrl: "data:text/html,chat" } }
    Component { id: popupComponent; Popup { parent: Overlay.overlay; width: 100; height: 100 } }
    Component { id: reportComponent; ReportProblemPopup {} }
    Component { id: developersComponent; DevelopersPopup {} }

    AccountFixture { id: fixture }

    SignalSpy { id: pushed; signalName: "pushPageToStack" }
    SignalSpy { id: hidden; signalName: "hideMe" }
    SignalSpy { id: numbers; signalName: "showPnoneNumbers" }
    SignalSpy { id: portal; signalName: "openWebPortal" }
    SignalSpy { id: alerts; signalName: "attention2" }
    SignalSpy { id: attention; signalName: "attention" }

    function create(component, properties) {
        const item = createTemporaryObject(component, testCase, properties ? properties : {})
        verify(item)
        verify(Frames.drawn(item))
        return item
    }

    // A pop-up is no item: it renders in the window's overlay once opened.
    function openPopup(component, properties) {
        const popup = createTemporaryObject(component, testCase, properties ? properties : {})
        verify(popup)
        popup.open()
        tryCompare(popup, "opened", true)
        return popup
    }

    function text(page, name) {
        const item = findChild(page, name)
        verify(item, name)
        return item.text
    }

    function test_accountStanding_data() {
        return [
            { tag: "loading", status: AccountController.CS_Updating, number: AccountController.Bought,
              title: "Loading...", action: "" },
            { tag: "debt", status: AccountController.CS_FinBlocked, number: AccountController.Bought,
              title: "Financial blocking", action: "Recharge the ballance" },
            { tag: "blocked", status: AccountController.CS_Blocked, number: AccountController.NotBought,
              title: "Blocked", action: "" },
            { tag: "no number", status: AccountController.CS_Active, number: AccountController.NotBought,
              title: "No number", action: "Choose number" },
            { tag: "no contract", status: AccountController.CS_NeedSignContract, number: AccountController.Bought,
              title: "No contract", action: "Visit web portal" },
            { tag: "active", status: AccountController.CS_Active, number: AccountController.Bought,
              title: "Active", action: "" }
        ]
    }

    function test_accountStanding(row) {
        const page = create(accountComponent)
        compare(text(page, "statusTitle"), "Loading...")
        verify(!findChild(page, "detailsSection").visible)
        fixture.deliverAccount(page.viewModel, true, 19, "credit", "15000")
        fixture.deliverStates(page.viewModel, row.status, row.number)
        compare(text(page, "statusTitle"), row.title)
        const action = findChild(page, "statusAction")
        compare(action.visible, row.action.length > 0)
        if (row.action.length > 0)
            compare(action.text, row.action)
        if (row.tag !== "loading")
            verify(findChild(page, "detailsSection").visible)
    }

    function test_accountActionsAskTheViewModel() {
        const page = create(accountComponent)
        fixture.deliverAccount(page.viewModel, true, 19, "credit", "15000")
        numbers.target = page.viewModel
        portal.target = page.viewModel
        pushed.target = page.viewModel
        numbers.clear(); portal.clear(); pushed.clear()

        fixture.deliverStates(page.viewModel, AccountController.CS_NeedSignContract, AccountController.Bought)
        verify(text(page, "statusText").endsWith(" Days left to sign: 1"), text(page, "statusText"))
        mouseClick(findChild(page, "statusAction"))
        compare(portal.count, 1)
        compare(portal.signalArguments[0][0], "contract")

        fixture.deliverStates(page.viewModel, AccountController.CS_Active, AccountController.NotBought)
        mouseClick(findChild(page, "statusAction"))
        compare(numbers.count, 1)

        fixture.deliverStates(page.viewModel, AccountController.CS_FinBlocked, AccountController.Bought)
        mouseClick(findChild(page, "statusAction"))
        compare(pushed.count, 1)
        compare(pushed.signalArguments[0][0], "qrc:/qml/views/PaymentsView.qml")

        hidden.target = page.viewModel
        hidden.clear()
        mouseClick(findChild(page, "accountInfoBackButton"))
        compare(hidden.count, 1)
    }

    function test_accountDetails_data() {
        return [
            { tag: "credit", scheme: "credit", schemeText: "Credit", limitShown: true },
            { tag: "advance", scheme: "advance", schemeText: "Advance", limitShown: false },
            { tag: "other", scheme: "postpaid", schemeText: "Undefined", limitShown: true }
        ]
    }

    function test_accountDetails(row) {
        const page = create(accountComponent)
        fixture.deliverAccount(page.viewModel, true, 20, row.scheme, "15000")
        fixture.deliverStates(page.viewModel, AccountController.CS_NeedSignContract, AccountController.Bought)
        verify(text(page, "statusText").endsWith(" Today is the last day to sign."))
        compare(findChild(page, "schemeRow").value, row.schemeText)
        compare(findChild(page, "customerTypeRow").value, "Juridical")
        compare(findChild(page, "personalAccountRow").value, "771234567")
        compare(findChild(page, "creditLimitRow").visible, row.limitShown)
        verify(/^\d\d\.\d\d\.\d{4}$/.test(findChild(page, "createdRow").value))
    }

    function test_supportShowsTheFaqToAdministratorsOnly() {
        const page = create(supportComponent)
        verify(!findChild(page, "faqSection").visible)
        fixture.deliverAccount(page.viewModel, true, 3, "advance")
        verify(findChild(page, "faqSection").visible)
        pushed.target = page.viewModel
        pushed.clear()
        mouseClick(findChild(page, "faqEntry"))
        compare(pushed.count, 1)
        compare(pushed.signalArguments[0][0], "qrc:/qml/views/FAQView.qml")
        fixture.deliverAccount(page.viewModel, false, 3, "advance")
        verify(!findChild(page, "faqSection").visible)
    }

    // A call to support is asked first; its "Call" places it.
    function test_supportCallIsAskedFirst() {
        const page = create(supportComponent)
        alerts.target = page.viewModel
        alerts.clear()
        mouseClick(findChild(page, "callSupportEntry"))
        compare(alerts.count, 1)
        compare(alerts.signalArguments[0][0], "There was a question?")
        const actions = alerts.signalArguments[0][3]
        compare(actions.length, 2)
        compare(actions[0].text, "Call")
        compare(actions[1].text, "Cancel")
    }

    function test_supportChatFollowsTheConnection() {
        const page = create(supportComponent)
        alerts.target = page.viewModel
        alerts.clear()
        page.viewModel.connectionRequestCallback(false)
        compare(alerts.signalArguments[0][0], "No internet connection")
        page.viewModel.connectionRequestCallback(true)
        compare(alerts.signalArguments[1][0], "Go to support chat")
        const actions = alerts.signalArguments[1][3]
        compare(actions[0].text, "Continue")
        actions[0].action()
        compare(page.openedLink, page.supportChatUrl)
        // The chat button asks the view model for the network.
        const before = alerts.count
        mouseClick(findChild(page, "chatSupportEntry"))
        tryVerify(() => alerts.count > before, 10000)
    }

    function test_aboutShowsTheVersionAndLinks() {
        const page = create(aboutComponent)
        compare(text(page, "versionLabel"), "ver. 5.24.0.1")
        // No store page to rate the program in this build.
        verify(!findChild(page, "rateUsEntry").visible)
        verify(findChild(page, "privacyPolicyEntry").visible)
        mouseClick(findChild(page, "privacyPolicyEntry"))
        compare(page.openedLink, page.privacyPolicyUrl)
        verify(page.openedLink.length > 0)
        hidden.target = page.viewModel
        hidden.clear()
        mouseClick(findChild(page, "aboutBackButton"))
        compare(hidden.count, 1)
    }

    function test_aboutOpensTheReportAndTheDevelopers() {
        const page = create(aboutComponent)
        mouseClick(findChild(page, "reportProblemEntry"))
        const report = findChild(page, "reportProblemPopup")
        verify(report)
        tryCompare(report, "opened", true)
        verify(report.sendAttachments)
        verify(!report.callReport)
        report.close()
        // Made for one showing: it goes once closed.
        tryVerify(() => !findChild(page, "reportProblemPopup"))

        const logo = findChild(page, "aboutLogo")
        for (let i = 0; i < 4; ++i)
            mouseClick(logo)
        verify(!findChild(page, "developersPopup"))
        mouseClick(logo)
        const developers = findChild(page, "developersPopup")
        verify(developers)
        tryCompare(developers, "opened", true)
        developers.close()
    }

    function test_faqListsSevenQuestions() {
        const page = create(faqComponent)
        compare(findChild(page, "faqQuestions").count, 7)
        const first = findChild(page, "faqEntry0")
        verify(first)
        verify(!first.expanded)
        mouseClick(first.children[0])
        verify(first.expanded)
        hidden.target = page.viewModel
        hidden.clear()
        mouseClick(findChild(page, "faqBackButton"))
        compare(hidden.count, 1)
    }

    function openChat() {
        const page = create(chatComponent)
        hidden.target = page.viewModel
        hidden.clear()
        tryVerify(() => page.web.webView !== null && page.web.webView.url.toString() === "data:text/html,chat", 15000)
        return page
    }

    // The chat runs in the window; a call coming in takes the page away,
    // once, however many calls follow.
    function test_chatPageLeavesForACall() {
        const page = openChat()
        page.viewModel.newCallAppeared()
        compare(hidden.count, 1)
        page.viewModel.newCallAppeared()
        compare(hidden.count, 1)
    }

    // Any pop-up over the chat takes it away too, but not a button's tool tip.
    function test_chatPageGivesWayToPopUps() {
        const page = openChat()
        // What hovering does: the button's tool tip shows.
        const back = findChild(page, "autoFaqBackButton")
        back.ToolTip.visible = true
        tryVerify(() => back.ToolTip.toolTip.opened, 5000)
        // The page looks at the overlay after each change of it, before the
        // next frame.
        verify(Frames.drawn(back))
        compare(hidden.count, 0)
        back.ToolTip.visible = false
        openPopup(popupComponent)
        tryCompare(hidden, "count", 1)
    }

    function test_reportChecksItsFields_data() {
        return [
            { tag: "nothing", email: "", message: "", emailError: "Enter a valid e-mail address", messageError: true },
            { tag: "bad address", email: "anna@company", message: "x", emailError: "Invalid e-mail", messageError: false },
            { tag: "angle brackets", email: "a<b>@company.ru", message: "x", emailError: "Invalid e-mail", messageError: false },
            { tag: "blank message", email: "anna@company.ru", message: "   ", emailError: "", messageError: true }
        ]
    }

    function test_reportChecksItsFields(row) {
        const popup = openPopup(reportComponent, { sendAttachments: false })
        findChild(popup, "reportEmailField").text = row.email
        findChild(popup, "reportMessageArea").text = row.message
        mouseClick(findChild(popup, "reportSendButton"))
        compare(popup.stage, "edit")
        verify(!popup.viewModel.busy)
        const emailError = findChild(popup, "reportEmailError")
        compare(emailError.visible, row.emailError.length > 0)
        if (row.emailError.length > 0)
            compare(emailError.text, row.emailError)
        compare(findChild(popup, "reportMessageError").visible, row.messageError)
        verify(!findChild(popup, "attachButton").visible)
        popup.close()
    }

    // Without a signed-in account nothing is sent, and the pop-up says so.
    function test_reportWithoutAccountIsNotSent() {
        const popup = openPopup(reportComponent, { predefinedReportText: "Echo on the line", callReport: true })
        verify(popup.viewModel.callReport)
        compare(findChild(popup, "reportMessageArea").text, "Echo on the line")
        findChild(popup, "reportEmailField").text = "anna@company.ru"
        mouseClick(findChild(popup, "reportSendButton"))
        tryCompare(popup, "stage", "failed", 10000)
        verify(!popup.viewModel.busy)
        compare(findChild(popup, "reportOutcome").title, "Not sent")
        compare(findChild(popup, "reportSendButton").text, "Try again")
        popup.close()
    }

    function test_oversizedAttachmentRaisesTheAlert() {
        const popup = openPopup(reportComponent)
        attention.target = popup.viewModel
        attention.clear()
        popup.attach(["file:///nonexistent/zel-test-picture.png"])
        compare(attention.count, 1)
        compare(attention.signalArguments[0][0], "File size")
        compare(attention.signalArguments[0][1], "The size of one file should not exceed 3 MB")
        compare(popup.viewModel.photosModel.count, 0)
    }

    function test_developersPopupSetsTheSipLogCount() {
        const popup = openPopup(developersComponent)
        verify(findChild(popup, "sendLogsButton").visible)
        const count = findChild(popup, "sipLogsCount")
        compare(count.count, 6)
        compare(count.currentIndex, popup.viewModel.voipLogsCount)
        popup.close()
    }
}
