import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zel.Model 3.0
import "../styles"

// The call in front, or the conference when no call is: who, the time or
// state, the connection's quality and why a call failed.
ColumnLayout {
    id: hero

    // The call screen: its state of the lines and its actions.
    required property var view
    // The call screen's view model.
    required property var viewModel
    // Who the call in front is with.
    required property var party

    objectName: "callHero"
    Layout.fillWidth: true
    Layout.topMargin: hero.view.compact ? 0 : Style.spacingHuge
    spacing: Style.spacingSmall
    visible: !hero.view.keypadOpen

    InCallAvatar {
        objectName: "partyAvatar"
        Layout.alignment: Qt.AlignHCenter
        size: hero.view.compact ? Style.iconSizeHuge : Style.logoSize
        name: hero.view.conferenceInFront ? "" : hero.party.name
        identityText: hero.party.identityText
        pictureReady: hero.party.pictureReady
        tint: Qt.rgba(1, 1, 1, 0.18)
        inkColor: Style.textOnBrand
        visible: !hero.view.conferenceInFront
    }
    Rectangle {
        Layout.alignment: Qt.AlignHCenter
        visible: hero.view.conferenceInFront
        implicitWidth: hero.view.compact ? Style.iconSizeHuge : Style.logoSize
        implicitHeight: implicitWidth
        radius: width / 2
        color: Qt.rgba(1, 1, 1, 0.18)
        Icon {
            anchors.centerIn: parent
            name: "groups"
            size: hero.view.compact ? Style.iconSizeLarge : Style.iconSizeHuge
            color: Style.textOnBrand
        }
    }
    Label {
        objectName: "partyName"
        Layout.fillWidth: true
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        maximumLineCount: 2
        elide: Text.ElideRight
        color: Style.textOnBrand
        font.pixelSize: Style.fontSizeTitle
        font.weight: Font.DemiBold
        textFormat: Text.PlainText
        text: hero.view.conferenceInFront ? qsTr("Conference") : hero.party.title
    }
    TextEdit {
        objectName: "partyNumber"
        Layout.alignment: Qt.AlignHCenter
        visible: !hero.view.conferenceInFront && hero.party.name.length > 0
        readOnly: true
        selectByMouse: true
        color: Style.textOnBrand
        opacity: 0.8
        font.pixelSize: Style.fontSizeMedium
        text: hero.party.formattedNumber
    }
    Label {
        objectName: "callStatus"
        Layout.fillWidth: true
        horizontalAlignment: Text.AlignHCenter
        visible: hero.view.currentState !== VoiceLine.Error
        color: Style.textOnBrand
        opacity: 0.85
        font.pixelSize: Style.fontSizeMedium
        textFormat: Text.PlainText
        text: {
            void hero.view.tick
            if (hero.view.conferenceInFront)
                return hero.view.clock(hero.viewModel.conferenceTime)
            return hero.view.hasCurrent ? hero.view.statusOf(hero.view.freeLines, hero.view.currentRow) : ""
        }
    }
    Label {
        Layout.fillWidth: true
        horizontalAlignment: Text.AlignHCenter
        visible: hero.view.conferenceInFront && !hero.view.inConference
        color: Style.textOnBrand
        opacity: 0.8
        wrapMode: Text.Wrap
        text: qsTr("You have stepped out: the others still talk. Press Resume to return.")
    }
    Label {
        objectName: "qualityText"
        Layout.alignment: Qt.AlignHCenter
        visible: hero.view.currentConnected || hero.view.conferenceInFront
        color: hero.view.quality >= 2 ? Style.textOnBrand : Style.warningBackground
        opacity: 0.7
        font.pixelSize: Style.fontSizeSmall
        textFormat: Text.PlainText
        text: hero.view.qualityText(hero.view.quality)
    }

    // Why the call ended, plainly.
    Rectangle {
        objectName: "callErrorBanner"
        Layout.alignment: Qt.AlignHCenter
        Layout.topMargin: Style.spacingSmall
        Layout.maximumWidth: parent.width
        visible: hero.view.currentState === VoiceLine.Error
        implicitWidth: errorRow.implicitWidth + 2 * Style.spacingLarge
        implicitHeight: errorRow.implicitHeight + 2 * Style.spacingMedium
        radius: Style.radiusMedium
        color: Style.dangerBackground

        RowLayout {
            id: errorRow
            anchors.centerIn: parent
            width: Math.min(implicitWidth, parent.width - 2 * Style.spacingLarge)
            spacing: Style.spacingSmall
            Icon {
                name: "error_outline"
                color: Style.danger
            }
            Label {
                objectName: "callErrorText"
                Layout.fillWidth: true
                wrapMode: Text.Wrap
                color: Style.danger
                font.pixelSize: Style.fontSizeMedium
                font.weight: Font.DemiBold
                textFormat: Text.PlainText
                text: hero.view.currentState === VoiceLine.Error
                      ? hero.view.statusOf(hero.view.freeLines, hero.view.currentRow) : ""
            }
        }
    }
}
