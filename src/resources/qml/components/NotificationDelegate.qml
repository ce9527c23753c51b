import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import "../styles"

// One notification card: its title and text beside its picture, and the
// button that opens what the card is about.
Item {
    id: card

    required property int index
    required property string icon
    required property string header
    required property string content
    required property string actionName

    signal actionRequested()

    objectName: "notificationCard" + index
    implicitHeight: Math.max(cardMinimumHeight, body.implicitHeight + 2 * Style.spacingLarge)

    readonly property int cardMinimumHeight: 120
    readonly property int pictureSize: Style.iconSizeHuge
    readonly property int buttonHeight: 32
    readonly property int contentMaxLines: 5

    Rectangle {
        width: Math.min(parent.width - 2 * Style.spacingLarge, Style.contentMaxWidth)
        height: parent.height
        anchors.horizontalCenter: parent.horizontalCenter
        radius: Style.radiusLarge
        color: Style.surface
        border.color: Style.divider
        border.width: Style.dividerWidth

        ColumnLayout {
            id: body
            anchors.fill: parent
            anchors.margins: Style.spacingLarge
            spacing: Style.spacingSmall

            RowLayout {
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignTop
                spacing: Style.spacingMedium

                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignTop
                    spacing: Style.spacingTiny

                    Label {
                        objectName: "notificationHeader"
                        Layout.fillWidth: true
                        text: card.header
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font.pixelSize: Style.fontSizeMedium
                        font.weight: Font.DemiBold
                        color: Style.textPrimary
                    }
                    Label {
                        objectName: "notificationContent"
                        Layout.fillWidth: true
                        visible: text.length > 0
                        text: card.content
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        maximumLineCount: card.contentMaxLines
                        elide: Text.ElideRight
                        font.pixelSize: Style.fontSizeNormal
                        color: Style.textSecondary
                    }
                }
                Image {
                    objectName: "notificationPicture"
                    Layout.alignment: Qt.AlignTop
                    Layout.preferredWidth: card.pictureSize
                    Layout.preferredHeight: card.pictureSize
                    source: card.icon
                    sourceSize: Qt.size(2 * card.pictureSize, 2 * card.pictureSize)
                    fillMode: Image.PreserveAspectFit
                    asynchronous: true
                }
            }
            Button {
                objectName: "notificationAction" + card.index
                Layout.alignment: Qt.AlignRight
                Layout.preferredHeight: card.buttonHeight
                visible: card.actionName.length > 0
                topInset: 0
                bottomInset: 0
                text: card.actionName
                flat: true
                highlighted: true
                Accessible.name: text
                onClicked: card.actionRequested()
            }
        }
    }
}
