import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import "../styles"

// A calm notice that something could not be loaded, with a way to try again.
Rectangle {
    id: banner

    property alias text: caption.text
    property string retryName: "retryButton"

    signal retry()

    implicitHeight: row.implicitHeight + 2 * Style.spacingSmall
    radius: Style.radiusMedium
    color: Style.dangerBackground

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.leftMargin: Style.spacingMedium
        anchors.rightMargin: Style.spacingSmall
        spacing: Style.spacingSmall

        Icon {
            name: "cloud_off"
            color: Style.danger
        }
        Label {
            id: caption
            textFormat: Text.PlainText
            Layout.fillWidth: true
            wrapMode: Text.Wrap
            font.pixelSize: Style.fontSizeNormal
            color: Style.textPrimary
        }
        Button {
            objectName: banner.retryName
            text: qsTr("Retry")
            flat: true
            highlighted: true
            Accessible.name: text
            onClicked: banner.retry()
        }
    }
}
