import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import "../styles"

// One of the company's numbers: the number, its description or name, and,
// when its deletion is due, the date; the row's buttons edit the
// description, delete the number or take the deletion back.
ItemDelegate {
    id: row

    required property int index
    required property string defined_number_value
    required property var defined_number_data

    property bool canDelete: true

    readonly property var entry: defined_number_data ? defined_number_data : ({})
    readonly property bool deletionDue: entry.delete_timestamp !== undefined && entry.delete_timestamp !== null
                                        && Number(entry.delete_timestamp) > 0
    readonly property string description: entry.description ? entry.description
                                                             : (entry.name ? entry.name : "")

    signal editRequested(var entry)
    signal deleteRequested(string number)
    signal restoreRequested(string number, string numberType)

    objectName: "numberRow_" + defined_number_value
    width: ListView.view ? ListView.view.width : implicitWidth
    Accessible.name: context.formatter.number.format(defined_number_value)
    onClicked: row.editRequested(row.entry)

    // The date the server gives is the last second before the deletion.
    function deletionDate() {
        const when = new Date((Number(entry.delete_timestamp) + 1) * 1000)
        return Qt.formatDate(when, "dd.MM.yyyy")
    }

    contentItem: RowLayout {
        spacing: Style.spacingMedium

        Rectangle {
            implicitWidth: Style.iconSizeLarge
            implicitHeight: Style.iconSizeLarge
            radius: width / 2
            color: row.deletionDue ? Style.dangerBackground : Style.brandBackground
            Icon {
                anchors.centerIn: parent
                name: row.deletionDue ? "phonelink_erase" : "call"
                color: row.deletionDue ? Style.danger : Style.brand
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 0
            // A label, not selectable text: a click anywhere opens the number;
            // the description form shows it for copying.
            Label {
                Layout.fillWidth: true
                textFormat: Text.PlainText
                text: context.formatter.number.format(row.defined_number_value)
                elide: Text.ElideRight
                font.pixelSize: Style.fontSizeMedium
                font.weight: Font.DemiBold
                color: row.deletionDue ? Style.textSecondary : Style.textPrimary
            }
            Label {
                Layout.fillWidth: true
                visible: text.length > 0
                textFormat: Text.PlainText
                text: row.deletionDue ? qsTr("Number will be deleted on %1").arg(row.deletionDate())
                                      : row.description
                elide: Text.ElideRight
                font.pixelSize: Style.fontSizeSmall
                color: row.deletionDue ? Style.danger : Style.textSecondary
            }
        }
        IconButton {
            objectName: "restoreNumber_" + row.defined_number_value
            visible: row.deletionDue
            iconName: "restore"
            iconColor: Style.brand
            toolTipText: qsTr("Keep the number")
            onClicked: row.restoreRequested(row.defined_number_value, row.entry.ctype ? row.entry.ctype : "")
        }
        IconButton {
            objectName: "deleteNumber_" + row.defined_number_value
            visible: !row.deletionDue && row.canDelete
            iconName: "delete_outline"
            toolTipText: qsTr("Delete the number")
            onClicked: row.deleteRequested(row.defined_number_value)
        }
    }
}
