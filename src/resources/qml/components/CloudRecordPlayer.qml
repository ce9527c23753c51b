import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Controls.Material
import QtMultimedia
import "../styles"

// The player of a call's recording, docked under the call list: play and
// pause, the position, the next call's recording, saving a copy, closing.
// It plays the local file it is given; the page fetches it.
Pane {
    id: player

    property string recordId
    property string party
    property url source
    property bool loading: false
    readonly property bool opened: visible
    readonly property bool playing: media !== null && media.playbackState === MediaPlayer.PlayingState

    signal nextRequested()
    signal reloadRequested()
    signal saveRequested(url url)
    // "open", "close" or ["action", what] for usage tracking.
    signal tracked(var event)

    function open() {
        if (!visible) {
            visible = true
            tracked(["open"])
        }
    }
    function close() {
        if (media)
            media.stop()
        source = ""
        recordId = ""
        if (visible) {
            visible = false
            tracked(["close"])
        }
    }
    function toggle() {
        if (!media)
            return
        if (playing) {
            media.pause()
            tracked(["action", "pause"])
        } else {
            media.play()
            tracked(["action", "play"])
        }
    }
    function play(url) {
        source = url
        if (media)
            media.play()
    }

    visible: false
    padding: Style.spacingSmall
    leftPadding: Style.spacingLarge
    Material.elevation: 6
    background: Rectangle {
        color: Style.surfaceRaised
        Rectangle {
            width: parent.width
            height: Style.dividerWidth
            color: Style.divider
        }
    }

    // The media stack starts only for a recording to play.
    readonly property var media: mediaSlot.item ? mediaSlot.item.media : null

    Loader {
        id: mediaSlot
        active: player.source.toString().length > 0
        sourceComponent: Item {
            readonly property alias media: media

            MediaPlayer {
                id: media
                source: player.source
                audioOutput: AudioOutput {}
            }
        }
    }

    contentItem: ColumnLayout {
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            spacing: Style.spacingSmall

            Label {
                objectName: "playerTitle"
                Layout.fillWidth: true
                elide: Text.ElideRight
                textFormat: Text.PlainText
                text: player.party
                font.pixelSize: Style.fontSizeNormal
                font.weight: Font.DemiBold
                color: Style.textPrimary
            }
            Spinner {
                objectName: "recordLoading"
                visible: player.loading
                running: visible
                implicitWidth: Style.iconSize + Style.spacingSmall
                implicitHeight: implicitWidth
            }
            IconButton {
                objectName: "playerPlayButton"
                iconName: player.playing ? "pause" : "play_arrow"
                iconColor: Style.brand
                enabled: player.source.toString().length > 0
                toolTipText: player.playing ? qsTr("Pause") : qsTr("Play")
                onClicked: player.toggle()
            }
            IconButton {
                objectName: "playerNextButton"
                iconName: "skip_next"
                toolTipText: qsTr("Next recording")
                onClicked: player.nextRequested()
            }
            IconButton {
                objectName: "playerReloadButton"
                iconName: "refresh"
                toolTipText: qsTr("Load again")
                onClicked: player.reloadRequested()
            }
            IconButton {
                objectName: "playerSaveButton"
                iconName: "download"
                enabled: player.source.toString().length > 0
                toolTipText: qsTr("Save recording")
                onClicked: {
                    player.tracked(["action", "share"])
                    player.saveRequested(player.source)
                }
            }
            IconButton {
                objectName: "playerCloseButton"
                iconName: "close"
                toolTipText: qsTr("Close player")
                onClicked: player.close()
            }
        }
        Slider {
            objectName: "playerPosition"
            Layout.fillWidth: true
            from: 0
            to: player.media ? Math.max(1, player.media.duration) : 1
            value: player.media ? player.media.position : 0
            enabled: player.media !== null && player.media.seekable
            Accessible.name: qsTr("Position")
            onMoved: player.media.position = value
        }
    }
}
