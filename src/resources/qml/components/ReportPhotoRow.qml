import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import "../styles"

// One attached picture of a problem report: its preview, its name and a
// button that takes it off the report.
RowLayout {
    id: row

    required property string path
    required property string name
    required property string hash

    signal removeClicked(string path)

    spacing: Style.spacingMedium

    Rectangle {
        implicitWidth: Style.iconSizeHuge
        implicitHeight: Style.iconSizeHuge
        radius: Style.radiusSmall
        color: Style.surfaceMuted
        clip: true

        Image {
            anchors.fill: parent
            source: "image://photoImage/" + row.hash
            fillMode: Image.PreserveAspectCrop
            asynchronous: true
            sourceSize.width: width
            sourceSize.height: height
        }
    }
    Label {
        Layout.fillWidth: true
        textFormat: Text.PlainText
        text: decodeURIComponent(row.name)
        elide: Text.ElideMiddle
        font.pixelSize: Style.fontSizeNormal
        color: Style.textPrimary
    }
    IconButton {
        objectName: "removePhotoButton"
        iconName: "close"
        toolTipText: qsTr("Remove %1").arg(decodeURIComponent(row.name))
        onClicked: row.removeClicked(row.path)
    }
}
