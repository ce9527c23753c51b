import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zel.QmlExtensions 1.0
import "../styles"

// What is left of one allowance of the bundle: "left of total" and a bar.
// Without an allowance (total 0) it says so and draws no bar.
ColumnLayout {
    id: informer

    property string caption
    property string unit
    property int available: 0
    property int total: 0

    Layout.fillWidth: true
    Layout.leftMargin: Style.spacingLarge
    Layout.rightMargin: Style.spacingLarge
    Layout.topMargin: Style.spacingSmall
    Layout.bottomMargin: Style.spacingSmall
    spacing: Style.spacingTiny

    RowLayout {
        Layout.fillWidth: true
        Label {
            Layout.fillWidth: true
            textFormat: Text.PlainText
            text: informer.caption
            font.pixelSize: Style.fontSizeNormal
            color: Style.textSecondary
        }
        Label {
            objectName: "quotaValue"
            textFormat: Text.PlainText
            text: informer.total > 0 ? qsTr("%1 of %2 %3").arg(informer.available).arg(informer.total).arg(informer.unit)
                                     : qsTr("Not included")
            font.pixelSize: Style.fontSizeNormal
            font.weight: Font.DemiBold
            color: informer.total > 0 ? Style.textPrimary : Style.textDisabled
            Accessible.name: informer.caption
            Accessible.role: Accessible.StaticText
        }
    }
    LineDiagram {
        objectName: "quotaBar"
        Layout.fillWidth: true
        Layout.preferredHeight: Style.spacingLarge
        visible: informer.total > 0
        backgroundColor: Style.surfaceMuted
        min: 0
        max: informer.total

        diagramItems: [
            DiagramItem {
                from: 0
                to: Math.max(0, Math.min(informer.available, informer.total))
                name: informer.caption
                colorFrom: Style.accent
                colorTo: Style.accent
            }
        ]
    }
}
