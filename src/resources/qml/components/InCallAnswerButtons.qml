import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import "../styles"

// Answer a ringing call, end the call or the conference.
RowLayout {
    id: answerButtons

    // The call screen: its state of the lines and its actions.
    required property var view
    // The call screen's view model.
    required property var viewModel

    Layout.alignment: Qt.AlignHCenter
    Layout.topMargin: Style.spacingSmall
    spacing: Style.spacingHuge * 2

    RoundButton {
        objectName: "acceptButton"
        visible: answerButtons.view.currentRinging && answerButtons.view.currentIncoming
        implicitWidth: Style.logoSize * 0.7
        implicitHeight: implicitWidth
        Accessible.name: qsTr("Answer")
        ToolTip.text: qsTr("Answer (Enter)")
        ToolTip.visible: hovered
        Material.background: Style.callGreen
        contentItem: Icon {
            name: "call"
            size: Style.iconSizeLarge
            color: Style.textOnBrand
        }
        onClicked: answerButtons.viewModel.acceptIncall(answerButtons.view.currentCallId)
    }
    RoundButton {
        objectName: "endCallButton"
        enabled: answerButtons.viewModel.isConferenceActive() || answerButtons.view.active || answerButtons.view.currentRinging
        implicitWidth: Style.logoSize * 0.7
        implicitHeight: implicitWidth
        Accessible.name: answerButtons.view.inConference ? qsTr("End conference") : qsTr("End call")
        ToolTip.text: Accessible.name
        ToolTip.visible: hovered
        Material.background: Style.callRed
        contentItem: Icon {
            name: "call_end"
            size: Style.iconSizeLarge
            color: Style.textOnBrand
        }
        onClicked: answerButtons.view.endCall()
    }
}
