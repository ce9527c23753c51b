import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zel.ViewModel 3.0
import "../components"
import "../styles"

// The feature tour: its articles, each opened as a page.
Page {
    id: guide

    property bool isAdmin: false

    objectName: "guideView"
    title: qsTr("Guide")

    background: Rectangle { color: Style.windowBackground }

    GuideViewModel {
        id: guideViewModel
    }

    header: ToolBar {
        background: Rectangle { color: Style.surface }

        RowLayout {
            anchors.fill: parent
            spacing: Style.spacingSmall

            IconButton {
                objectName: "backButton"
                iconName: "arrow_back"
                toolTipText: qsTr("Back")
                onClicked: guideViewModel.hideMe()
            }
            Label {
                Layout.fillWidth: true
                textFormat: Text.PlainText
                text: guide.title
                font.pixelSize: Style.fontSizeMedium
                font.weight: Font.DemiBold
                color: Style.textPrimary
            }
        }
    }

    ListView {
        anchors.fill: parent
        topMargin: Style.spacingSmall
        model: [
            { name: "greetings", title: qsTr("Welcome"), icon: "info_outline", page: "qrc:/qml/views/guide/GuideWelcomeView.qml", admin: true },
            { name: "news", title: qsTr("What's new"), icon: "new_releases", page: "qrc:/qml/views/guide/GuideWhatsNewView.qml", admin: true },
            { name: "generals", title: qsTr("Calls"), icon: "call", page: "qrc:/qml/views/guide/GuideGeneralView.qml", admin: true },
            { name: "connection", title: qsTr("Staying reachable"), icon: "wifi", page: "qrc:/qml/views/guide/GuideBatteryHelpView.qml", admin: false }
        ]

        delegate: ItemDelegate {
            id: entry

            required property var modelData
            required property int index

            objectName: "guideEntry" + index
            width: ListView.view.width
            focusPolicy: Qt.StrongFocus
            Accessible.name: modelData.title
            onClicked: {
                guideViewModel.trackEvent(["advices", "view", modelData.name])
                guideViewModel.pushPageToStack(modelData.page, modelData.admin ? { isAdmin: guide.isAdmin } : {})
            }

            contentItem: RowLayout {
                spacing: Style.spacingMedium

                Icon {
                    name: entry.modelData.icon
                    color: Style.brand
                }
                Label {
                    Layout.fillWidth: true
                    textFormat: Text.PlainText
                    text: entry.modelData.title
                    font.pixelSize: Style.fontSizeNormal
                    color: Style.textPrimary
                }
                Icon {
                    name: "chevron_right"
                    size: Style.iconSizeSmall
                }
            }
        }
    }
}
