import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import "../styles"

// A call that is not the one in front, or a member of the conference: who,
// its state and time, and what can be done with it.
ItemDelegate {
    id: row

    property string callId
    property string number
    property string statusText
    property bool failed: false
    property bool showMerge: false
    property bool showTransfer: false
    property bool showSplit: false

    signal endClicked()
    signal mergeClicked()
    signal transferClicked()
    signal splitClicked()

    readonly property InCallParty party: InCallParty { number: row.number }

    focusPolicy: Qt.StrongFocus
    Accessible.name: party.title
    padding: Style.spacingSmall
    horizontalPadding: Style.spacingMedium

    background: Rectangle {
        radius: Style.radiusMedium
        color: Qt.rgba(1, 1, 1, row.down ? 0.22 : (row.hovered ? 0.16 : 0.1))
        border.width: row.visualFocus ? 2 : 0
        border.color: Style.textOnBrand
    }

    contentItem: RowLayout {
        spacing: Style.spacingMedium

        InCallAvatar {
            size: Style.iconSizeLarge
            name: row.party.name
            tint: Qt.rgba(1, 1, 1, 0.2)
            inkColor: Style.textOnBrand
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 0
            Label {
                Layout.fillWidth: true
                textFormat: Text.PlainText
                text: row.party.title
                elide: Text.ElideRight
                color: Style.textOnBrand
                font.pixelSize: Style.fontSizeNormal
                font.weight: Font.DemiBold
            }
            Label {
                Layout.fillWidth: true
                textFormat: Text.PlainText
                text: row.statusText
                elide: Text.ElideRight
                color: row.failed ? Style.warningBackground : Style.textOnBrand
                opacity: 0.8
                font.pixelSize: Style.fontSizeSmall
            }
        }
        IconButton {
            objectName: "mergeLineButton"
            visible: row.showMerge
            iconName: "call_merge"
            iconColor: Style.textOnBrand
            toolTipText: qsTr("Merge calls")
            onClicked: row.mergeClicked()
        }
        IconButton {
            objectName: "transferLineButton"
            visible: row.showTransfer
            iconName: "phone_forwarded"
            iconColor: Style.textOnBrand
            toolTipText: qsTr("Transfer call")
            onClicked: row.transferClicked()
        }
        IconButton {
            objectName: "splitLineButton"
            visible: row.showSplit
            iconName: "call_split"
            iconColor: Style.textOnBrand
            toolTipText: qsTr("Split call")
            onClicked: row.splitClicked()
        }
        IconButton {
            objectName: "endLineButton"
            iconName: "call_end"
            iconColor: Style.warningBackground
            toolTipText: qsTr("End call")
            onClicked: row.endClicked()
        }
    }
}
