import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zel.ViewModel 3.0
import "../components"
import "../styles"

// The support chat's page. The chat runs in the browser on this desktop; the
// page gives way as soon as a call comes in.
Page {
    id: page

    readonly property alias viewModel: chat
    // Deployment value: the operator's support chat.
    readonly property string chatUrl: "https://t.me/zel_business_support"
    // The link the page opened last; tests switch the browser off.
    property string openedLink
    property bool openLinksExternally: true

    objectName: "autoFaqPage"
    background: Rectangle { color: Style.windowBackground }

    AutoFAQViewModel {
        id: chat
        onNewCallAppeared: chat.hideMe()
        onBackKey: content.visible = false
    }

    header: PageToolBar {
        title: qsTr("Support chat")
        backObjectName: "autoFaqBackButton"
        onBack: chat.hideMe()
    }

    ColumnLayout {
        id: content
        anchors.centerIn: parent
        width: Math.min(page.width - 2 * Style.spacingHuge, Style.contentMaxWidth)
        spacing: Style.spacingLarge

        EmptyState {
            Layout.fillWidth: true
            iconName: "chat"
            title: qsTr("Support chat")
            hint: qsTr("The chat with our support team opens in your browser.")
        }
        Button {
            objectName: "openChatButton"
            Layout.alignment: Qt.AlignHCenter
            text: qsTr("Open chat")
            highlighted: true
            Accessible.name: text
            onClicked: {
                page.openedLink = page.chatUrl
                if (page.openLinksExternally)
                    Qt.openUrlExternally(page.chatUrl)
            }
        }
    }
}
