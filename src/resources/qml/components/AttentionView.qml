import QtQuick
import QtQuick.Controls
import "../styles"

// The full alert: it covers its parent, with the picture above the title.
AlertPopup {
    objectName: "attentionView"
    x: 0
    y: 0
    width: parent ? parent.width : implicitWidth
    height: parent ? parent.height : implicitHeight
    modal: true
    closePolicy: Popup.NoAutoClose
    showImage: imageURL.length > 0 && width > Style.narrowScreenWidth
    iconName: "error_outline"
    leftPadding: parent ? Math.max(Style.spacingHuge, (parent.width - Style.contentMaxWidth) / 2) : Style.spacingHuge
    rightPadding: leftPadding

    background: Rectangle {
        color: Style.surface
    }
}
