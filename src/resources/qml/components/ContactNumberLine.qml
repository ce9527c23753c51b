import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import "../styles"

// One number on a contact's card: what it is, the number (selectable), and
// buttons to copy and to call it.
Item {
    id: line

    property string number
    property string label
    property bool callsEnabled: true
    readonly property string displayNumber: typeof context !== "undefined" ? context.formatter.number.format(number)
                                                                            : number

    signal callRequested()
    signal copyRequested(string text)

    implicitHeight: row.implicitHeight + 2 * Style.spacingSmall

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.leftMargin: Style.spacingMedium
        anchors.rightMargin: Style.spacingTiny
        spacing: Style.spacingSmall

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 0

            TextEdit {
                objectName: "numberText"
                Layout.fillWidth: true
                text: line.displayNumber
                readOnly: true
                selectByMouse: true
                font.pixelSize: Style.fontSizeMedium
                color: Style.textPrimary
                Accessible.name: text
            }
            Label {
                Layout.fillWidth: true
                visible: text.length > 0
                textFormat: Text.PlainText
                text: line.label
                elide: Text.ElideRight
                font.pixelSize: Style.fontSizeSmall
                color: Style.textSecondary
            }
        }
        IconButton {
            objectName: "copyButton"
            iconName: "content_copy"
            toolTipText: qsTr("Copy number")
            onClicked: line.copyRequested(line.displayNumber)
        }
        IconButton {
            objectName: "callButton"
            enabled: line.callsEnabled
            iconName: "call"
            iconColor: Style.callGreen
            toolTipText: qsTr("Call %1").arg(line.displayNumber)
            onClicked: line.callRequested()
        }
    }
}
