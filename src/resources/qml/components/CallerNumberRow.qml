import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import "../styles"

// The number that colleagues and customers see when this workplace calls,
// chosen from the numbers it may present. The list opens with the numbers
// of the model (role "defined_number_name" shown, "defined_number_value"
// chosen); listOpened() lets the page ask for them afresh, chosen(number)
// names a pick other than the current one. The shown row follows the
// model's current row only, so a change the server refuses never shows.
RowLayout {
    id: row

    property var model
    property int currentIndex: -1
    // Shown while the list has no current row (not read yet).
    property string fallbackText
    // A change or the list is on its way.
    property bool busy: false

    signal listOpened()
    signal chosen(string number)

    Layout.fillWidth: true
    Layout.topMargin: Style.spacingTiny
    Layout.bottomMargin: Style.spacingTiny
    spacing: Style.spacingMedium

    Icon {
        name: "phone_forwarded"
        size: Style.iconSizeSmall
    }
    Label {
        text: qsTr("Caller number")
        font.pixelSize: Style.fontSizeNormal
        color: Style.textSecondary
    }
    ComboBox {
        id: combo

        objectName: "callerNumberCombo"
        Layout.fillWidth: true
        Layout.preferredHeight: Style.panelHeight
        flat: true
        topInset: 0
        bottomInset: 0
        leftPadding: 0
        enabled: !row.busy
        model: row.model
        textRole: "defined_number_name"
        valueRole: "defined_number_value"
        currentIndex: row.currentIndex
        displayText: currentIndex >= 0 ? currentText : row.fallbackText
        font.pixelSize: Style.fontSizeNormal
        font.weight: Font.DemiBold
        Accessible.name: qsTr("Caller number")
        delegate: ChoiceMenuItem { comboBox: combo }

        // Right-aligned as the values of the rows around it, beside the arrow.
        contentItem: Label {
            textFormat: Text.PlainText
            text: combo.displayText
            horizontalAlignment: Text.AlignRight
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
            font: combo.font
            color: combo.enabled ? Style.textPrimary : Style.textDisabled
        }

        onActivated: index => {
            const number = valueAt(index)
            const previous = row.currentIndex
            // The model says what is current, once the server agreed.
            currentIndex = Qt.binding(() => row.currentIndex)
            if (index !== previous)
                row.chosen(number)
        }

        Connections {
            target: combo.popup
            function onAboutToShow() { row.listOpened() }
        }
    }
    Spinner {
        objectName: "callerNumberBusy"
        Layout.preferredWidth: Style.iconSize
        Layout.preferredHeight: Style.iconSize
        visible: row.busy
        running: visible
    }
}
