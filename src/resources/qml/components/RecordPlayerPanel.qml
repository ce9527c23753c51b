import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtMultimedia
import "../styles"

// Plays one call recording from its local file: play and pause, a position
// slider, the next record, saving a copy and loading the file again. The
// page gives it the recording's file and the party's description.
Pane {
    id: panel

    property url source
    property string title
    property bool loading: false
    // Off where the system has no media back end to play with (tests): the
    // panel then shows the recording without playing it.
    property bool mediaEnabled: true
    readonly property var player: playerLoader.item
    readonly property bool playing: player !== null && player.playbackState === MediaPlayer.PlayingState

    signal nextRequested()
    signal saveRequested(url source)
    signal reloadRequested()
    signal closeRequested()
    signal actionTracked(string action)

    function play() {
        if (player && source.toString().length > 0)
            player.play()
    }
    function stop() {
        if (player)
            player.stop()
    }
    function toggle() {
        if (playing) {
            player.pause()
            actionTracked("pause")
        } else {
            play()
            actionTracked("play")
        }
    }
    function clear() {
        stop()
        source = ""
    }

    function clock(ms) {
        const seconds = Math.floor(ms / 1000)
        const minutes = Math.floor(seconds / 60)
        return (minutes < 10 ? "0" : "") + minutes + ":" + (seconds % 60 < 10 ? "0" : "") + seconds % 60
    }

    objectName: "recordPlayer"
    padding: Style.spacingMedium
    background: Rectangle {
        color: Style.surface
        Rectangle {
            width: parent.width
            height: Style.dividerWidth
            color: Style.divider
        }
    }

    // Made only once there is something to play: a media player takes the
    // system's media back end, which a page without recordings never needs.
    Loader {
        id: playerLoader
        visible: false
        active: panel.mediaEnabled && panel.source.toString().length > 0
        sourceComponent: MediaPlayer {
            source: panel.source
            audioOutput: AudioOutput {}
        }
    }

    contentItem: ColumnLayout {
        spacing: Style.spacingSmall

        RowLayout {
            Layout.fillWidth: true
            spacing: Style.spacingSmall

            Label {
                objectName: "playerTitle"
                Layout.fillWidth: true
                textFormat: Text.PlainText
                text: panel.title
                elide: Text.ElideRight
                font.pixelSize: Style.fontSizeNormal
                font.weight: Font.DemiBold
                color: Style.textPrimary
            }
            IconButton {
                objectName: "playerCloseButton"
                iconName: "close"
                toolTipText: qsTr("Close player")
                onClicked: panel.closeRequested()
            }
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: Style.spacingSmall

            Label {
                objectName: "playerPosition"
                textFormat: Text.PlainText
                text: panel.clock(panel.player ? panel.player.position : 0)
                font.pixelSize: Style.fontSizeSmall
                color: Style.textSecondary
            }
            Slider {
                objectName: "playerSlider"
                Layout.fillWidth: true
                from: 0
                to: Math.max(panel.player ? panel.player.duration : 0, 1)
                value: panel.player ? panel.player.position : 0
                enabled: panel.player !== null && panel.player.seekable
                Accessible.name: qsTr("Position")
                onMoved: panel.player.position = value
            }
            Label {
                objectName: "playerDuration"
                textFormat: Text.PlainText
                text: panel.clock(panel.player ? panel.player.duration : 0)
                font.pixelSize: Style.fontSizeSmall
                color: Style.textSecondary
            }
        }
        RowLayout {
            Layout.alignment: Qt.AlignHCenter
            spacing: Style.spacingMedium

            IconButton {
                objectName: "playerReloadButton"
                iconName: "refresh"
                toolTipText: qsTr("Load again")
                onClicked: panel.reloadRequested()
            }
            Spinner {
                objectName: "playerBusy"
                visible: panel.loading
                running: visible
                implicitWidth: Style.buttonHeight
                implicitHeight: Style.buttonHeight
            }
            RoundButton {
                objectName: "playerPlayButton"
                visible: !panel.loading
                enabled: panel.source.toString().length > 0
                highlighted: true
                implicitWidth: Style.fabSize
                implicitHeight: Style.fabSize
                Accessible.name: panel.playing ? qsTr("Pause") : qsTr("Play")
                contentItem: Icon {
                    name: panel.playing ? "pause" : "play_arrow"
                    color: Style.textOnBrand
                    size: Style.iconSize
                }
                onClicked: panel.toggle()
            }
            IconButton {
                objectName: "playerNextButton"
                iconName: "skip_next"
                toolTipText: qsTr("Next record")
                onClicked: panel.nextRequested()
            }
            IconButton {
                objectName: "playerSaveButton"
                iconName: "save_alt"
                toolTipText: qsTr("Save a copy")
                enabled: panel.source.toString().length > 0
                onClicked: panel.saveRequested(panel.source)
            }
        }
    }
}
