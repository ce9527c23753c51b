import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtWebView
import "../styles"

// A page of an outside web site inside the window: its loading shows as a
// bar on top, and a load that fails (no network, a connection dropped) is
// told in place with a way to try again, never left as a blank or a
// spinner. The web engine starts with the first such pane. Where it cannot
// run (as root with its sandbox on, which would end the program) the page
// is offered to the browser instead.
Item {
    id: pane

    property url url
    // The engine's own words for the last failed load; empty while none.
    property string failure
    readonly property bool failed: failure.length > 0
    readonly property bool usable: typeof context === "undefined" || context.webPagesUsable
    readonly property bool canGoBack: engine.item ? engine.item.canGoBack : false
    readonly property bool loading: engine.item ? engine.item.loading : false
    // The web view, once made; tests reach the page's content through it.
    readonly property var webView: engine.item

    // Every new address the page shows, redirects and links included.
    signal addressChanged(url address)

    function goBack() {
        if (engine.item)
            engine.item.goBack()
    }

    function reload() {
        failure = ""
        if (engine.item)
            engine.item.reload()
    }

    Loader {
        id: engine
        anchors.fill: parent
        active: pane.usable
        visible: !pane.failed

        sourceComponent: WebView {
            objectName: "webView"
            url: pane.url
            onUrlChanged: pane.addressChanged(url)
            onLoadingChanged: request => {
                if (request.status === WebView.LoadStartedStatus)
                    pane.failure = ""
                else if (request.status === WebView.LoadFailedStatus)
                    pane.failure = request.errorString.length > 0 ? request.errorString : qsTr("Unknown error")
            }
        }
    }

    LoadingStrip {
        objectName: "webLoading"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        visible: pane.loading && !pane.failed
        // The share loaded, once the page has told some.
        progress: engine.item && engine.item.loadProgress > 0 ? engine.item.loadProgress / 100 : -1
    }

    ColumnLayout {
        objectName: "webFailure"
        anchors.centerIn: parent
        width: Math.min(parent.width - 2 * Style.spacingHuge, Style.contentMaxWidth)
        visible: pane.failed || !pane.usable
        spacing: Style.spacingMedium

        Icon {
            Layout.alignment: Qt.AlignHCenter
            name: pane.usable ? "cloud_off" : "open_in_browser"
            size: Style.iconSizeHuge
            color: Style.textDisabled
        }
        Label {
            Layout.fillWidth: true
            text: pane.usable ? qsTr("The page could not be loaded") : qsTr("The page cannot be shown here")
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            font.pixelSize: Style.fontSizeMedium
            font.weight: Font.DemiBold
            color: Style.textPrimary
        }
        Label {
            Layout.fillWidth: true
            text: pane.usable
                  ? qsTr("Check your internet connection and try again.")
                  : qsTr("Web pages do not open in the window while the program runs as root. Open the page in your browser instead.")
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            font.pixelSize: Style.fontSizeNormal
            color: Style.textSecondary
        }
        Label {
            objectName: "webFailureDetail"
            Layout.fillWidth: true
            visible: text.length > 0
            text: pane.failure
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            font.pixelSize: Style.fontSizeSmall
            color: Style.textDisabled
        }
        Button {
            objectName: "webRetry"
            Layout.alignment: Qt.AlignHCenter
            text: pane.usable ? qsTr("Try again") : qsTr("Open in the browser")
            highlighted: true
            Accessible.name: text
            onClicked: pane.usable ? pane.reload() : Qt.openUrlExternally(pane.url)
        }
    }
}
