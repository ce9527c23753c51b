import QtQuick
import QtTest
import Zel.Test 1.0
import Zel.ViewModel 3.0

// The contact rows' call view model as the list's delegate reaches it: the
// identity in its text form and the source tags as a script array, each
// carried to the request it makes.
PageTestCase {
    id: testCase
    name: "ListDelegateExtensionViewModel"

    Component { id: rowComponent; ListDelegateExtensionViewModel {} }
    FakeCalls { id: queue; accountSipLogin: "700" }

    function test_callsTakeWhatTheListHands() {
        const row = createTemporaryObject(rowComponent, testCase)
        verify(row)
        queue.clearActions()
        queue.recordActionsOf(row)
        // A type the slot cannot take throws here instead of calling.
        row.callByIdentity("2;31", ["long_tap", "workplaces_list"])
        row.callToNumber("+74957770011", ["contacts_list_sub_menu"])
        compare(queue.actions, ["IA_ContactCopyRequester 2;31", "IA_RequestCurrentAccount",
                                "IA_MakeCall +74957770011 contacts_list_sub_menu"])
    }
}
