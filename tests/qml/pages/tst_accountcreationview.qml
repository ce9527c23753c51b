import QtQuick
import QtQuick.Controls
import QtTest
import Zel.ViewModel 3.0
import Zel.Test 1.0
import "qrc:/qml/components"
import "qrc:/qml/views"

// The account-creation pop-up with its own pages over the real view models,
// whose registration requests a stand-in back end answers; the stub the
// tabs show in place of their lists for a demo account or while the account
// is being set up; the profile's sections that need a full account.
PageTestCase {
    id: testCase
    name: "AccountCreationView"
    width: 400
    height: 700
    visible: true
    when: windowShown

    // The profile's sections are offered by the grants of a company's
    // administrator billed "zel", as a demo user is.
    GrantFixture { id: grants }

    function initTestCase() {
        RoleSeparation.informator = grants.informator("admin", "zel")
    }

    function cleanupTestCase() {
        RoleSeparation.informator = null
    }

    Component { id: popupComponent; AccountCreationView {} }
    Component { id: stubComponent; AccountCreationStub { anchors.fill: parent; title: "Calls"; text: "Why" } }
    Component { id: historyComponent; HistoryView { anchors.fill: parent } }
    Component { id: contactsComponent; ContactsView { anchors.fill: parent } }
    Component { id: cloudHistoryComponent; CloudHistoryView { anchors.fill: parent } }
    Component { id: profileComponent; ProfileExtView { anchors.fill: parent } }
    Component { id: backEndComponent; RegistrationBackEnd {} }

    // Puts the current account in place; never attached to a page.
    RegistrationBackEnd { id: accounts }

    SignalSpy { id: cancellations; signalName: "registrationCanceled" }
    SignalSpy { id: requests; signalName: "requested" }
    SignalSpy { id: registrationAsked; signalName: "startRegistration" }
    SignalSpy { id: prompts; signalName: "showAccountCreationPrompt" }
    SignalSpy { id: pushed; signalName: "pushPageToStack" }

    readonly property int kindCheckRegister: 2
    readonly property var verified: ({ signal: "verified" })

    function cleanup() {
        verify(accounts.setDemoAccount("", ""))
    }

    function child(item, name) {
        const found = findChild(item, name)
        verify(found, name)
        return found
    }

    function openPopUp(properties) {
        const popup = createTemporaryObject(popupComponent, testCase, properties)
        verify(popup)
        popup.open()
        tryCompare(popup, "opened", true)
        tryVerify(() => popup.pages.currentItem !== null && !popup.pages.busy)
        return popup
    }

    // What a click on the step's button needs: the button shown, sized and enabled.
    function clickNext(page) {
        const next = child(page, "nextButton")
        tryVerify(() => next.visible && next.enabled && next.width > 0 && next.height > 0, 5000,
                  "the next button cannot be clicked")
        mouseClick(next)
    }

    function current(popup) {
        tryVerify(() => !popup.pages.busy)
        return popup.pages.currentItem
    }

    // The registration page on top, its view model answered by a new back end.
    function attach(popup, answers) {
        const page = current(popup)
        compare(page.objectName, "registrationPage")
        verify(page.hosted)
        const backEnd = createTemporaryObject(backEndComponent, testCase, { answers: answers })
        backEnd.viewModel = page.viewModel
        return { page: page, backEnd: backEnd }
    }

    function test_theOfferLeadsToTheRegistrationAndBack() {
        verify(accounts.setDemoAccount("79161234567", "1234"))
        const popup = openPopUp({ initialCaption: "Payments" })
        const prompt = current(popup)
        compare(prompt.objectName, "accountCreationPrompt")
        compare(child(prompt, "promptTitle").text, "Payments")

        mouseClick(child(prompt, "createAccount"))
        const page = current(popup)
        compare(page.objectName, "registrationPage")
        // The demo account kept its number and code.
        tryCompare(page.viewModel, "state", RegistrationViewModel.StateEmailInput, 10000)
        compare(popup.pages.depth, 2)

        // Back from the e-mail leaves the registration for the offer.
        mouseClick(child(page, "backButton"))
        tryCompare(popup.pages, "depth", 1)
        compare(current(popup).objectName, "accountCreationPrompt")
        // The back key on the offer closes the pop-up.
        popup.viewModel.backKey()
        tryCompare(popup, "opened", false)
    }

    // A demo account's registration in the pop-up: the e-mail, the password,
    // the bundle from the package page, then the success page alone.
    function test_aRegistrationEndsOnTheSuccessPage() {
        verify(accounts.setDemoAccount("79161234567", "1234"))
        const popup = openPopUp({ showPrompt: false })
        const made = attach(popup, { IA_VerifyEmailAddress: verified,
                                     IA_VerifySMSCheckCode: { signal: "verified", args: [true] },
                                     IA_RegisterCustomer: { signal: "registrationStarted", args: ["R-1"] } })
        const page = made.page
        tryCompare(page.viewModel, "state", RegistrationViewModel.StateEmailInput, 10000)
        child(page, "emailField").text = "founder@new-company.test"
        clickNext(page)
        tryCompare(page.viewModel, "state", RegistrationViewModel.StatePasswordInput)
        child(page, "passwordField").text = "Secret-pass1"
        clickNext(page)

        const packages = current(popup)
        compare(packages.objectName, "registrationPackages")
        compare(popup.pages.depth, 2)
        packages.chosen("Business", "Business")
        tryCompare(popup.pages, "depth", 1)
        compare(page.viewModel.bundleName, "Business")
        // The typed steps are kept across the package page.
        compare(page.viewModel.customerEmail, "founder@new-company.test")
        compare(page.viewModel.customerPassword, "Secret-pass1")

        tryCompare(current(popup), "objectName", "successPage")
        compare(popup.pages.depth, 1)
        compare(made.backEnd.count("IA_RegisterCustomer"), 1)
        compare(made.backEnd.count("IA_ActivateRegisteredCustomer"), 1)
        mouseClick(child(current(popup), "successNextButton"))
        tryCompare(popup, "opened", false)
    }

    // Back from the number, or cancel after a failure, leaves the pop-up and
    // keeps the signed-in account: nothing asks for the sign-in page.
    function test_leavingTheRegistrationClosesOnlyThePopUp() {
        verify(accounts.setDemoAccount("79161234567", ""))
        const popup = openPopUp({ showPrompt: false })
        const page = current(popup)
        compare(page.viewModel.state, RegistrationViewModel.StatePhoneInput)
        cancellations.target = page.viewModel
        cancellations.clear()
        page.viewModel.backKey()
        tryCompare(popup, "opened", false)
        compare(cancellations.count, 0)
    }

    // While the registration request is on its way nothing leaves: neither
    // the back key nor the close button, which is hidden.
    function test_aRegistrationUnderWayKeepsThePopUpOpen() {
        verify(accounts.setDemoAccount("79161234567", "1234"))
        const popup = openPopUp({ showPrompt: false })
        const made = attach(popup, { IA_VerifyEmailAddress: verified })
        const page = made.page
        tryCompare(page.viewModel, "state", RegistrationViewModel.StateEmailInput, 10000)
        page.bundleName = "Start"
        page.viewModel.customerEmail = "founder@new-company.test"
        page.viewModel.nextState()
        tryCompare(page.viewModel, "state", RegistrationViewModel.StatePasswordInput)
        page.viewModel.customerPassword = "Secret-pass1"
        page.viewModel.nextState()
        compare(page.viewModel.state, RegistrationViewModel.StateRegistationInProgress)
        verify(popup.busy)
        verify(!child(page, "registrationCloseButton").visible)
        page.viewModel.backKey()
        popup.viewModel.backKey()
        // A refused leave changes nothing; a closing pop-up is no longer opened at once.
        popup.leave()
        verify(popup.opened)
        compare(current(popup), page)
    }

    function test_anAccountBeingSetUpShowsItsProgress() {
        verify(accounts.setAccountOfKind(kindCheckRegister, "79161234567", "1234"))
        const popup = openPopUp({})
        tryCompare(popup.viewModel, "isCheckRegisterAccount", true, 10000)
        tryCompare(popup.pages.currentItem, "objectName", "accountCreationProgress", 10000)
        compare(popup.pages.depth, 1)
        verify(!popup.pages.currentItem.ready)
        mouseClick(child(popup.pages.currentItem, "progressCloseButton"))
        tryCompare(popup, "opened", false)
    }

    // Nothing in place of the lists of a business account (or of none); the
    // offer for a demo account; the progress while the account is set up.
    function test_stubShowsTheOfferOrTheProgress() {
        const none = createTemporaryObject(stubComponent, testCase)
        verify(none)
        // Its question for the account has its answer.
        verify(accounts.drainQueue())
        verify(!none.eligible)
        verify(!none.visible)

        verify(accounts.setDemoAccount("79161234567", "1234"))
        const demo = createTemporaryObject(stubComponent, testCase)
        tryCompare(demo, "eligible", true, 10000)
        verify(!demo.inProgress)
        compare(child(demo, "stubTitle").text, "Calls")
        compare(child(demo, "stubButton").text, "Create Account")
        requests.target = demo
        requests.clear()
        mouseClick(child(demo, "stubButton"))
        compare(requests.count, 1)

        verify(accounts.setAccountOfKind(kindCheckRegister, "79161234567", "1234"))
        const settingUp = createTemporaryObject(stubComponent, testCase)
        tryCompare(settingUp, "inProgress", true, 10000)
        verify(settingUp.eligible)
        compare(child(settingUp, "stubTitle").text, "Your account is being set up")
        compare(child(settingUp, "stubButton").text, "Show progress")
    }

    function test_tabsShowTheStubForADemoAccount_data() {
        return [
            { tag: "history", component: historyComponent, stub: "historyStub", hidden: "historyTabs" },
            { tag: "contacts", component: contactsComponent, stub: "contactsStub", hidden: "officeList" },
            { tag: "cloud history", component: cloudHistoryComponent, stub: "cloudHistoryStub",
              hidden: "historyTabs" }
        ]
    }

    function test_tabsShowTheStubForADemoAccount(data) {
        verify(accounts.setDemoAccount("79161234567", "1234"))
        const page = createTemporaryObject(data.component, testCase)
        verify(page)
        const stub = findChild(page, data.stub)
        verify(stub)
        tryCompare(stub, "visible", true, 10000)
        const hidden = findChild(page, data.hidden)
        verify(hidden)
        tryVerify(() => !hidden.visible)
        registrationAsked.target = page.viewModel
        registrationAsked.clear()
        mouseClick(child(stub, "stubButton"))
        compare(registrationAsked.count, 1)
    }

    function test_profileSectionsOfferTheAccount_data() {
        return [
            { tag: "payments", entry: "paymentsEntry", caption: "Payments" },
            { tag: "company", entry: "accountInfoEntry", caption: "Company profile" }
        ]
    }

    function test_profileSectionsOfferTheAccount(data) {
        verify(accounts.setDemoAccount("79161234567", "1234"))
        const page = createTemporaryObject(profileComponent, testCase)
        verify(page)
        tryCompare(page, "needsFullAccount", true, 10000)
        prompts.target = page.viewModel
        prompts.clear()
        pushed.target = page.viewModel
        pushed.clear()
        const entry = child(page, data.entry)
        tryCompare(entry, "visible", true)
        entry.clicked()
        compare(prompts.count, 1)
        compare(prompts.signalArguments[0][0], data.caption)
        compare(pushed.count, 0)
    }
}
