import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import "../styles"

// A setting chosen from a list: a title and a drop-down. chosen(index) tells
// the page which row the user picked; the shown row is currentIndex.
ItemDelegate {
    id: row

    property string title
    property alias model: combo.model
    property alias textRole: combo.textRole
    property alias valueRole: combo.valueRole
    property alias currentIndex: combo.currentIndex
    property alias displayText: combo.displayText
    readonly property alias combo: combo

    signal chosen(int index)

    Layout.fillWidth: true
    hoverEnabled: false
    focusPolicy: Qt.NoFocus
    Accessible.ignored: true

    contentItem: RowLayout {
        spacing: Style.spacingMedium

        Label {
            Layout.fillWidth: true
            textFormat: Text.PlainText
            text: row.title
            wrapMode: Text.Wrap
            font.pixelSize: Style.fontSizeNormal
            color: Style.textPrimary
        }
        ComboBox {
            id: combo
            objectName: row.objectName + "Combo"
            Layout.preferredWidth: row.width * 0.54
            Accessible.name: row.title
            delegate: ChoiceMenuItem { comboBox: combo }
            onActivated: index => row.chosen(index)
        }
    }
}
