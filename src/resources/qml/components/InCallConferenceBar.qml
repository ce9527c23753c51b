import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import "../styles"

// The conference, its clock, and whether the user is in it; a click takes
// the user in.
ItemDelegate {
    id: conferenceBar

    // The call screen: its state of the lines and its actions.
    required property var view
    // The call screen's view model.
    required property var viewModel

    objectName: "conferencePanel"
    Layout.fillWidth: true
    Layout.topMargin: Style.spacingSmall
    // In front, the conference has the screen's head already.
    visible: conferenceBar.viewModel.conferenceActive && !conferenceBar.view.conferenceInFront
    Accessible.name: qsTr("Conference")
    horizontalPadding: Style.spacingMedium
    background: Rectangle {
        radius: Style.radiusMedium
        color: Qt.rgba(1, 1, 1, parent.down ? 0.22 : 0.1)
    }
    contentItem: RowLayout {
        spacing: Style.spacingSmall
        Icon {
            name: "groups"
            color: Style.textOnBrand
        }
        Label {
            Layout.fillWidth: true
            color: Style.textOnBrand
            font.weight: Font.DemiBold
            textFormat: Text.PlainText
            text: qsTr("Conference · %1").arg(conferenceBar.view.clock(conferenceBar.viewModel.conferenceTime))
        }
        Label {
            color: Style.textOnBrand
            opacity: 0.8
            font.pixelSize: Style.fontSizeSmall
            textFormat: Text.PlainText
            text: conferenceBar.view.inConference ? qsTr("You are in") : qsTr("Join")
        }
    }
    // A conference line dropped on the screen's list joins it
    // as well; a click takes the user in.
    onClicked: {
        if (!conferenceBar.view.inConference)
            conferenceBar.viewModel.localParticipantEnterToConference()
    }
}
