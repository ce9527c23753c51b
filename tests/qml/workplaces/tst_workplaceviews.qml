import QtQuick
import QtQuick.Controls
import QtTest
import Zel.Test 1.0
import Zel.ViewModel 3.0
import "qrc:/qml/views"
import "qrc:/qml/components"

// The workplace pages over their real view model, the real actions and the
// demo company of the operator stand-in: every step of the form (loading
// the numbers and a colleague's data, the form, sending, done), the free
// places and the fee, refusals shown under their fields with what was typed
// kept, and the dialog of a failed request with its Retry and Cancel.
TestCase {
    id: testCase
    name: "WorkplaceViews"
    width: 400
    height: 700
    visible: true
    when: windowShown

    readonly property string ivan: "2;9007199254740993"

    Component { id: addComponent; EditWorkplaceView { anchors.fill: parent } }
    Component { id: ownComponent; EditOwnWorkplaceView { anchors.fill: parent } }
    Component { id: ownCardComponent; OwnContactProfileView { anchors.fill: parent } }

    SignalSpy { id: finished; signalName: "popAllFromStack" }
    SignalSpy { id: rateOffered; signalName: "showRateAppScreen" }
    GrantFixture { id: grants }

    function initTestCase() {
        RoleSeparation.informator = grants.informator("admin", "zel")
    }

    function init() {
        verify(standIn.answer({}))
    }

    function open(component, properties) {
        const page = createTemporaryObject(component, testCase, properties ? properties : {})
        verify(page)
        finished.target = page.viewModel
        finished.clear()
        return page
    }

    function field(page, name) {
        return findChild(page, name).field
    }

    function errorOf(page, name) {
        const label = findChild(page, name + "Error")
        return label.visible ? label.text : ""
    }

    // Typed as a person types: the field's text is replaced key by key.
    function type(page, name, text) {
        const input = field(page, name)
        input.forceActiveFocus()
        input.selectAll()
        keyClick(Qt.Key_Delete)
        for (let i = 0; i < text.length; ++i)
            keyClick(text[i])
        compare(input.text, text)
    }

    function fillNewColleague(page, name, login, extension) {
        type(page, "nameField", name)
        type(page, "positionField", "Courier")
        type(page, "extensionField", extension)
        type(page, "emailField", login)
        type(page, "passwordField", "Courier-7")
    }

    // Answers the requests held under name once one has arrived (the
    // release answers what it finds at once, so it is tried until it finds one).
    function releaseHeld(name) {
        let released = 0
        tryVerify(() => released > 0 || (released = standIn.release(name)) > 0, 10000,
                  "no request held under " + name)
        return true
    }

    // Whether any text property of object holds text.
    function holdsText(object, text) {
        for (const key in object) {
            const value = object[key]
            if (typeof value === "string" && value.indexOf(text) >= 0)
                return true
        }
        return false
    }

    function next(page) {
        const button = findChild(page, "workplaceNextButton")
        verify(button.enabled)
        mouseClick(button)
    }

    function waitForInput(page) {
        tryCompare(page, "step", "input", 10000)
        verify(!findChild(page, "workplaceLoading").visible)
    }

    function test_addingAWorkplace() {
        verify(standIn.answer({
            "getCLINumbersVariants": { "hold": "numbers",
                                       "result": { "cliVariants": ["+74951230100", "+74951230101"] } },
            "getWorkplacesCount": { "result": { "workplace_count": 8, "workplace_used_count": 5,
                                                "workplace_free_count": 3 } },
            "addWorkplace": { "hold": "sending", "result": { "success": true } }
        }))
        const page = open(addComponent)
        compare(page.objectName, "editWorkplacePage")
        compare(page.headerCaption, "New workplace")
        // Loading the numbers: the form waits.
        verify(findChild(page, "workplaceLoading").visible)
        verify(releaseHeld("numbers"))
        waitForInput(page)
        tryCompare(findChild(page, "freePlacesLine"), "text", "Number of available free places: 3", 10000)
        verify(!findChild(page, "workplaceFeeLine").visible)
        compare(page.viewModel.definedNumbersModel.currentIndex, 0)

        fillNewColleague(page, "Petr Ivanov", "petr.ivanov@demo.zel.test", "150")
        next(page)
        compare(page.step, "sending")
        verify(findChild(page, "workplaceSending").visible)
        verify(!field(page, "nameField").enabled)
        verify(releaseHeld("sending"))
        tryCompare(finished, "count", 1, 10000)
        compare(page.step, "done")
        const sent = standIn.paramsOf("addWorkplace")
        const form = sent[sent.length - 1]
        compare(form.wp_name, "Petr Ivanov")
        compare(form.wp_position, "Courier")
        compare(form.wp_extention, "150")
        compare(form.wp_login, "petr.ivanov@demo.zel.test")
        compare(form.wp_password, "Courier-7")
        compare(form.wp_cli, "+74951230100")
    }

    function test_noFreePlaceTellsTheFee() {
        verify(standIn.answer({
            "getWorkplacesCount": { "result": { "workplace_count": 8, "workplace_used_count": 8,
                                                "workplace_free_count": 0 } }
        }))
        const page = open(addComponent)
        waitForInput(page)
        tryCompare(findChild(page, "freePlacesLine"), "text", "Number of available free places: 0", 10000)
        const fee = findChild(page, "workplaceFeeLine")
        verify(fee.visible)
        verify(fee.text.startsWith("The monthly fee will be increased by: "))
        verify(fee.text.indexOf("350") > 0, fee.text)
    }

    function test_inputLimits() {
        const page = open(addComponent)
        waitForInput(page)
        compare(field(page, "nameField").maximumLength, 120)
        compare(field(page, "positionField").maximumLength, 41)
        compare(field(page, "emailField").maximumLength, 128)
        compare(field(page, "passwordField").maximumLength, 16)
        // Digits only, at most four.
        field(page, "extensionField").forceActiveFocus()
        keyClick("1")
        keyClick("a")
        keyClick("2")
        keyClick("3")
        keyClick("4")
        keyClick("5")
        compare(field(page, "extensionField").text, "1234")
        // Characters no address has are not taken; "@" once.
        field(page, "emailField").forceActiveFocus()
        for (const character of "an na@@x<")
            keyClick(character)
        compare(field(page, "emailField").text, "anna@x")
        verify(!field(page, "emailField").acceptableInput)
        // A password's characters only.
        field(page, "passwordField").forceActiveFocus()
        for (const character of "Ab 1;")
            keyClick(character)
        compare(field(page, "passwordField").text, "Ab1")
    }

    function test_refusalsShowAndKeepWhatWasTyped() {
        const page = open(addComponent)
        waitForInput(page)
        // Checked here: nothing is sent.
        const before = standIn.paramsOf("addWorkplace").length
        type(page, "extensionField", "112")
        next(page)
        compare(page.step, "input")
        compare(errorOf(page, "nameField"), "This field is required")
        compare(errorOf(page, "extensionField"), "")
        type(page, "nameField", "Petr Sidorov")
        next(page)
        compare(errorOf(page, "nameField"), "")
        compare(errorOf(page, "extensionField"), "Emergency numbers (101, 102, 103, 104, 112) are not allowed")
        compare(standIn.paramsOf("addWorkplace").length, before)

        // Refused by the company: a colleague's e-mail.
        fillNewColleague(page, "Petr Sidorov", "ivan.orlov@demo.zel.test", "151")
        next(page)
        tryCompare(page, "step", "input", 10000)
        tryCompare(findChild(page, "emailFieldError"), "text", "This Email already in use", 10000)
        verify(!findChild(page, "hiddenFieldsRefusal").visible)
        compare(errorOf(page, "extensionField"), "")
        compare(errorOf(page, "nameField"), "")
        compare(field(page, "nameField").text, "Petr Sidorov")
        compare(field(page, "emailField").text, "ivan.orlov@demo.zel.test")
        compare(standIn.paramsOf("addWorkplace").length, before + 1)
    }

    function test_failedAddOffersRetryAndKeepsTheForm_data() {
        return [
            { tag: "server error", fault: { "error": { "code": -32603, "message": "Internal error" } } },
            { tag: "no free places", fault: { "error": { "code": -32000, "message": "No free workplaces" } } },
            { tag: "connection lost", fault: { "drop": true } }
        ]
    }

    function test_failedAddOffersRetryAndKeepsTheForm(data) {
        verify(standIn.answer({ "addWorkplace": data.fault }))
        const page = open(addComponent)
        waitForInput(page)
        const row = test_failedAddOffersRetryAndKeepsTheForm_data().findIndex(entry => entry.tag === data.tag)
        const name = "Retry Number" + row
        const login = "retry" + row + "@demo.zel.test"
        const extension = String(160 + row)
        fillNewColleague(page, name, login, extension)
        next(page)
        const dialog = findChild(page, "workplaceConnectionError")
        tryVerify(() => dialog.opened, 10000)
        compare(dialog.title, "Conection error")
        compare(dialog.text, "Network connection aborted")
        compare(dialog.actions.length, 2)
        compare(dialog.actions[0].text, "Retry")
        compare(dialog.actions[1].text, "Cancel")
        verify(Frames.drawn(dialog.contentItem))

        // Cancel: the form as it was.
        mouseClick(findChild(dialog.contentItem, "alertButton1"))
        tryVerify(() => !dialog.visible)
        compare(page.step, "input")
        compare(field(page, "nameField").text, name)
        compare(field(page, "emailField").text, login)
        compare(field(page, "extensionField").text, extension)
        compare(field(page, "passwordField").text, "Courier-7")
        compare(finished.count, 0)

        // Again, and Retry once the fault is gone: the same form goes out.
        next(page)
        tryVerify(() => dialog.opened, 10000)
        verify(standIn.answer({}))
        verify(Frames.drawn(dialog.contentItem))
        mouseClick(findChild(dialog.contentItem, "alertButton0"))
        tryCompare(finished, "count", 1, 10000)
        const sent = standIn.paramsOf("addWorkplace")
        compare(sent[sent.length - 1].wp_login, login)
    }

    function test_editingAColleague() {
        verify(standIn.answer({
            "getWorkplaceDataByAdmin": { "hold": "adminData", "result": { "wpdata_list": [
                { "wp_login": "ivan.orlov@demo.zel.test", "wp_password": "Wp-ivan-103",
                  "wp_cli": "+74951230101" }] } }
        }))
        const page = open(addComponent, { contactId: ivan, nextButtonText: "Save", headerCaption: "Editing" })
        verify(page.editing)
        verify(page.viewModel.editMode)
        tryCompare(page, "step", "loadingAdminData", 10000)
        verify(findChild(page, "workplaceLoading").visible)
        verify(releaseHeld("adminData"), "the stored data held: " + standIn.calledMethods())
        waitForInput(page)
        // No free places are told for a workplace that exists.
        verify(!findChild(page, "workplacePlacesNote").visible)
        compare(field(page, "emailField").text, "ivan.orlov@demo.zel.test")
        compare(field(page, "passwordField").text, "Wp-ivan-103")
        compare(page.viewModel.definedNumbersModel.currentNumberValue, "+74951230101")
        compare(findChild(page, "workplaceNextButton").text, "Save")

        // The colleague's name, position and extension, as the company list has them.
        tryCompare(field(page, "nameField"), "text", "Ivan Orlov", 10000)
        compare(field(page, "positionField").text, "Sales manager")
        compare(field(page, "extensionField").text, "103")
        type(page, "positionField", "Head of sales")
        // The extension the colleague has goes out unchanged, though it is an
        // emergency number.
        next(page)
        tryCompare(finished, "count", 1, 10000)
        const sent = standIn.paramsOf("editWorkplace")
        const form = sent[sent.length - 1]
        compare(form.wp_position, "Head of sales")
        compare(form.wp_extention, "103")
        compare(form.wp_cli, "+74951230101")
        compare(form.wp_password, "Wp-ivan-103")
    }

    function test_failedLoadingIsRetriedOrLeft() {
        verify(standIn.answer({
            "getCLINumbersVariants": [{ "error": { "code": -32000, "message": "Busy" } },
                                      { "result": { "cliVariants": ["+74951230100"] } }],
            "getWorkplaceDataByAdmin": { "error": { "code": -32000, "message": "Busy" } }
        }))
        const page = open(addComponent, { contactId: ivan })
        const dialog = findChild(page, "workplaceConnectionError")
        tryVerify(() => dialog.opened, 10000)
        compare(page.failedStep, "loadingNumbers")
        verify(Frames.drawn(dialog.contentItem))
        mouseClick(findChild(dialog.contentItem, "alertButton0"))
        // The numbers come on the second try; the stored data fails.
        tryVerify(() => dialog.opened && page.failedStep === "loadingAdminData", 10000)
        verify(Frames.drawn(dialog.contentItem))
        mouseClick(findChild(dialog.contentItem, "alertButton1"))
        tryVerify(() => !dialog.visible)
        compare(page.step, "input")
        compare(field(page, "emailField").text, "")
    }

    function test_backLeavesTheForm() {
        const page = open(addComponent)
        waitForInput(page)
        mouseClick(findChild(page, "editWorkplaceBackButton"))
        compare(finished.count, 1)
    }

    function test_ownWorkplace() {
        verify(standIn.useOwnAccount())
        verify(standIn.answer({ "editWorkplace": { "hold": "saving", "result": { "editing_token": "edit-own" } } }))
        const page = open(ownComponent)
        rateOffered.target = page.viewModel
        rateOffered.clear()
        verify(page.viewModel.editMode)
        waitForInput(page)
        tryCompare(field(page, "nameField"), "text", "Olga Petrova", 10000)
        compare(field(page, "positionField").text, "Director")
        compare(field(page, "extensionField").text, "101")
        verify(!findChild(page, "emailField").visible)
        verify(!findChild(page, "passwordField").visible)
        compare(findChild(page, "ownWorkplaceEmail").value, "admin@demo.zel.test")
        // The account's number is the caller number.
        compare(page.viewModel.definedNumbersModel.currentNumberValue, "+74951230100")

        type(page, "positionField", "Chief director")
        next(page)
        compare(page.step, "sending")
        verify(releaseHeld("saving"))
        tryCompare(finished, "count", 1, 10000)
        const sent = standIn.paramsOf("editWorkplace")
        const form = sent[sent.length - 1]
        compare(String(form.wp_id), "8589934593")
        compare(form.wp_login, "admin@demo.zel.test")
        compare(form.wp_position, "Chief director")
        // The extension the workplace has, though it is an emergency number.
        compare(form.wp_extention, "101")
        // The account's password goes with the change, unchecked; the page
        // and its view model never held it.
        compare(form.wp_password, "Demo-admin-1")
        compare(page.viewModel.password, "")
        verify(!holdsText(page.viewModel, "Demo-admin-1"))
        verify(!holdsText(page.account, "Demo-admin-1"))

        // A new picture: the offer to rate the program follows a little later.
        page.account.avatarUpdatingCompleted()
        page.account.avatarUpdatingCompleted()
        rateOffered.wait(5000)
        compare(rateOffered.count, 1)
    }

    // The own page hides the sign-in e-mail and password, yet the server may
    // refuse them: its reasons show below the form, which stays as typed.
    function test_ownWorkplaceShowsRefusalsOfHiddenFields() {
        verify(standIn.useOwnAccount())
        verify(standIn.answer({ "editWorkplace": { "error": {
            "code": -32602, "message": "Invalid params",
            "data": [{ "attribute": "wp_login", "code": "B_WP_USED_BY_CUSTOMER" },
                     { "attribute": "wp_password", "code": "B_WRONG_PASSWORD_PATTERN" }] } } }))
        const page = open(ownComponent)
        waitForInput(page)
        const refusal = findChild(page, "hiddenFieldsRefusal")
        verify(!refusal.visible)
        type(page, "positionField", "Chief director")
        next(page)
        tryCompare(page, "step", "input", 10000)
        tryVerify(() => refusal.visible, 10000)
        const text = findChild(page, "hiddenFieldsRefusalText").text
        verify(text.indexOf("E-mail: This Email already in use as administrator") >= 0, text)
        verify(text.indexOf("Password: Wrong password pattern") >= 0, text)
        compare(field(page, "positionField").text, "Chief director")
        compare(finished.count, 0)
    }

    // A demo account has no workplace: its card offers no editor, and the
    // editor, opened anyway, says so at once instead of waiting for one.
    function test_demoAccountHasNoWorkplaceToEdit() {
        verify(standIn.useDemoAccount())
        const card = createTemporaryObject(ownCardComponent, testCase)
        verify(card)
        const page = open(ownComponent)
        tryVerify(() => findChild(page, "noWorkplaceNote").visible, 10000)
        verify(!findChild(page, "workplaceLoading").visible)
        verify(!findChild(page, "workplaceNextButton").visible)
        tryVerify(() => card.account.known, 10000)
        verify(!findChild(card, "editOwnWorkplaceButton").visible)

        // Signed in to a business account, the card offers the editor again.
        verify(standIn.useOwnAccount())
        tryVerify(() => findChild(card, "editOwnWorkplaceButton").visible, 10000)
    }

    // An error that comes when the page waits for no request (the form is
    // in front of the user) is no failed step: nothing opens, and nothing is
    // sent unasked.
    function test_lateErrorSendsNothing_data() {
        return [
            { tag: "colleague's page", component: addComponent },
            { tag: "own page", component: ownComponent }
        ]
    }

    function test_lateErrorSendsNothing(data) {
        verify(standIn.useOwnAccount())
        const page = open(data.component)
        waitForInput(page)
        const dialog = findChild(page, "workplaceConnectionError")
        page.viewModel.connectionError(0)
        verify(!dialog.visible)
        compare(page.failedStep, "")
        page.retry()
        compare(page.step, "input")
        compare(finished.count, 0)
    }
}
