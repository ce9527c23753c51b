import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import "../styles"

// One contact of a list: picture, name, position or number, presence, a call
// button, and for a contact with several numbers a button that opens them.
// Click opens the card; a long press calls the first number.
ItemDelegate {
    id: row

    property string identityText
    property string name
    property string detail
    property var numbers: []
    property bool online: false
    property bool showPresence: false
    property bool callsEnabled: true
    property bool expanded: false
    property string statusText
    // What places the row's calls (the list's view model), what places the
    // calls of its opened numbers (their own view model unless given), and
    // the list's name.
    property var caller: null
    property var numberCaller: null
    property string listName
    // Extra controls at the end (an administrator's menu).
    default property alias trailing: trailingSlot.data

    signal openCard()
    signal alertRequested(string title, string text)

    function callFirst() {
        if (callsEnabled && caller && numbers.length > 0)
            caller.callByIdentity(identityText)
    }

    width: ListView.view ? ListView.view.width : implicitWidth
    padding: 0
    hoverEnabled: true
    Accessible.name: name
    Accessible.description: detail
    onClicked: openCard()
    onPressAndHold: callFirst()

    background: Rectangle {
        color: row.down ? Style.surfaceMuted : (row.hovered || row.visualFocus ? Style.windowBackground : Style.surface)
        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.leftMargin: Style.spacingLarge + Style.iconSizeLarge + Style.spacingMedium
            height: Style.dividerWidth
            color: Style.divider
        }
    }

    contentItem: ColumnLayout {
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: Style.spacingLarge
            Layout.rightMargin: Style.spacingTiny
            Layout.topMargin: Style.spacingSmall
            Layout.bottomMargin: Style.spacingSmall
            spacing: Style.spacingMedium

            ContactAvatar {
                identityText: row.identityText
                name: row.name
                online: row.online
                showPresence: row.showPresence
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2

                Label {
                    Layout.fillWidth: true
                    textFormat: Text.PlainText
                    text: row.name
                    elide: Text.ElideRight
                    font.pixelSize: Style.fontSizeMedium
                    color: Style.textPrimary
                }
                Label {
                    Layout.fillWidth: true
                    visible: text.length > 0
                    textFormat: Text.PlainText
                    text: row.statusText.length > 0 ? row.statusText : row.detail
                    elide: Text.ElideRight
                    font.pixelSize: Style.fontSizeSmall
                    color: row.statusText.length > 0 ? Style.warning : Style.textSecondary
                }
            }
            IconButton {
                objectName: "expandButton"
                visible: row.numbers.length > 1
                iconName: row.expanded ? "expand_less" : "expand_more"
                toolTipText: row.expanded ? qsTr("Hide numbers") : qsTr("Show numbers")
                onClicked: row.expanded = !row.expanded
            }
            IconButton {
                objectName: "callButton"
                visible: row.numbers.length > 0
                enabled: row.callsEnabled
                iconName: "call"
                iconColor: Style.callGreen
                toolTipText: qsTr("Call %1").arg(row.name)
                onClicked: row.callFirst()
            }
            Row {
                id: trailingSlot
                Layout.alignment: Qt.AlignVCenter
            }
        }
        Loader {
            Layout.fillWidth: true
            active: row.expanded
            visible: active
            sourceComponent: ListDelegateExtension {
                numbers: row.numbers
                callsEnabled: row.callsEnabled
                identity: row.identityText
                listName: row.listName
                caller: row.numberCaller
                onAlertRequested: (title, text) => row.alertRequested(title, text)
            }
        }
    }
}
