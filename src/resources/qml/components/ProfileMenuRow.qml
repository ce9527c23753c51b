import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import "../styles"

// An entry of the profile's list: an icon, a title, an optional hint or
// count, and an arrow when it opens a page.
ItemDelegate {
    id: row

    property string iconName
    property string title
    property string hint
    property int count: 0
    property color iconColor: Style.brand
    property bool opensPage: true

    Layout.fillWidth: true
    Accessible.name: title

    contentItem: RowLayout {
        spacing: Style.spacingMedium

        Icon {
            name: row.iconName
            color: row.iconColor
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 0
            Label {
                Layout.fillWidth: true
                textFormat: Text.PlainText
                text: row.title
                elide: Text.ElideRight
                font.pixelSize: Style.fontSizeNormal
                color: Style.textPrimary
            }
            Label {
                Layout.fillWidth: true
                visible: text.length > 0
                textFormat: Text.PlainText
                text: row.hint
                wrapMode: Text.Wrap
                font.pixelSize: Style.fontSizeSmall
                color: Style.warning
            }
        }
        Badge {
            count: row.count
        }
        Icon {
            visible: row.opensPage
            name: "chevron_right"
            size: Style.iconSizeSmall
            color: Style.textDisabled
        }
    }
}
