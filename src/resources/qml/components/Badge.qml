import QtQuick
import QtQuick.Controls
import "../styles"

// A count on a red pill; hidden at 0.
Rectangle {
    property int count: 0

    visible: count > 0
    implicitHeight: Style.badgeSize
    implicitWidth: Math.max(Style.badgeSize, countLabel.implicitWidth + Style.spacingSmall)
    radius: height / 2
    color: Style.danger
    Accessible.role: Accessible.StaticText
    Accessible.name: qsTr("%n new", "", count)

    Label {
        id: countLabel
        anchors.centerIn: parent
        textFormat: Text.PlainText
        text: parent.count > 99 ? "99+" : parent.count
        color: Style.textOnBrand
        font.pixelSize: Style.fontSizeSmall
        font.weight: Font.DemiBold
    }
}
