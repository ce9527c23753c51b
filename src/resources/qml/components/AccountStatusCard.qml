import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import "../styles"

// The account's standing at a glance: an icon in the state's colour, a
// title, an explanation and, where the user can act, one button.
Rectangle {
    id: card

    property string iconName
    property color tone: Style.brand
    property string title
    property string text
    property string actionText
    property bool busy: false

    signal actionClicked()

    Layout.fillWidth: true
    implicitHeight: body.implicitHeight + 2 * Style.spacingLarge
    radius: Style.radiusMedium
    color: Style.surface
    border.color: Style.divider
    border.width: Style.dividerWidth

    ColumnLayout {
        id: body
        anchors.fill: parent
        anchors.margins: Style.spacingLarge
        spacing: Style.spacingMedium

        RowLayout {
            Layout.fillWidth: true
            spacing: Style.spacingMedium

            Spinner {
                visible: card.busy
                running: visible
                implicitWidth: Style.iconSizeLarge
                implicitHeight: Style.iconSizeLarge
            }
            Icon {
                visible: !card.busy
                name: card.iconName
                size: Style.iconSizeLarge
                color: card.tone
            }
            Label {
                objectName: "statusTitle"
                Layout.fillWidth: true
                textFormat: Text.PlainText
                text: card.title
                wrapMode: Text.Wrap
                font.pixelSize: Style.fontSizeMedium
                font.weight: Font.DemiBold
                color: Style.textPrimary
                Accessible.role: Accessible.Heading
            }
        }
        Label {
            objectName: "statusText"
            Layout.fillWidth: true
            visible: text.length > 0
            textFormat: Text.PlainText
            text: card.text
            wrapMode: Text.Wrap
            font.pixelSize: Style.fontSizeNormal
            color: Style.textSecondary
        }
        Button {
            objectName: "statusAction"
            Layout.alignment: Qt.AlignLeft
            visible: card.actionText.length > 0
            text: card.actionText
            highlighted: true
            Accessible.name: text
            onClicked: card.actionClicked()
        }
    }
}
