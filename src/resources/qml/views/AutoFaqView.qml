import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zel.ViewModel 3.0
import "../components"
import "../styles"

// The support chat: the chat service's widget inside the window. The page
// gives way as soon as a call comes in or any pop-up opens over it.
Page {
    id: page

    readonly property alias viewModel: chat
    readonly property alias web: pane
    // Deployment value: the chat service's widget page for the operator.
    property url chatUrl: "https://chat.zel.invalid/autofaq/"
    property bool leaving: false

    objectName: "autoFaqPage"
    background: Rectangle { color: Style.windowBackground }

    // Once only: a second call or pop-up must not take the page below too.
    function leave() {
        if (leaving)
            return
        leaving = true
        chat.hideMe()
    }

    // A pop-up shows its item in the window's overlay, modal ones with a
    // dimmer; the buttons' tool tips do not count.
    function leaveForPopUps() {
        const overlay = page.Overlay.overlay
        if (!overlay || !page.visible)
            return
        const toolTip = ToolTip.toolTip.contentItem ? ToolTip.toolTip.contentItem.parent : null
        for (let i = 0; i < overlay.children.length; ++i) {
            const item = overlay.children[i]
            if (item.visible && item !== toolTip) {
                page.leave()
                return
            }
        }
    }

    AutoFAQViewModel {
        id: chat
        onNewCallAppeared: page.leave()
        onBackKey: pane.visible = false
    }

    Connections {
        target: page.Overlay.overlay
        // An opening pop-up joins the overlay first and shows right after.
        function onChildrenChanged() {
            Qt.callLater(page.leaveForPopUps)
        }
    }

    header: PageToolBar {
        title: qsTr("Support chat")
        backObjectName: "autoFaqBackButton"
        onBack: page.leave()
    }

    WebPane {
        id: pane
        anchors.fill: parent
        url: page.chatUrl
    }
}
