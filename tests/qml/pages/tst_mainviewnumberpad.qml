import QtQuick
import QtQuick.Controls
import QtTest
import Zel.Test 1.0
import Zel.ViewModel 3.0
import "qrc:/qml/views"

// The main view's number pad: opened from its button, filled by dial links
// with the number's source, and closed again.
PageTestCase {
    id: testCase
    name: "MainViewNumberPad"
    width: 400
    height: 700
    visible: true
    when: windowShown

    Component { id: mainViewComponent; MainView { anchors.fill: parent } }

    function createMainView() {
        const view = createTemporaryObject(mainViewComponent, testCase)
        verify(view)
        verify(Frames.drawn(view))
        return view
    }

    function test_padOpensFromItsButtonAndCloses() {
        const view = createMainView()
        const slot = findChild(view, "numberPadSlot")
        const open = findChild(view, "openNumberPadButton")
        verify(!slot.visible)
        verify(open.visible)
        verify(view.viewModel.isTopLevel)
        mouseClick(open)
        verify(slot.visible)
        verify(!open.visible)
        // The pad over the tabs is a level of its own for the back key.
        verify(!view.viewModel.isTopLevel)
        tryVerify(() => findChild(slot.item, "numberField").activeFocus)
        clickWhenPlaced(findChild(slot.item, "closePadButton"))
        verify(!slot.visible)
        verify(open.visible)
        verify(view.viewModel.isTopLevel)
    }

    function test_dialLinkFillsThePadWithItsSource() {
        const view = createMainView()
        view.selectTab(2)
        view.viewModel.setNumber("+74951234567")
        const pad = findChild(view, "numberPadSlot").item
        verify(pad.visible)
        compare(view.currentTab, 0)
        compare(pad.number.replace(/[^0-9+]/g, ""), "+74951234567")
        compare(pad.fromScreen, "number_entered_from_link")
    }
}
