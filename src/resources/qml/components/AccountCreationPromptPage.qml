import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import "../styles"

// The offer that opens the account-creation pop-up: what a business account
// adds to the demo one, and the way there. With a caption it names the
// section that was asked for.
Page {
    id: page

    property string caption

    signal createRequested()
    signal featuresRequested()
    signal closeRequested()

    objectName: "accountCreationPrompt"
    background: Rectangle { color: Style.surface }

    header: PopupPageHeader {
        backVisible: false
        onClose: page.closeRequested()
    }

    component Feature: RowLayout {
        property alias iconName: glyph.name
        property alias text: label.text

        Layout.fillWidth: true
        spacing: Style.spacingMedium

        Icon {
            id: glyph
            color: Style.brand
        }
        Label {
            id: label
            Layout.fillWidth: true
            wrapMode: Text.Wrap
            font.pixelSize: Style.fontSizeNormal
            color: Style.textPrimary
        }
    }

    Flickable {
        id: scroll

        anchors.fill: parent
        contentWidth: width
        contentHeight: content.implicitHeight + 2 * Style.spacingHuge
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: content
            y: Style.spacingHuge
            x: Style.spacingHuge
            width: scroll.width - 2 * Style.spacingHuge
            spacing: Style.spacingMedium

            Rectangle {
                Layout.alignment: Qt.AlignHCenter
                implicitWidth: Style.logoSize
                implicitHeight: implicitWidth
                radius: width / 2
                color: Style.brandBackground

                Icon {
                    anchors.centerIn: parent
                    name: "business_center"
                    size: Style.iconSizeHuge
                    color: Style.brand
                }
            }
            Label {
                objectName: "promptTitle"
                Layout.fillWidth: true
                text: page.caption.length > 0 ? page.caption : qsTr("Create Account", "Header text")
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                font.pixelSize: Style.fontSizeTitle
                font.weight: Font.DemiBold
                color: Style.textPrimary
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
            Label {
                objectName: "promptText"
                Layout.fillWidth: true
                text: page.caption.length > 0
                      ? qsTr("This section needs a business account. You're just two steps away from all features")
                      : qsTr("You're just two steps away from all features")
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                font.pixelSize: Style.fontSizeNormal
                color: Style.textSecondary
            }

            ColumnLayout {
                Layout.fillWidth: true
                Layout.topMargin: Style.spacingSmall
                Layout.bottomMargin: Style.spacingSmall
                spacing: Style.spacingMedium

                Feature {
                    iconName: "dialpad"
                    text: qsTr("Numbers of your own and workplaces for the team")
                }
                Feature {
                    iconName: "history"
                    text: qsTr("Call history and call records kept for the company")
                }
                Feature {
                    iconName: "payments"
                    text: qsTr("Your bundle, balance and payments in one place")
                }
            }

            Button {
                objectName: "createAccount"
                Layout.fillWidth: true
                Layout.preferredHeight: Style.buttonHeight
                highlighted: true
                text: qsTr("Create Account", "Button text")
                Accessible.name: text
                onClicked: page.createRequested()
            }
            Button {
                objectName: "showFeatures"
                Layout.fillWidth: true
                flat: true
                text: qsTr("See what you get")
                Accessible.name: text
                onClicked: page.featuresRequested()
            }
            Button {
                objectName: "notNow"
                Layout.alignment: Qt.AlignHCenter
                flat: true
                text: qsTr("Not now")
                Accessible.name: text
                onClicked: page.closeRequested()
            }
        }
    }
}
