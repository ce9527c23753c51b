import QtQuick
import QtQuick.Controls
import QtTest
import Zel.Test 1.0
import Zel.ViewModel 3.0
import ZelTest 1.0
import "qrc:/qml/views"
import "qrc:/qml/components"
import "RemoteTextChecks.js" as Checks

// The contacts tab over its real view model, and its work list over a list
// of the test's own: search, the empty states, the rows' calls and cards, and
// an administrator's controls.
PageTestCase {
    id: testCase
    name: "ContactsView"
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

    Component { id: pageComponent; ContactsView { anchors.fill: parent } }

    // A work list's view model played by the test: it records what the list asks.
    Component {
        id: fakeViewModelComponent

        QtObject {
            property var kovModel: TestContactListModel {
                Component.onCompleted: {
                    append({ contact_identity: "2;101", contact_name: "Anna Lee", contact_position: "Sales manager",
                             contact_number: "+79161234567", contact_list_numbers: ["+79161234567", "+74951112233"],
                             online_state: "online", kind: 2 })
                    append({ contact_identity: "2;108", contact_name: "New Hire", contact_number: "+79160000003",
                             contact_list_numbers: ["+79160000003"], percent_of_creation: 40, kind: 2 })
                    append({ contact_identity: "2;107", contact_name: "Myself Owner", contact_number: "+79160000002",
                             contact_list_numbers: ["+79160000002"], kind: 2, is_mine: true })
                    append({ contact_identity: "3;1", contact_name: "Support line", contact_number: "0611",
                             contact_list_numbers: ["0611"], kind: 3 })
                }
            }
            property bool isAdmin: false
            property bool busy: false
            property bool addWpEnabled: true
            property bool workplacesUpdating: false
            property bool workplacesLoadFailed: false
            property string kovSearchText: ""
            property var calls: []
            property var events: []
            property int creations: 0
            property int reloads: 0
            signal showKovSkeletonView()
            signal hideKovSkeletonView()

            function callByIdentity(identity) { calls.push("contact " + identity) }
            function callToNumber(number, details) { calls.push("number " + number + " " + details) }
            function sendSimpleEvent(name) { events.push(name) }
            function createNewWorkplace() { ++creations }
            function updateWorkplaces() { ++reloads }
        }
    }

    Component { id: emptyListComponent; TestContactListModel {} }

    Component {
        id: officeListComponent

        ContactsOfficeList {
            width: 400
            height: 600
        }
    }

    function makeOfficeList(admin) {
        const viewModel = createTemporaryObject(fakeViewModelComponent, testCase, { isAdmin: admin })
        const list = createTemporaryObject(officeListComponent, testCase, { viewModel: viewModel })
        verify(list)
        tryCompare(list, "count", 4)
        verify(Frames.drawn(list))
        return list
    }

    // A failed hold test leaves no short interval to the next.
    function cleanup() {
        PressHold.reset()
    }

    function test_searchReachesTheViewModelAndEmptyStatesSpeak() {
        const page = createTemporaryObject(pageComponent, testCase)
        verify(page)
        const vm = page.viewModel
        // The first list arrives after the pause of an empty search.
        tryVerify(() => vm.kovModel !== null, 5000)
        const empty = findChild(page, "officeEmptyState")
        // This test's company has nobody.
        tryVerify(() => empty.visible)
        verify(!findChild(page, "createWorkplaceButton").visible)
        const emptyTitle = findChild(page, "officeEmptyState").children[0].title
        compare(emptyTitle, "There’s no contacts here yet.")

        page.searchField.field.forceActiveFocus()
        keyClick("z")
        keyClick("q")
        compare(vm.kovSearchText, "zq")
        // Placeholders while the search waits for the pause.
        verify(findChild(page, "officeSkeleton").visible)
        tryVerify(() => !findChild(page, "officeSkeleton").visible, 5000)
        tryCompare(findChild(page, "officeEmptyState").children[0], "title", "No contacts found")

        // Esc clears the search first.
        keyClick(Qt.Key_Escape)
        compare(page.searchField.text, "")
        compare(vm.kovSearchText, "")
        // The personal list is not offered on the desktop.
        verify(!findChild(page, "contactsTabs").visible)
        verify(!findChild(page, "reloadWorkplacesButton").visible)
    }

    // The company's list could not be fetched: the empty list says so instead
    // of passing for a company without colleagues, offers no creation, and
    // lets anyone ask again, whether or not the header has a reload.
    function test_failedFetchIsToldInsteadOfAnEmptyCompany_data() {
        return [{ tag: "administrator", admin: true }, { tag: "employee", admin: false }]
    }

    function test_failedFetchIsToldInsteadOfAnEmptyCompany(data) {
        const nobody = createTemporaryObject(emptyListComponent, testCase)
        const viewModel = createTemporaryObject(fakeViewModelComponent, testCase,
                                                { isAdmin: data.admin, workplacesLoadFailed: true, kovModel: nobody })
        const list = createTemporaryObject(officeListComponent, testCase, { viewModel: viewModel })
        verify(list)
        const text = findChild(list, "officeEmptyStateText")
        tryVerify(() => text.visible)
        compare(text.title, "The company’s contacts could not be loaded.")
        compare(text.hint, "Check the connection and try again.")
        verify(!findChild(list, "createWorkplaceButton").visible)
        const retry = findChild(list, "retryWorkplacesButton")
        verify(retry.visible)
        verify(Frames.drawn(retry))
        mouseClick(retry)
        compare(viewModel.reloads, 1)
        viewModel.workplacesUpdating = true
        verify(!retry.enabled)
        viewModel.workplacesUpdating = false

        // Fetched again: an empty company is an empty company.
        viewModel.workplacesLoadFailed = false
        compare(text.title, "There’s no contacts here yet.")
        verify(!retry.visible)
        compare(findChild(list, "createWorkplaceButton").visible, data.admin)
    }

    function test_rowsCallAndOpenCards() {
        const list = makeOfficeList(false)
        const vm = list.viewModel
        const pages = []
        list.openPage.connect((url, properties) => pages.push([url, properties.contactIdent, properties.fromScreen]))

        const anna = findChild(list, "officeRow0")
        verify(anna)
        compare(anna.name, "Anna Lee")
        compare(anna.detail, "Sales manager")
        verify(anna.showPresence && anna.online)
        mouseClick(findChild(anna, "callButton"))
        compare(vm.calls, ["contact 2;101"])

        // Two numbers: they open under the row, each called on its own.
        anna.numberCaller = vm
        mouseClick(findChild(anna, "expandButton"))
        const second = findChild(anna, "extensionNumber1")
        verify(second)
        verify(Frames.drawn(list))
        mouseClick(second)
        compare(vm.calls, ["contact 2;101", "number +74951112233 contacts_list_sub_menu"])

        mouseClick(anna, 60, 20)
        compare(pages, [["qrc:/qml/views/ContactProfileView.qml", "2;101", "contacts_view"]])
        compare(vm.events, [SimpleEventData.WorkContactClicked, SimpleEventData.WorkContactClicked])

        // A long press calls the contact's first number.
        PressHold.interval = 50
        mousePress(anna, 60, 20)
        tryVerify(() => vm.calls.length === 3)
        mouseRelease(anna, 60, 20)
        PressHold.reset()
        compare(vm.calls[2], "contact 2;101")

        // A workplace being set up says so.
        compare(findChild(list, "officeRow1").statusText, "Being set up: 40%")
        // Without rights: no administrator's menu.
        verify(!findChild(anna, "rowMenuButton").visible)
        verify(!findChild(list, "addWorkplaceRow").visible)
    }

    // A colleague named with markup by the server is shown as written, and the
    // picture the name points at is never fetched.
    function test_markupInANameIsShownAsWritten() {
        networkRequests.clear()
        const tracker = "http://127.0.0.1:9/tracker.png"
        const viewModel = createTemporaryObject(fakeViewModelComponent, testCase, { isAdmin: false })
        viewModel.kovModel.append({ contact_identity: "2;109", contact_name: "<b>Boss</b><img src=\"" + tracker + "\">",
                                    contact_position: "<font size=\"7\" color=\"red\">CEO</font>",
                                    contact_number: "+79160000009", contact_list_numbers: ["+79160000009"], kind: 2 })
        const list = createTemporaryObject(officeListComponent, testCase, { viewModel: viewModel })
        tryCompare(list, "count", 5)
        // The list makes its rows in the frame after its count has changed.
        tryVerify(() => findChild(list, "officeRow4"))
        const row = findChild(list, "officeRow4")
        verify(Frames.drawn(list))
        Checks.verifyShownAsWritten(testCase, row, "<b>Boss</b><img src=")
        Checks.verifyShownAsWritten(testCase, row, "<font size=")
        // A rich text drawn after the list fetches its picture; the loader
        // serves in order, so a fetch of the tracker would be in the log first.
        const control = "http://127.0.0.1:9/control-contactsview.png"
        const rich = createTemporaryObject(richTextComponent, testCase, { text: "<img src=\"" + control + "\">" })
        verify(Frames.drawn(rich))
        tryVerify(() => networkRequests.urls().indexOf(control) >= 0, 5000)
        compare(networkRequests.urls().indexOf(tracker), -1)
    }

    Component { id: richTextComponent; Text { textFormat: Text.RichText } }

    function test_callsOffWhileTheLineIsDown() {
        const list = makeOfficeList(false)
        list.callsEnabled = false
        const anna = findChild(list, "officeRow0")
        mouseClick(findChild(anna, "callButton"))
        compare(list.viewModel.calls, [])
    }

    function test_administratorManagesWorkplaces() {
        const list = makeOfficeList(true)
        const vm = list.viewModel
        const deletions = []
        list.deleteRequested.connect((identity, name) => deletions.push(identity))
        const anna = findChild(list, "officeRow0")
        verify(findChild(anna, "rowMenuButton").visible)
        // Not on a service contact.
        verify(!findChild(findChild(list, "officeRow3"), "rowMenuButton").visible)

        mouseClick(findChild(anna, "rowMenuButton"))
        const del = findChild(anna, "deleteWorkplaceItem")
        tryVerify(() => del.visible)
        mouseClick(del)
        compare(deletions, ["2;101"])

        // The own workplace cannot be deleted.
        const own = findChild(list, "officeRow2")
        mouseClick(findChild(own, "rowMenuButton"))
        const ownDelete = findChild(own, "deleteWorkplaceItem")
        tryVerify(() => ownDelete.visible)
        verify(!ownDelete.enabled)
        keyClick(Qt.Key_Escape)

        const add = findChild(list, "addWorkplaceRow")
        verify(add.visible)
        mouseClick(add)
        compare(vm.creations, 1)
        vm.addWpEnabled = false
        verify(!add.enabled)
    }

    function test_skeletonFollowsTheViewModel() {
        const list = makeOfficeList(false)
        const skeleton = findChild(list, "officeSkeleton")
        verify(!skeleton.visible)
        list.viewModel.showKovSkeletonView()
        verify(skeleton.visible)
        verify(!findChild(list, "officeListView").visible)
        list.viewModel.hideKovSkeletonView()
        verify(!skeleton.visible)
    }
}
