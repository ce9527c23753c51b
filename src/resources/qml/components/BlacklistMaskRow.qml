import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import "../styles"

// One blocked caller of a number's blacklist. A swipe to the left, or the
// unlock button, asks to take it off; in the edit mode a click chooses it.
// While its removal is under way the row is dimmed and holds still.
SwipeDelegate {
    id: row

    required property string mask
    required property bool selected
    required property bool deleting
    property bool editMode: false

    signal unlockRequested(string mask)
    signal selectRequested(string mask)

    height: Style.buttonHeight + Style.spacingMedium
    leftPadding: Style.spacingLarge
    rightPadding: Style.spacingMedium
    focusPolicy: Qt.StrongFocus
    swipe.enabled: !deleting && !editMode
    Accessible.name: mask

    onClicked: {
        if (editMode)
            selectRequested(mask)
    }

    contentItem: RowLayout {
        spacing: Style.spacingMedium
        opacity: row.deleting ? 0.4 : 1

        CheckBox {
            objectName: "selectedBox"
            visible: row.editMode
            checked: row.selected
            focusPolicy: Qt.NoFocus
            Accessible.name: qsTr("Selected")
            onClicked: {
                checked = Qt.binding(() => row.selected)
                row.selectRequested(row.mask)
            }
        }
        Icon {
            visible: !row.editMode
            name: "block"
            color: Style.danger
        }
        Label {
            objectName: "maskLabel"
            Layout.fillWidth: true
            textFormat: Text.PlainText
            text: context.formatter.number.format(row.mask)
            elide: Text.ElideRight
            font.pixelSize: Style.fontSizeNormal
            color: Style.textPrimary
        }
        Spinner {
            objectName: "deletingIndicator"
            Layout.preferredWidth: Style.iconSizeLarge
            Layout.preferredHeight: Style.iconSizeLarge
            visible: row.deleting
            running: visible
        }
        IconButton {
            objectName: "unlockButton"
            visible: !row.editMode && !row.deleting
            iconName: "lock_open"
            toolTipText: qsTr("Unlock number")
            onClicked: row.unlockRequested(row.mask)
        }
    }

    swipe.right: Rectangle {
        width: unlockLabel.implicitWidth + 2 * Style.spacingLarge
        height: row.height
        anchors.right: parent.right
        color: Style.danger

        Label {
            id: unlockLabel
            anchors.centerIn: parent
            text: qsTr("Unlock number")
            color: Style.textOnBrand
            font.pixelSize: Style.fontSizeSmall
        }
        TapHandler {
            onTapped: {
                row.swipe.close()
                row.unlockRequested(row.mask)
            }
        }
    }
}
