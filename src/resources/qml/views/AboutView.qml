import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zel.ViewModel 3.0
import ZEL.ViewHelpers.ProductApplicationSettings 1.1
import "../components"
import "../styles"

// The program's version and its links; a problem report starts here. Five
// quick clicks on the logo open the developers' pop-up.
Page {
    id: page

    readonly property alias viewModel: about
    readonly property alias popUps: popUps
    // The product settings' links, read by the page itself.
    readonly property bool hasSettings: typeof productApplicationSettings !== "undefined"
    readonly property string rateUsUrl: link(ProductApplicationSettings.RateUs)
    readonly property string writeToDevelopersUrl: link(ProductApplicationSettings.WriteToDevelopers)
    readonly property string privacyPolicyUrl: link(ProductApplicationSettings.PrivacyPolicy)
    // The link a control opened last; tests switch the browser off.
    property string openedLink
    property bool openLinksExternally: true
    property int logoClicks: 0

    function link(setting) {
        return hasSettings ? productApplicationSettings.pValueP(setting, "").toString() : ""
    }

    function open(url) {
        page.openedLink = url
        if (url.length > 0 && openLinksExternally)
            Qt.openUrlExternally(url)
    }

    function openPopup(url, properties) {
        const component = Qt.createComponent(url)
        if (component.status !== Component.Ready) {
            console.warn("AboutView:", component.errorString())
            return null
        }
        return popUps.open(component, properties)
    }

    function openReport() {
        return openPopup("qrc:/qml/components/ReportProblemPopup.qml", { sendAttachments: true })
    }

    function openDevelopers() {
        return openPopup("qrc:/qml/components/DevelopersPopup.qml")
    }

    objectName: "aboutPage"
    background: Rectangle { color: Style.windowBackground }

    Component.onCompleted: about.sendSimpleEvent(SimpleEventData.AboutOpened)
    Component.onDestruction: about.sendSimpleEvent(SimpleEventData.AboutClosed)

    AboutViewModel { id: about }

    // A report being typed steps aside for a ringing call and comes back after it.
    PopUpKeeper {
        id: popUps
        host: page
        window: page.Window.window
    }

    header: PageToolBar {
        title: qsTr("About")
        backObjectName: "aboutBackButton"
        onBack: about.hideMe()
    }

    Timer {
        id: clickWindow
        interval: 2000
        onTriggered: page.logoClicks = 0
    }

    ColumnLayout {
        width: Math.min(page.width - 2 * Style.spacingLarge, Style.contentMaxWidth)
        x: (page.width - width) / 2
        y: Style.spacingHuge
        spacing: Style.spacingLarge

        Rectangle {
            objectName: "aboutLogo"
            Layout.alignment: Qt.AlignHCenter
            implicitWidth: Style.logoSize * 3 / 4
            implicitHeight: implicitWidth
            radius: Style.radiusLarge
            color: Style.brand
            Accessible.name: qsTr("Logo")
            Accessible.role: Accessible.Graphic

            Icon {
                anchors.centerIn: parent
                name: "phone_in_talk"
                size: Style.iconSizeLarge
                color: Style.textOnBrand
            }
            TapHandler {
                onTapped: {
                    clickWindow.restart()
                    page.logoClicks += 1
                    if (page.logoClicks >= 5) {
                        page.logoClicks = 0
                        page.openDevelopers()
                    }
                }
            }
        }
        Label {
            objectName: "versionLabel"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            textFormat: Text.PlainText
            text: qsTr("ver. ") + about.version
            font.pixelSize: Style.fontSizeNormal
            color: Style.textSecondary
        }

        SettingsSection {
            Layout.topMargin: Style.spacingLarge
            title: qsTr("Help us improve")

            ProfileMenuRow {
                objectName: "reportProblemEntry"
                iconName: "bug_report"
                title: qsTr("Report a problem")
                opensPage: false
                onClicked: page.openReport()
            }
            ProfileMenuRow {
                objectName: "rateUsEntry"
                visible: page.rateUsUrl.length > 0
                iconName: "star"
                title: qsTr("Rate us")
                opensPage: false
                onClicked: page.open(page.rateUsUrl)
            }
            ProfileMenuRow {
                objectName: "writeToDevelopersEntry"
                visible: page.writeToDevelopersUrl.length > 0
                iconName: "mail"
                title: qsTr("Write to developers")
                opensPage: false
                onClicked: page.open(page.writeToDevelopersUrl)
            }
            ProfileMenuRow {
                objectName: "privacyPolicyEntry"
                visible: page.privacyPolicyUrl.length > 0
                iconName: "policy"
                title: qsTr("Privacy policy")
                opensPage: false
                onClicked: page.open(page.privacyPolicyUrl)
            }
        }
    }
}
