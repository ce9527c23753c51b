import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import "../styles"

// The call counts per workplace: name, incoming, outgoing and missed. A row
// tapped tells the page which workplace it was.
Rectangle {
    id: table

    property var model: null
    readonly property int rowHeight: 50

    signal rowClicked(string workplaceId, string name)

    Layout.fillWidth: true
    implicitHeight: column.implicitHeight + 2 * Style.spacingSmall
    radius: Style.radiusMedium
    color: Style.surface
    border.color: Style.divider
    border.width: Style.dividerWidth

    component Cell: Label {
        property real share: 0.2
        // The columns split the row in these shares.
        Layout.fillWidth: true
        Layout.preferredWidth: 100 * share
        elide: Text.ElideRight
        font.pixelSize: Style.fontSizeNormal
        color: Style.textPrimary
    }

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: Style.spacingSmall
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            Layout.preferredHeight: Style.panelHeight
            spacing: 0
            Cell { share: 0.4; leftPadding: Style.spacingSmall; text: qsTr("Name"); color: Style.textSecondary }
            Cell { text: qsTr("In"); color: Style.textSecondary; horizontalAlignment: Text.AlignHCenter }
            Cell { text: qsTr("Out"); color: Style.textSecondary; horizontalAlignment: Text.AlignHCenter }
            Cell { text: qsTr("Missed"); color: Style.textSecondary; horizontalAlignment: Text.AlignHCenter }
        }
        Repeater {
            model: table.model
            delegate: ItemDelegate {
                id: row
                required property string name
                required property string aname_id
                readonly property string workplaceId: aname_id
                required property int incoming
                required property int outgoing
                required property int missed
                objectName: "tableRow_" + workplaceId
                Layout.fillWidth: true
                Layout.preferredHeight: table.rowHeight
                padding: 0
                Accessible.name: name
                onClicked: table.rowClicked(workplaceId, name)

                contentItem: RowLayout {
                    spacing: 0
                    Cell { share: 0.4; leftPadding: Style.spacingSmall; text: row.name }
                    Cell { text: row.incoming; horizontalAlignment: Text.AlignHCenter; color: Style.success }
                    Cell { text: row.outgoing; horizontalAlignment: Text.AlignHCenter; color: Style.accent }
                    Cell { text: row.missed; horizontalAlignment: Text.AlignHCenter; color: Style.danger }
                }
            }
        }
    }
}
