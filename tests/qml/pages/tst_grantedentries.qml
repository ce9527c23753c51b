import QtQuick
import QtQuick.Controls
import QtTest
import Zel.Test 1.0
import Zel.ViewModel 3.0
import ZelTest 1.0
import "qrc:/qml/views"
import "qrc:/qml/components"

// The program's grant table on every screen that it governs: for each role
// and billing, which entries show. The informator decides over the real
// grant file (":/data/grant.json"); the table below is what that file says
// an administrator or an employee of a company billed "zel" or "itl" sees.
PageTestCase {
    id: testCase
    name: "GrantedEntries"
    width: 400
    height: 700
    visible: true
    when: windowShown

    GrantFixture { id: grants }
    // The own card's account.
    HistoryFixture { id: accounts }

    Component { id: profileComponent; ProfileExtView { anchors.fill: parent } }
    Component { id: ownProfileComponent; OwnContactProfileView { anchors.fill: parent } }
    Component { id: cardComponent; ContactProfileView { anchors.fill: parent } }
    Component { id: mainViewComponent; MainView { anchors.fill: parent } }
    Component { id: menuComponent; HistoryRowMenu {} }
    Component { id: officeListComponent; ContactsOfficeList { width: 400; height: 600 } }

    // The work list's view model, played by the test.
    Component {
        id: workListViewModel

        QtObject {
            property var kovModel: TestContactListModel {
                Component.onCompleted: append({ contact_identity: "2;101", contact_name: "Anna Lee",
                                                contact_position: "Sales manager", contact_number: "101",
                                                contact_list_numbers: ["101"], kind: 2 })
            }
            property bool isAdmin: false
            property bool busy: false
            property bool addWpEnabled: true
            property bool workplacesUpdating: false
            property string kovSearchText: ""
            signal showKovSkeletonView()
            signal hideKovSkeletonView()
        }
    }

    function cleanup() {
        RoleSeparation.informator = null
        accounts.useWorkplace("")
    }

    // Entry: what shows it (the feature of the grant table, with the
    // administrator's role where the screen asks for it besides).
    function test_entriesFollowTheGrantTable_data() {
        const all = ["analytics", "recordings", "payments", "numbers", "services", "account", "blacklist",
                     "history", "avatar", "workplaces"]
        return [
            { tag: "administrator, zel", role: "admin", billing: "zel", granted: all },
            { tag: "administrator, itl", role: "admin", billing: "itl",
              granted: ["analytics", "recordings", "payments", "account", "cloudhistory"] },
            { tag: "employee, zel", role: "employee", billing: "zel",
              granted: ["analytics", "recordings", "history", "avatar", "workplaces"] },
            { tag: "employee, itl", role: "employee", billing: "itl",
              granted: ["analytics", "recordings", "cloudhistory"] },
            { tag: "role not known yet, zel", role: "", billing: "zel",
              granted: ["analytics", "recordings", "history", "avatar", "workplaces"] },
            { tag: "billing in other letter case", role: "admin", billing: "ZEL",
              granted: ["analytics", "recordings", "payments", "account"] }
        ]
    }

    function test_entriesFollowTheGrantTable(data) {
        const granted = feature => data.granted.indexOf(feature) >= 0
        const admin = data.role === "admin"
        RoleSeparation.informator = grants.informator(data.role, data.billing)

        // The profile's entries.
        const profile = createTemporaryObject(profileComponent, testCase)
        const shown = name => findChild(profile, name).visible
        compare(shown("reportsEntry"), granted("analytics"), "call statistics")
        compare(shown("callRecordsEntry"), granted("recordings"), "call records")
        compare(shown("paymentsEntry"), granted("payments"), "payments")
        compare(shown("numbersEntry"), granted("numbers"), "numbers")
        compare(shown("businessSection"), granted("numbers") || granted("payments"), "business section")
        compare(shown("servicesEntry"), granted("services"), "services")
        compare(shown("callRecordingServiceEntry"), granted("services"), "call recording service")
        compare(shown("accountInfoEntry"), granted("account"), "account details")
        compare(shown("blacklistEntry"), granted("blacklist"), "blacklist")

        // The own card: the picture's change and the own workplace's editor.
        // The editor is for an account with a workplace (a demo account has none).
        accounts.useAccount(data.billing)
        accounts.useWorkplace("")
        const own = createTemporaryObject(ownProfileComponent, testCase)
        compare(findChild(own, "changeAvatarButton").visible, granted("avatar"), "change photo")
        tryCompare(own.account, "workplaceId", "")
        compare(findChild(own, "editOwnWorkplaceButton").visible, false, "edit own workplace, none")
        accounts.useWorkplace("3107")
        tryCompare(own.account, "workplaceId", "3107")
        compare(findChild(own, "editOwnWorkplaceButton").visible, granted("workplaces"), "edit own workplace")

        // A colleague's card: its administration, for administrators.
        const card = createTemporaryObject(cardComponent, testCase, { contactIdent: "2;101" })
        card.contact = { kind: 2, fullName: "Anna Lee", isMine: false, position: "", company: "", emails: [] }
        card.isAdmin = admin
        compare(findChild(card, "editButton").visible, admin && granted("workplaces"), "edit colleague")
        compare(findChild(card, "removeButton").visible, admin && granted("workplaces"), "remove colleague")

        // The work list's administration.
        const listViewModel = createTemporaryObject(workListViewModel, testCase, { isAdmin: admin })
        const list = createTemporaryObject(officeListComponent, testCase, { viewModel: listViewModel })
        tryCompare(list, "count", 1)
        tryVerify(() => findChild(list, "officeRow0"))
        compare(findChild(findChild(list, "officeRow0"), "rowMenuButton").visible, admin && granted("workplaces"),
                "workplace menu")

        // Blocking a number from the history.
        const menu = createTemporaryObject(menuComponent, testCase)
        menu.open()
        tryCompare(menu, "opened", true)
        compare(findChild(menu.contentItem, "blockNumberItem").visible, granted("blacklist"), "block number")
        menu.close()
    }

    // The calls tab is the operator's cloud history for those granted it,
    // the history kept here for those granted that, and nothing before the
    // grants are known.
    function test_callsTabKind_data() {
        return [
            { tag: "administrator, zel", role: "admin", billing: "zel", page: "qrc:/qml/views/HistoryView.qml" },
            { tag: "employee, itl", role: "employee", billing: "itl", page: "qrc:/qml/views/CloudHistoryView.qml" },
            { tag: "administrator, itl", role: "admin", billing: "itl", page: "qrc:/qml/views/CloudHistoryView.qml" },
            { tag: "unknown billing", role: "admin", billing: "", page: "" }
        ]
    }

    function test_callsTabKind(data) {
        const view = createTemporaryObject(mainViewComponent, testCase)
        verify(view)
        // In place of what the main view's own informator says of this test's account.
        RoleSeparation.informator = grants.informator(data.role, data.billing)
        compare(findChild(view, "callsTabPage").source.toString(), data.page)
    }

    // Without an informator (no main view) every feature is denied.
    function test_nothingWithoutAnInformator() {
        RoleSeparation.informator = null
        for (const feature of RoleSeparation.features) {
            compare(RoleSeparation[feature + "Granted"], false, feature)
            compare(RoleSeparation.isGranted(feature), false, feature)
        }
        const informator = grants.informator("admin", "zel")
        RoleSeparation.informator = informator
        verify(RoleSeparation.workplacesGranted)
        grants.forget(informator)
        tryVerify(() => !RoleSeparation.workplacesGranted)
    }
}
