import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import "../components"
import "../styles"

// Shown while an outdated database is brought up to date.
Page {
    objectName: "migrationPage"

    background: Rectangle { color: Style.windowBackground }

    ColumnLayout {
        anchors.centerIn: parent
        width: Math.min(parent.width - 2 * Style.spacingHuge, Style.contentMaxWidth)
        spacing: Style.spacingLarge

        Icon {
            Layout.alignment: Qt.AlignHCenter
            name: "sync"
            size: Style.iconSizeHuge
            color: Style.brand
        }
        Label {
            Layout.fillWidth: true
            text: qsTr("Updating your data")
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            font.pixelSize: Style.fontSizeLarge
            font.weight: Font.DemiBold
            color: Style.textPrimary
        }
        Label {
            Layout.fillWidth: true
            text: qsTr("Your accounts, call history and settings are being moved to the new version. This takes a moment; please keep the program open.")
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            font.pixelSize: Style.fontSizeNormal
            color: Style.textSecondary
        }
        Spinner {
            Layout.alignment: Qt.AlignHCenter
            running: true
            Accessible.name: qsTr("Updating")
        }
    }
}
