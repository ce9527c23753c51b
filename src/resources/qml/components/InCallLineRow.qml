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
    // The line's contact information.
    property var contactInfo: null
    property string statusText
    property bool failed: false
    property bool showMerge: false
    property bool showTransfer: false
    property bool showSplit: false

    signal endClicked()
    signal mergeClicked()
    signal transferClicked()
    signal splitClicked()

    readonly property InCallParty party: InCallParty {
        number: row.number
        contactInfo: row.contactInfo
    }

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
        // Narrow gaps leave the status line room for longer languages
        // ("На удержании · 0:05") beside three buttons.
        spacing: Style.spacingSmall

        InCallAvatar {
            size: Style.iconSizeLarge
            name: row.party.name
            identityText: row.party.identityText
            pictureReady: row.party.pictureReady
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
            id: mergeButton
            objectName: "mergeLineButton"
            visible: row.showMerge
            iconName: "call_merge"
            iconColor: Style.textOnBrand
            toolTipText: qsTr("Merge calls")
            onClicked: row.mergeClicked()

            // The desktop's drag of one call onto another.
            TutorialHintBubble {
                objectName: "mergeHint"
                hintName: "conferenceDragHint"
                target: mergeButton
                x: mergeButton.width - width
                y: mergeButton.height + Style.spacingTiny
                text: qsTr("Merge this call and the one in front into a conference")
            }
        }
        IconButton {
            id: transferButton
            objectName: "transferLineButton"
            visible: row.showTransfer
            iconName: "phone_forwarded"
            iconColor: Style.textOnBrand
            toolTipText: qsTr("Transfer call")
            onClicked: row.transferClicked()

            TutorialHintBubble {
                objectName: "transferHint"
                hintName: "conferenceDragHint"
                target: transferButton
                x: transferButton.width - width
                y: transferButton.height + Style.spacingTiny
                text: qsTr("Connect this caller and the one in front, and leave the call")
            }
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
