import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import "../styles"

// The search field of a contact list: a magnifier, the text and a button that
// clears it. Esc clears a non-empty text before it goes back.
Rectangle {
    id: search

    property alias text: field.text
    property alias placeholderText: field.placeholderText
    property string accessibleName: qsTr("Search contacts")
    readonly property alias field: field

    implicitHeight: Style.buttonHeight
    radius: Style.radiusMedium
    color: Style.surfaceMuted
    border.width: field.activeFocus ? 2 : 0
    border.color: Style.brand

    function clear() {
        field.clear()
    }

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: Style.spacingMedium
        anchors.rightMargin: Style.spacingTiny
        spacing: Style.spacingSmall

        Icon {
            name: "search"
            size: Style.iconSizeSmall
            color: Style.textSecondary
        }
        TextField {
            id: field
            objectName: "searchField"
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            background: null
            topPadding: 0
            bottomPadding: 0
            leftPadding: 0
            placeholderText: qsTr("Search by name or number")
            font.pixelSize: Style.fontSizeNormal
            selectByMouse: true
            Accessible.name: search.accessibleName
            Keys.onEscapePressed: event => {
                if (text.length > 0) {
                    clear()
                    event.accepted = true
                } else {
                    event.accepted = false
                }
            }
        }
        IconButton {
            objectName: "clearSearchButton"
            visible: field.text.length > 0
            implicitWidth: Style.panelHeight - Style.spacingSmall
            implicitHeight: Style.panelHeight - Style.spacingSmall
            iconName: "close"
            toolTipText: qsTr("Clear search")
            onClicked: {
                field.clear()
                field.forceActiveFocus()
            }
        }
    }
}
