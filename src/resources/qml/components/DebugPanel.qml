import QtQuick
import QtQuick.Controls
import "../styles"

// Developers' facts at the top of the window: where the web API is and
// whether the log goes to a file. Shown only under a debug settings file.
Rectangle {
    id: panel

    property var viewModel

    function refresh() {
        visible = viewModel ? viewModel.isNeedShowDebugInfo() : false
        debugText.text = visible ? viewModel.getDebugInfo().trim() : ""
    }

    visible: false
    implicitHeight: visible ? debugText.implicitHeight + 2 * Style.spacingTiny : 0
    color: Style.warningBackground

    Label {
        id: debugText
        anchors.fill: parent
        anchors.margins: Style.spacingTiny
        anchors.leftMargin: Style.spacingSmall
        font.pixelSize: Style.fontSizeSmall
        color: Style.textSecondary
        elide: Text.ElideRight
        textFormat: Text.PlainText
    }
}
