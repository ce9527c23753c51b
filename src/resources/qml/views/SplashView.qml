import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import "../components"
import "../styles"

// What the window shows while the program starts.
Page {
    objectName: "splashPage"

    background: Rectangle {
        gradient: Gradient {
            GradientStop { position: 0.0; color: Style.brand }
            GradientStop { position: 1.0; color: Style.brandDark }
        }
    }

    ColumnLayout {
        anchors.centerIn: parent
        width: Math.min(parent.width - 2 * Style.spacingHuge, Style.contentMaxWidth)
        spacing: Style.spacingLarge

        Rectangle {
            Layout.alignment: Qt.AlignHCenter
            implicitWidth: Style.logoSize
            implicitHeight: Style.logoSize
            radius: Style.radiusLarge * 2
            color: Style.textOnBrand

            Icon {
                anchors.centerIn: parent
                name: "phone_in_talk"
                size: Style.iconSizeHuge
                color: Style.brand
            }
        }
        Label {
            Layout.fillWidth: true
            text: qsTr("Zel Phone")
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: Style.fontSizeTitle
            font.weight: Font.DemiBold
            color: Style.textOnBrand
        }
        Label {
            Layout.fillWidth: true
            text: qsTr("Business phone")
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: Style.fontSizeMedium
            color: Style.textOnBrand
            opacity: 0.8
        }
        Spinner {
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: Style.spacingHuge
            running: true
            Material.accent: Style.textOnBrand
            Accessible.name: qsTr("Starting")
        }
    }
}
