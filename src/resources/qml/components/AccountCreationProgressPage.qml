import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import "../styles"

// The account-creation pop-up while the operator sets a registered account
// up, and once it is ready.
Page {
    id: page

    property bool ready: false

    signal closeRequested()

    objectName: "accountCreationProgress"
    background: Rectangle { color: Style.surface }

    header: PopupPageHeader {
        backVisible: false
        onClose: page.closeRequested()
    }

    ColumnLayout {
        anchors.centerIn: parent
        width: parent.width - 2 * Style.spacingHuge
        spacing: Style.spacingLarge

        Rectangle {
            Layout.alignment: Qt.AlignHCenter
            implicitWidth: Style.logoSize
            implicitHeight: implicitWidth
            radius: width / 2
            color: page.ready ? Style.successBackground : Style.brandBackground

            Icon {
                anchors.centerIn: parent
                name: page.ready ? "task_alt" : "hourglass_top"
                size: Style.iconSizeHuge
                color: page.ready ? Style.success : Style.brand
            }
        }
        Label {
            objectName: "progressTitle"
            Layout.fillWidth: true
            text: page.ready ? qsTr("Your account is ready") : qsTr("Your account is being set up")
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            font.pixelSize: Style.fontSizeLarge
            font.weight: Font.DemiBold
            color: Style.textPrimary
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        Label {
            Layout.fillWidth: true
            text: page.ready
                  ? qsTr("You are signed in to your business account.")
                  : qsTr("The operator is preparing your numbers and workplaces. This takes a few minutes; you can keep using the program meanwhile.")
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            font.pixelSize: Style.fontSizeNormal
            color: Style.textSecondary
        }
        Spinner {
            Layout.alignment: Qt.AlignHCenter
            visible: !page.ready
            running: visible && page.visible
            Accessible.name: qsTr("Setting up the account")
        }
        Button {
            objectName: "progressCloseButton"
            Layout.fillWidth: true
            Layout.preferredHeight: Style.buttonHeight
            highlighted: page.ready
            flat: !page.ready
            text: page.ready ? qsTr("Start") : qsTr("Close")
            Accessible.name: text
            onClicked: page.closeRequested()
        }
    }
}
