import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zel.Model.Contacts 3.0
import "../styles"

// The head of the call screen: back to the main window, how many calls,
// blocking the caller, and the connection's quality.
RowLayout {
    id: header

    // The call screen: its state of the lines and its actions.
    required property var view
    // The call screen's view model.
    required property var viewModel
    // Who the call in front is with.
    required property var party

    Layout.fillWidth: true
    spacing: Style.spacingSmall

    IconButton {
        objectName: "hideCallsButton"
        iconName: "expand_more"
        iconColor: Style.textOnBrand
        toolTipText: qsTr("Back to the main window")
        onClicked: header.view.hide()
    }
    Label {
        objectName: "callsTitle"
        Layout.fillWidth: true
        horizontalAlignment: Text.AlignHCenter
        color: Style.textOnBrand
        opacity: 0.85
        font.pixelSize: Style.fontSizeNormal
        textFormat: Text.PlainText
        text: header.viewModel.voiceLinesCount > 1 ? qsTr("%n calls", "", header.viewModel.voiceLinesCount)
                                                  : (header.view.conferenceInFront ? qsTr("Conference")
                                                                                 : qsTr("Call"))
    }
    IconButton {
        objectName: "blockCallerButton"
        // A caller to keep off: the company's blacklist, where the
        // grants show it, for a number that is no colleague's or service's.
        visible: RoleSeparation.blacklistGranted && header.view.currentNumber.length > 0
                 && !header.party.isService && !(header.party.contact && header.party.contact.kind === ContactKind.Workplace)
        iconName: "block"
        iconColor: Style.textOnBrand
        toolTipText: qsTr("Block number")
        onClicked: {
            header.viewModel.pushPageToStack("qrc:/qml/views/BlacklistView.qml",
                                           { number: header.view.currentNumber })
            header.view.hide()
        }
    }
    RowLayout {
        objectName: "qualityIndicator"
        spacing: Style.spacingTiny
        Layout.preferredWidth: Style.buttonHeight
        visible: header.view.currentConnected || header.view.conferenceInFront
        ToolTip.text: header.view.qualityText(header.view.quality)
        ToolTip.visible: qualityHover.hovered

        HoverHandler { id: qualityHover }
        Icon {
            name: header.view.quality >= 3.5 ? "signal_cellular_alt"
                                           : (header.view.quality >= 2 ? "signal_cellular_alt_2_bar"
                                                                     : "signal_cellular_alt_1_bar")
            color: header.view.quality >= 2 ? Style.textOnBrand : Style.warningBackground
        }
    }
}
