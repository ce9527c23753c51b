import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import "../styles"

// A labelled choice that opens a wheel: its caption, the chosen text (or a
// placeholder) and, while clearable, a button that resets it.
ItemDelegate {
    id: row

    property string caption
    property string valueText
    property string placeholder
    property bool clearable: false

    signal clearClicked()

    Layout.fillWidth: true
    Accessible.name: caption

    contentItem: RowLayout {
        spacing: Style.spacingMedium
        Label {
            textFormat: Text.PlainText
            text: row.caption
            font.pixelSize: Style.fontSizeNormal
            color: Style.textSecondary
        }
        Label {
            Layout.fillWidth: true
            textFormat: Text.PlainText
            text: row.valueText.length > 0 ? row.valueText : row.placeholder
            horizontalAlignment: Text.AlignRight
            elide: Text.ElideRight
            font.pixelSize: Style.fontSizeNormal
            font.weight: Font.DemiBold
            color: row.valueText.length > 0 ? Style.textPrimary : Style.textDisabled
        }
        IconButton {
            objectName: row.objectName + "Clear"
            visible: row.clearable
            iconName: "close"
            toolTipText: qsTr("Clear %1").arg(row.caption)
            implicitWidth: Style.iconSize + Style.spacingMedium
            implicitHeight: Style.iconSize + Style.spacingMedium
            onClicked: row.clearClicked()
        }
        Icon {
            name: "expand_more"
            size: Style.iconSizeSmall
            color: Style.textDisabled
        }
    }
}
