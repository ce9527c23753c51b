import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zel.ViewModel 3.0
import "../components"
import "../styles"

// A web page the operator asks the user to see (a poll), inside the window
// under its caption.
Page {
    id: page

    property string caption
    property url webUrl

    readonly property alias viewModel: screen
    readonly property alias web: pane

    objectName: "webViewPage"
    background: Rectangle { color: Style.windowBackground }

    SimpleViewModel {
        id: screen
        onBackKey: pane.visible = false
    }

    header: PageHeader {
        title: page.caption
        backName: "webViewBackButton"
        onBack: screen.hideMe()
    }

    WebPane {
        id: pane
        anchors.fill: parent
        url: page.webUrl
    }
}
