import QtQuick
import QtQuick.Controls
import QtTest
import Zel.Test 1.0
import Zel.ViewModel 3.0
import "qrc:/qml/views"
import "qrc:/qml/components"

// The contact card over its real view model: who may edit or remove which
// contact, the removal's confirmation and its refusal, a contact that is not
// there, and a number line's call and copy.
PageTestCase {
    id: testCase
    name: "ContactProfileView"
    width: 400
    height: 700
    visible: true
    when: windowShown

    // What an administrator of a company billed "zel" is granted: every
    // feature these pages offer.
    GrantFixture { id: grants }

    function initTestCase() {
        RoleSeparation.informator = grants.informator("admin", "zel")
    }

    Component { id: pageComponent; ContactProfileView { anchors.fill: parent } }
    Component { id: numberLineComponent; ContactNumberLine { width: 360 } }

    SignalSpy { id: confirmations; signalName: "attention2" }
    SignalSpy { id: alerts; signalName: "attention" }
    SignalSpy { id: hidden; signalName: "hideMe" }

    function contactOf(kind, mine) {
        return { kind: kind, fullName: "Anna Lee", isMine: mine, position: "Sales manager", company: "",
                 emails: ["anna@company.ru"] }
    }

    function test_rights_data() {
        return [
            { tag: "administrator, colleague", kind: 2, mine: false, admin: true, edit: true, remove: true },
            { tag: "administrator, own workplace", kind: 2, mine: true, admin: true, edit: true, remove: false },
            { tag: "user, colleague", kind: 2, mine: false, admin: false, edit: false, remove: false },
            { tag: "administrator, service", kind: 3, mine: false, admin: true, edit: false, remove: false },
            { tag: "user, personal", kind: 1, mine: false, admin: false, edit: true, remove: false },
            { tag: "administrator, personal", kind: 1, mine: false, admin: true, edit: true, remove: false }
        ]
    }

    function test_rights(data) {
        const page = createTemporaryObject(pageComponent, testCase, { contactIdent: "2;101" })
        page.contact = contactOf(data.kind, data.mine)
        page.isAdmin = data.admin
        compare(findChild(page, "editButton").visible, data.edit)
        compare(findChild(page, "removeButton").visible, data.remove)
        compare(findChild(page, "contactName").text, "Anna Lee")
        verify(findChild(page, "emailsSection").visible)
    }

    function test_removalIsConfirmedAndItsRefusalShown() {
        // An id no workplace has: refused before anything is sent.
        const page = createTemporaryObject(pageComponent, testCase, { contactIdent: "2;w-7" })
        page.contact = contactOf(2, false)
        page.isAdmin = true
        confirmations.target = page.viewModel
        alerts.target = page.viewModel
        confirmations.clear()
        alerts.clear()
        verify(Frames.drawn(page))
        mouseClick(findChild(page, "removeButton"))
        compare(confirmations.count, 1)
        compare(confirmations.signalArguments[0][1], "Are you sure you want to delete the workplace?")
        const actions = confirmations.signalArguments[0][3]
        compare(actions.length, 2)
        compare(actions[0].text, "Delete")
        actions[0].action()
        tryCompare(alerts, "count", 1)
        compare(alerts.signalArguments[0][0], "Error")
        compare(alerts.signalArguments[0][1], "Something went wrong. Try again later.")
    }

    function test_missingContactAndBack() {
        const page = createTemporaryObject(pageComponent, testCase, { contactIdent: "2;999", fromScreen: "contacts_view" })
        // Said only once the lookup has had its time, which the test ends.
        const patience = findChild(page, "contactNotFoundPatience")
        verify(patience.running)
        verify(!findChild(page, "contactNotFound").visible)
        patience.stop()
        patience.triggered()
        tryVerify(() => findChild(page, "contactNotFound").visible)
        verify(!findChild(page, "editButton").visible)
        hidden.target = page.viewModel
        hidden.clear()
        verify(Frames.drawn(page))
        mouseClick(findChild(page, "backButton"))
        compare(hidden.count, 1)
        // Blocked while the view model waits.
        page.viewModel.waiting = true
        verify(!page.enabled)
    }

    function test_numberLineCallsAndCopies() {
        const line = createTemporaryObject(numberLineComponent, testCase,
                                           { number: "+74957654321", label: "mobile" })
        let calls = 0
        let copied = ""
        line.callRequested.connect(() => ++calls)
        line.copyRequested.connect(text => copied = text)
        verify(Frames.drawn(line))
        mouseClick(findChild(line, "callButton"))
        compare(calls, 1)
        mouseClick(findChild(line, "copyButton"))
        compare(copied, line.displayNumber)
        verify(copied.length > 0)
        line.callsEnabled = false
        mouseClick(findChild(line, "callButton"))
        compare(calls, 1)
    }
}
