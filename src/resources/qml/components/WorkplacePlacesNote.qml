import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import "../styles"

// Above the new-workplace form: how many of the company's paid places are
// free and, once none is, what one more adds to the monthly fee. Hidden
// while the count is not known (below 0).
Rectangle {
    id: note

    property int freePlaces: -1
    // The fee of one more workplace, as the page formats it.
    property string feeText

    implicitHeight: lines.implicitHeight + 2 * Style.spacingMedium
    visible: freePlaces >= 0
    radius: Style.radiusMedium
    color: freePlaces > 0 ? Style.brandBackground : Style.warningBackground

    ColumnLayout {
        id: lines
        anchors.fill: parent
        anchors.margins: Style.spacingMedium
        spacing: Style.spacingTiny

        RowLayout {
            Layout.fillWidth: true
            spacing: Style.spacingSmall

            Icon {
                name: note.freePlaces > 0 ? "event_seat" : "info"
                size: Style.iconSizeSmall
                color: note.freePlaces > 0 ? Style.brand : Style.warning
            }
            Label {
                objectName: "freePlacesLine"
                Layout.fillWidth: true
                text: qsTr("Number of available free places: ") + Math.max(note.freePlaces, 0)
                wrapMode: Text.Wrap
                font.pixelSize: Style.fontSizeNormal
                color: Style.textPrimary
            }
        }
        Label {
            objectName: "workplaceFeeLine"
            Layout.fillWidth: true
            Layout.leftMargin: Style.iconSizeSmall + Style.spacingSmall
            visible: note.freePlaces === 0
            text: qsTr("The monthly fee will be increased by: ") + note.feeText
            wrapMode: Text.Wrap
            font.pixelSize: Style.fontSizeNormal
            font.weight: Font.DemiBold
            color: Style.warning
        }
    }
}
