import QtQuick
import QtQuick.Controls
import QtTest
import Zel.Test 1.0
import Zel.ViewModel 3.0
import "qrc:/qml/views"

// The sign-in page's own rules over its real view model: when the button may
// be pressed, what it hands over, the saved accounts and the zone choice.
PageTestCase {
    id: testCase
    name: "ActivationView"
    width: 400
    height: 700
    visible: true
    when: windowShown

    Component { id: pageComponent; ActivationView { anchors.fill: parent } }

    SignalSpy { id: centredAlerts; signalName: "attention2" }

    function createPage() {
        const page = createTemporaryObject(pageComponent, testCase)
        verify(page)
        // The back end answers with the signed-out state.
        tryCompare(page.viewModel, "state", ActivationViewModel.StateCredentialsInput, 10000)
        verify(Frames.drawn(page))
        return page
    }

    function field(page, name) {
        return findChild(page, name).field
    }

    function test_signInButtonFollowsTheForm_data() {
        return [
            { tag: "e-mail and 8 characters", login: "anna@company.ru", password: "Abcdef12", enabled: true },
            { tag: "16 characters", login: "anna@company.ru", password: "Abcdefgh12345678", enabled: true },
            { tag: "7 characters", login: "anna@company.ru", password: "Abcde12", enabled: false },
            { tag: "17 characters", login: "anna@company.ru", password: "Abcdefgh123456789", enabled: false },
            { tag: "not an e-mail", login: "anna", password: "Abcdef12", enabled: false },
            { tag: "no domain label", login: "anna@company", password: "Abcdef12", enabled: false },
            { tag: "Cyrillic domain", login: "anna@почта.рф", password: "Abcdef12", enabled: true },
            { tag: "empty", login: "", password: "", enabled: false }
        ]
    }

    function test_signInButtonFollowsTheForm(data) {
        const page = createPage()
        field(page, "loginField").text = data.login
        field(page, "passwordField").text = data.password
        compare(findChild(page, "signInButton").enabled, data.enabled)
    }

    function test_enterInThePasswordSignsIn() {
        const page = createPage()
        const login = field(page, "loginField")
        const password = field(page, "passwordField")
        login.text = "  anna@company.ru "
        password.forceActiveFocus()
        password.text = "Abcdef12"
        // A login with blanks around it is no e-mail: nothing is handed over.
        keyClick(Qt.Key_Return)
        compare(page.viewModel.lastAccount, "")
        login.text = "anna@company.ru"
        password.forceActiveFocus()
        keyClick(Qt.Key_Return)
        compare(page.viewModel.lastAccount, "anna@company.ru")
        compare(page.viewModel.lastPassword, "Abcdef12")
        // The operator cannot be reached from here: the attempt ends and
        // the page takes credentials again.
        tryCompare(page.viewModel, "state", ActivationViewModel.StateLogingInProgress, 10000)
        tryCompare(page.viewModel, "state", ActivationViewModel.StateCredentialsInput, 60000)
    }

    function test_savedAccountFillsTheFieldsAndHidesItsPassword() {
        const page = createPage()
        page.viewModel.lastAccount = "boss@company.ru"
        page.viewModel.lastPassword = "Secret123"
        compare(field(page, "loginField").text, "boss@company.ru")
        compare(field(page, "passwordField").text, "Secret123")
        compare(field(page, "passwordField").echoMode, TextInput.Password)
        verify(!findChild(page, "revealPassword").enabled)

        // Typed, not saved: it may be shown.
        page.viewModel.lastPassword = ""
        field(page, "passwordField").text = "Typed1234"
        const reveal = findChild(page, "revealPassword")
        verify(reveal.enabled)
        mouseClick(reveal)
        compare(field(page, "passwordField").echoMode, TextInput.Normal)
    }

    function test_removingASavedAccountAsksFirst() {
        const page = createPage()
        page.savedAccounts = ["boss@company.ru", "anna@company.ru"]
        verify(Frames.drawn(page))
        centredAlerts.target = page.viewModel
        centredAlerts.clear()
        const remove = findChild(page, "removeAccount1")
        verify(remove)
        mouseClick(remove)
        compare(centredAlerts.count, 1)
        compare(centredAlerts.signalArguments[0][1], "Are you sure you want remove account?")
        const actions = centredAlerts.signalArguments[0][3]
        compare(actions.length, 2)
        compare(actions[1].text, "OK")
    }

    function test_zoneChoiceIsHiddenUntilUnlocked() {
        const page = createPage()
        const zone = findChild(page, "zoneButton")
        verify(!zone.visible)
        field(page, "loginField").text = page.zoneUnlockLogin
        field(page, "passwordField").text = page.zoneUnlockPassword
        mouseClick(findChild(page, "signInButton"))
        verify(zone.visible)
        // The pair signs nobody in.
        compare(page.viewModel.lastAccount, "")
    }

    function test_versionInTheFooter() {
        const page = createPage()
        verify(page.footer.text.indexOf(page.viewModel.version) > 0)
    }
}
