import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import "../components"
import "../styles"

// A finished task told once: a number reserved, an account registered. The
// page that asks for it decides what "next" does (the main window pops it,
// the account-creation pop-up closes).
Page {
    id: page

    property string titleText
    property string firstLableText
    property string secondLableText
    property string nextText: qsTr("Done")

    signal next()

    objectName: "successPage"
    background: Rectangle { color: Style.windowBackground }

    ColumnLayout {
        anchors.centerIn: parent
        width: Math.min(parent.width - 2 * Style.spacingHuge, Style.alertMaxWidth)
        spacing: Style.spacingLarge

        Rectangle {
            Layout.alignment: Qt.AlignHCenter
            implicitWidth: Style.logoSize
            implicitHeight: implicitWidth
            radius: width / 2
            color: Style.successBackground

            Icon {
                anchors.centerIn: parent
                name: "task_alt"
                size: Style.iconSizeHuge
                color: Style.success
            }
        }
        Label {
            objectName: "successTitle"
            Layout.fillWidth: true
            text: page.titleText
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            font.pixelSize: Style.fontSizeTitle
            font.weight: Font.DemiBold
            color: Style.textPrimary
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        Label {
            objectName: "successFirstLabel"
            Layout.fillWidth: true
            visible: text.length > 0
            text: page.firstLableText
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            font.pixelSize: Style.fontSizeMedium
            color: Style.textPrimary
        }
        Label {
            objectName: "successSecondLabel"
            Layout.fillWidth: true
            visible: text.length > 0
            text: page.secondLableText
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            font.pixelSize: Style.fontSizeNormal
            color: Style.textSecondary
        }
        Button {
            objectName: "successNextButton"
            Layout.fillWidth: true
            Layout.preferredHeight: Style.buttonHeight
            Layout.topMargin: Style.spacingLarge
            highlighted: true
            text: page.nextText
            Accessible.name: text
            onClicked: page.next()
        }
    }
}
