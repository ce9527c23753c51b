import QtQuick
import QtTest
import Zel.ViewModel 3.0

// The contact rows' call view model as the list's delegate reaches it: the
// identity in its text form and the source tags as a script array.
TestCase {
    id: testCase
    name: "ListDelegateExtensionViewModel"

    Component { id: rowComponent; ListDelegateExtensionViewModel {} }

    function test_callsTakeWhatTheListHands() {
        const row = createTemporaryObject(rowComponent, testCase)
        verify(row)
        // A type the slot cannot take throws here instead of calling.
        let thrown = ""
        try {
            row.callByIdentity("2;31", ["long_tap", "workplaces_list"])
            row.callToNumber("+74951234567,55", ["contacts_list_sub_menu"])
        } catch (error) {
            thrown = String(error)
        }
        compare(thrown, "")
    }
}
