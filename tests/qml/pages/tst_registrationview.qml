import QtQuick
import QtQuick.Controls
import QtTest
import Zel.ViewModel 3.0
import Zel.Test 1.0
import "qrc:/qml/views"

// The self-registration page over its real view model, whose requests a
// stand-in back end answers: which step shows, what each step's controls
// allow, what they hand over, and how refusals and failures appear.
PageTestCase {
    id: testCase
    name: "RegistrationView"
    width: 400
    height: 700
    visible: true
    when: windowShown

    Component { id: pageComponent; RegistrationView { anchors.fill: parent } }
    Component { id: backEndComponent; RegistrationBackEnd {} }

    // Puts the demo account in place; never attached to a page.
    RegistrationBackEnd { id: accounts }

    SignalSpy { id: alerts; signalName: "attention" }
    SignalSpy { id: cancellations; signalName: "registrationCanceled" }
    SignalSpy { id: packageRequests; signalName: "packageSelectionRequested" }

    readonly property var requested: ({ signal: "requested" })
    readonly property var verified: ({ signal: "verified" })

    function cleanup() {
        verify(accounts.setDemoAccount("", ""))
    }

    // A page whose view model's requests the returned back end answers; with
    // demo, the page belongs to a demo account that kept its number and code.
    function createPage(answers, demo) {
        if (demo)
            verify(accounts.setDemoAccount("79161234567", "1234"))
        const page = createTemporaryObject(pageComponent, testCase)
        verify(page)
        const backEnd = createTemporaryObject(backEndComponent, testCase, { answers: answers })
        // The page's own question for the current account has its answer.
        if (demo)
            tryCompare(page.viewModel, "state", RegistrationViewModel.StateEmailInput, 10000)
        else
            verify(accounts.drainQueue())
        backEnd.viewModel = page.viewModel
        return { page: page, backEnd: backEnd }
    }

    function child(page, name) {
        const item = findChild(page, name)
        verify(item, name)
        return item
    }

    function field(page, name) {
        return child(page, name).field
    }

    // The item has the keyboard.
    function focusOn(item) {
        item.forceActiveFocus()
        tryVerify(() => item.activeFocus, 5000, "no focus on " + item)
        return item
    }

    // What a click on the step's button needs: the button shown, sized and enabled.
    function clickNext(page) {
        const next = child(page, "nextButton")
        tryVerify(() => next.visible && next.enabled && next.width > 0 && next.height > 0, 5000,
                  "the next button cannot be clicked")
        mouseClick(next)
    }

    function test_phoneButtonFollowsTheNumber_data() {
        return [
            { tag: "country code only", text: "+7 ", enabled: false },
            { tag: "formatted number", text: "+7 (916) 123-45-67", enabled: true },
            { tag: "plain digits", text: "+79161234567", enabled: true },
            { tag: "another country", text: "+44 20 7946 0958", enabled: false },
            { tag: "empty", text: "", enabled: false }
        ]
    }

    function test_phoneButtonFollowsTheNumber(data) {
        const page = createPage({}).page
        compare(page.viewModel.state, RegistrationViewModel.StatePhoneInput)
        field(page, "phoneField").text = data.text
        compare(child(page, "nextButton").enabled, data.enabled)
    }

    function test_typedLettersAreRefused() {
        const page = createPage({}).page
        const phone = field(page, "phoneField")
        phone.forceActiveFocus()
        phone.cursorPosition = phone.text.length
        keyClick(Qt.Key_9)
        keyClick(Qt.Key_A)
        keyClick(Qt.Key_1)
        compare(phone.text, "+7 91")
    }

    function test_phoneStepAsksForACodeAndCountsDown() {
        const made = createPage({ IA_SendSMSCheckCode: requested })
        const page = made.page
        field(page, "phoneField").text = "+7 (916) 123-45-67"
        mouseClick(child(page, "nextButton"))
        compare(page.viewModel.customerPhone, "+7 (916) 123-45-67")
        compare(made.backEnd.count("IA_SendSMSCheckCode"), 1)
        tryCompare(page.viewModel, "state", RegistrationViewModel.StateSmsCodeInput)
        tryCompare(child(page, "stepCounter"), "text", "Step 2 of 4")
        const countdown = child(page, "countdownLabel")
        verify(countdown.visible)
        verify(countdown.text.startsWith("New SMS can be requested in 0"), countdown.text)
        verify(!child(page, "newCodeButton").visible)
    }

    function test_codeCellsTakeSixDigits() {
        const made = createPage({ IA_SendSMSCheckCode: requested,
                                  IA_VerifySMSCheckCode: { signal: "verified", args: [false] } })
        const page = made.page
        field(page, "phoneField").text = "+79161234567"
        mouseClick(child(page, "nextButton"))
        tryCompare(page.viewModel, "state", RegistrationViewModel.StateSmsCodeInput)
        const code = focusOn(child(page, "codeField"))
        "12a345".split("").forEach(c => keyClick(c))
        compare(code.text, "12345")
        verify(!child(page, "nextButton").enabled)
        keyClick(Qt.Key_6)
        verify(child(page, "nextButton").enabled)
        keyClick(Qt.Key_Return)
        compare(page.viewModel.checkCode, "123456")
        compare(made.backEnd.count("IA_VerifySMSCheckCode"), 1)
        tryCompare(child(page, "errorText"), "text", "Validation failed. Check the code and try again")
        verify(child(page, "nextButton").enabled)
    }

    function test_newCodeIsOfferedAfterTheCountdown() {
        const made = createPage({ IA_SendSMSCheckCode: requested })
        const page = made.page
        field(page, "phoneField").text = "+79161234567"
        mouseClick(child(page, "nextButton"))
        tryCompare(page.viewModel, "state", RegistrationViewModel.StateSmsCodeInput)
        const step = child(page, "stepLoader").item
        step.secondsLeft = 1
        tryCompare(child(page, "newCodeButton"), "visible", true, 5000)
        verify(!child(page, "countdownLabel").visible)
        mouseClick(child(page, "newCodeButton"))
        compare(made.backEnd.count("IA_SendSMSCheckCode"), 2)
        // Every request starts the minute again.
        compare(step.secondsLeft, 60)
        verify(!child(page, "newCodeButton").visible)
    }

    function test_refusalsAndFailuresAreShownInTheStep_data() {
        return [
            { tag: "number refused", answer: { signal: "validationError", args: [0] } },
            { tag: "no network", answer: { signal: "error", args: [1] }, text: "Network error. Try again later." },
            { tag: "other failure", answer: { signal: "error", args: [0] }, text: "Error occured. Try again later." }
        ]
    }

    function test_refusalsAndFailuresAreShownInTheStep(data) {
        const page = createPage({ IA_SendSMSCheckCode: data.answer }).page
        field(page, "phoneField").text = "+79161234567"
        mouseClick(child(page, "nextButton"))
        const error = child(page, "errorText")
        tryVerify(() => error.visible)
        if (data.text)
            compare(error.text, data.text)
        compare(page.viewModel.state, RegistrationViewModel.StatePhoneInput)
        verify(child(page, "nextButton").enabled)
    }

    function test_backStepsBackAndCancelsFromTheFirstStep() {
        const page = createPage({ IA_SendSMSCheckCode: requested }).page
        cancellations.target = page.viewModel
        cancellations.clear()
        field(page, "phoneField").text = "+79161234567"
        mouseClick(child(page, "nextButton"))
        tryCompare(page.viewModel, "state", RegistrationViewModel.StateSmsCodeInput)
        // The back key reaches the page through its view model.
        page.viewModel.backKey()
        compare(page.viewModel.state, RegistrationViewModel.StatePhoneInput)
        compare(field(page, "phoneField").text, "+79161234567")
        compare(cancellations.count, 0)
        mouseClick(child(page, "backButton"))
        compare(cancellations.count, 1)
    }

    function test_emailStepChecksTheShape_data() {
        return [
            { tag: "well formed", text: "founder@new-company.test", enabled: true, error: "" },
            { tag: "no domain", text: "founder@company", enabled: false, error: "Incorrect email" },
            { tag: "two at signs", text: "a@b@company.test", enabled: false, error: "Incorrect email" },
            { tag: "angle brackets", text: "<a>@company.test", enabled: false, error: "Incorrect email" },
            { tag: "empty", text: "", enabled: false, error: "" }
        ]
    }

    function test_emailStepChecksTheShape(data) {
        const page = createPage({}, true).page
        compare(child(page, "stepCounter").text, "Step 3 of 4")
        field(page, "emailField").text = data.text
        compare(child(page, "nextButton").enabled, data.enabled)
        compare(child(page, "errorText").text, data.error)
    }

    function test_passwordStepLeadsToThePackagesAndTheWait() {
        const made = createPage({ IA_VerifyEmailAddress: { signal: "verified" } }, true)
        const page = made.page
        packageRequests.target = page
        packageRequests.clear()
        field(page, "emailField").text = "founder@new-company.test"
        mouseClick(child(page, "nextButton"))
        tryCompare(page.viewModel, "state", RegistrationViewModel.StatePasswordInput)
        compare(page.viewModel.customerEmail, "founder@new-company.test")

        const password = focusOn(field(page, "passwordField"))
        "Secret 1".split("").forEach(c => keyClick(c))
        // A blank is outside the allowed characters.
        compare(password.text, "Secret1")
        verify(!child(page, "nextButton").enabled)
        password.text = "secretpass"
        mouseClick(child(page, "nextButton"))
        // The policy's objection, before anything is sent.
        verify(child(page, "errorText").text.length > 0)
        compare(packageRequests.count, 0)
        password.text = "Secret-pass1"
        mouseClick(child(page, "nextButton"))
        compare(packageRequests.count, 1)
        compare(child(page, "errorText").text, "")

        page.bundleName = "Business"
        compare(page.viewModel.bundleName, "Business")
        mouseClick(child(page, "nextButton"))
        compare(page.viewModel.state, RegistrationViewModel.StateRegistationInProgress)
        verify(child(page, "progressPanel").visible)
        verify(!child(page, "stepLoader").visible)
        verify(!child(page, "backButton").enabled)
        compare(made.backEnd.count("IA_VerifySMSCheckCode"), 1)
    }

    function test_failedRegistrationAsksToRetryOrCancel() {
        const made = createPage({ IA_VerifyEmailAddress: { signal: "verified" },
                                  IA_VerifySMSCheckCode: { signal: "verified", args: [true] },
                                  IA_RegisterCustomer: { signal: "error", args: [0] } }, true)
        const page = made.page
        alerts.target = page.viewModel
        alerts.clear()
        page.bundleName = "Business"
        field(page, "emailField").text = "founder@new-company.test"
        mouseClick(child(page, "nextButton"))
        tryCompare(page.viewModel, "state", RegistrationViewModel.StatePasswordInput)
        field(page, "passwordField").text = "Secret-pass1"
        clickNext(page)
        tryCompare(page.viewModel, "state", RegistrationViewModel.StateRegistationError)
        tryCompare(alerts, "count", 1)
        compare(alerts.signalArguments[0][0], "Registration Failed")
        compare(alerts.signalArguments[0][1], "Error occured. Try again later.")
        const actions = alerts.signalArguments[0][3]
        compare(actions.length, 2)
        compare(actions[0].text, "Retry")
        compare(actions[1].text, "Cancel")
        // The password step stays on screen behind the alert.
        verify(child(page, "stepLoader").visible)
        actions[0].action()
        compare(made.backEnd.count("IA_VerifySMSCheckCode"), 2)
        tryCompare(alerts, "count", 2)
    }

    function test_registeredCustomerIsSignedIn() {
        const made = createPage({ IA_VerifyEmailAddress: { signal: "verified" },
                                  IA_VerifySMSCheckCode: { signal: "verified", args: [true] },
                                  IA_RegisterCustomer: { signal: "registrationStarted", args: ["R-1"] } }, true)
        const page = made.page
        page.bundleName = "Business"
        field(page, "emailField").text = "founder@new-company.test"
        mouseClick(child(page, "nextButton"))
        tryCompare(page.viewModel, "state", RegistrationViewModel.StatePasswordInput)
        field(page, "passwordField").text = "Secret-pass1"
        clickNext(page)
        tryCompare(page, "registered", true)
        verify(child(page, "progressPanel").visible)
        compare(made.backEnd.count("IA_ActivateRegisteredCustomer"), 1)
    }
}
