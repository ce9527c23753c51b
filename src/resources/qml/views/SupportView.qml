import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zel.ViewModel 3.0
import "../components"
import "../styles"
import "../utils.js" as Utils

// Help from the operator: the support chat, a call to the help desk and, for
// administrators, the answers to frequent questions.
Page {
    id: page

    readonly property alias viewModel: support
    // Deployment values: the operator's toll-free help desk and its chat in
    // the messaging service.
    readonly property string supportNumber: "88005550100"
    readonly property string supportChatUrl: "https://t.me/zel_business_support"
    // The link the page opened last; tests switch the browser off.
    property string openedLink
    property bool openLinksExternally: true

    function action(text, fn) {
        return Utils.alertAction(page, text, fn)
    }

    function openChat() {
        support.copyPersonalAccountToClipboard()
        page.openedLink = page.supportChatUrl
        if (page.openLinksExternally)
            Qt.openUrlExternally(page.supportChatUrl)
    }

    function askForCall() {
        if (support.isDemoAccount || support.isRegistrationInProgress) {
            support.attention2(qsTr("Call Support"),
                               qsTr("Call the number\n%1\nfor technical support").arg(page.supportNumber), "",
                               [action(qsTr("Cancel"))])
            return
        }
        support.attention2(qsTr("There was a question?"), qsTr("Contact Support"), "",
                           [action(qsTr("Call"), () => support.supportCall(page.supportNumber)),
                            action(qsTr("Cancel"))])
    }

    objectName: "supportPage"
    background: Rectangle { color: Style.windowBackground }

    SupportViewModel {
        id: support

        onBackKey: content.visible = false
        onConnectionRequestCallback: isConnected => {
            if (!isConnected) {
                support.attention2(qsTr("No internet connection"),
                                   qsTr("Internet access is required for the support chat to work. Check your connection."),
                                   "", [page.action(qsTr("OK"))])
                return
            }
            support.copyPersonalAccountToClipboard()
            support.attention2(qsTr("Go to support chat"),
                               qsTr("You will be transferred to the telegram support chat, your contract number will be copied to the clipboard."),
                               "", [page.action(qsTr("Continue"), () => page.openChat()), page.action(qsTr("Cancel"))])
        }
    }

    header: PageToolBar {
        title: qsTr("Support")
        backObjectName: "supportBackButton"
        onBack: support.hideMe()
    }

    ColumnLayout {
        id: content
        width: Math.min(page.width - 2 * Style.spacingLarge, Style.contentMaxWidth)
        x: (page.width - width) / 2
        y: Style.spacingLarge
        spacing: Style.spacingLarge

        SettingsSection {
            title: qsTr("Contact us")

            ProfileMenuRow {
                objectName: "chatSupportEntry"
                iconName: "chat"
                title: qsTr("Chat Support")
                hint: ""
                opensPage: false
                onClicked: support.requestConnectionState()
            }
            ProfileMenuRow {
                objectName: "callSupportEntry"
                iconName: "support_agent"
                title: qsTr("Call Support")
                opensPage: false
                onClicked: page.askForCall()
            }
        }

        SettingsSection {
            objectName: "faqSection"
            visible: support.isAdmin
            title: qsTr("F.A.Q")

            ProfileMenuRow {
                objectName: "faqEntry"
                iconName: "help"
                title: qsTr("Frequently asked questions")
                onClicked: support.pushPageToStack("qrc:/qml/views/FAQView.qml")
            }
        }
    }
}
