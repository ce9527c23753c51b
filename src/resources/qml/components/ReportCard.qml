import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import "../styles"

// A block of the reports page: a caption with the period chooser at its
// right, its content below, a busy state while its report loads and a
// notice while there is nothing to show. The period chooser opens a wheel.
Rectangle {
    id: card

    property string caption
    property string pickerTitle
    property var rangeModel: null
    property bool waiting: false
    property bool empty: false
    property string errorText
    default property alias content: body.data

    // The user chose a period on the wheel.
    signal rangePicked(int index)

    Layout.fillWidth: true
    radius: Style.radiusMedium
    color: Style.surface
    border.color: Style.divider
    border.width: Style.dividerWidth

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: Style.spacingMedium
        spacing: Style.spacingSmall
        enabled: !card.waiting

        RowLayout {
            Layout.fillWidth: true
            Label {
                Layout.fillWidth: true
                textFormat: Text.PlainText
                text: card.caption
                font.pixelSize: Style.fontSizeMedium
                font.weight: Font.DemiBold
                color: Style.textPrimary
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
            Button {
                objectName: card.objectName + "Range"
                flat: true
                text: card.rangeModel ? card.rangeModel.currentDisplayText : ""
                icon.source: ""
                Accessible.name: qsTr("%1 period").arg(card.caption)
                onClicked: wheel.open()
            }
        }
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            Item {
                id: body
                anchors.fill: parent
                visible: !card.waiting && !card.empty
            }
            Spinner {
                objectName: card.objectName + "Busy"
                anchors.centerIn: parent
                visible: card.waiting
                running: visible
            }
            EmptyState {
                objectName: card.objectName + "Empty"
                anchors.centerIn: parent
                width: parent.width
                visible: card.empty && !card.waiting
                iconName: card.errorText.length > 0 ? "cloud_off" : "insights"
                title: card.errorText.length > 0 ? card.errorText : qsTr("No calls for selected period")
            }
        }
    }

    WheelPickerPopup {
        id: wheel
        objectName: card.objectName + "Wheel"
        title: card.pickerTitle
        model: card.rangeModel
        startIndex: card.rangeModel ? card.rangeModel.currentIndex : 0
        onPicked: index => card.rangePicked(index)
    }
}
