import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zel.ViewModel 3.0
import Zel.ViewModel.Utility 3.0
import "../components"
import "../styles"
import "../utils.js" as Utils

// Cropping a picture for an avatar: the picture is moved and zoomed under a
// square frame and turned in quarter turns; "Use photo" hands over the part
// under the frame. Without an accept action of its own the page makes the
// part the own avatar.
Page {
    id: crop

    // A file URL text.
    property string source
    property bool mirrorHorizontally: false
    property bool framingMask: true
    // { action: function(source, rect, rotation, mirror), icon }: what "Use photo" does.
    property var acceptAction
    // { enabled: bool, action: function(source) }: offers to drop the picture.
    property var dropAction
    // { text, action: function() }: what going back does besides closing.
    property var closeAction
    property int rotationAngle: 0
    readonly property alias viewModel: cropViewModel
    readonly property alias picture: photo
    readonly property bool pictureReady: photo.status === Image.Ready && photo.sourceSize.width > 0
    readonly property int frameSize: Math.max(0, Math.min(stage.width, stage.height) - 2 * Style.spacingHuge)
    property bool openSettingsOnClose: false

    objectName: "cropImageView"
    title: qsTr("Move and scale")

    background: Rectangle { color: Style.textPrimary }

    function action(text, fn) {
        return Utils.alertAction(crop, text, fn)
    }

    // The part of the (mirrored) picture under the frame, in its own pixels.
    function cropRect() {
        const s = photo.scale
        const left = (stage.width - frameSize) / 2
        const top = (stage.height - frameSize) / 2
        let x = Math.round((left - photo.x) / s)
        let y = Math.round((top - photo.y) / s)
        let side = Math.round(frameSize / s)
        side = Math.min(side, photo.sourceSize.width, photo.sourceSize.height)
        x = Math.max(0, Math.min(x, photo.sourceSize.width - side))
        y = Math.max(0, Math.min(y, photo.sourceSize.height - side))
        return Qt.rect(x, y, side, side)
    }

    function accept() {
        const rect = cropRect()
        if (acceptAction && typeof acceptAction.action === "function")
            acceptAction.action(source, rect, rotationAngle, mirrorHorizontally)
        else
            ownAccount.updateAvatar(source, rect, rotationAngle, mirrorHorizontally)
        cropViewModel.closeCropImageView()
    }

    function drop() {
        if (dropAction && typeof dropAction.action === "function")
            dropAction.action(source)
        cropViewModel.closeCropImageView()
    }

    function close() {
        if (closeAction && typeof closeAction.action === "function")
            closeAction.action()
        cropViewModel.closeCropImageView()
    }

    // The smallest zoom at which the picture still covers the frame.
    function fitScale() {
        if (photo.sourceSize.width <= 0 || photo.sourceSize.height <= 0)
            return 1
        return Math.max(frameSize / photo.sourceSize.width, frameSize / photo.sourceSize.height)
    }

    function setZoom(factor) {
        const fit = fitScale()
        const newScale = Math.max(fit, Math.min(fit * 4, factor))
        const cx = stage.width / 2
        const cy = stage.height / 2
        // Zoom about the frame's centre.
        const px = (cx - photo.x) / photo.scale
        const py = (cy - photo.y) / photo.scale
        photo.scale = newScale
        moveTo(cx - px * newScale, cy - py * newScale)
    }

    // Keeps the frame covered by the picture.
    function moveTo(x, y) {
        const left = (stage.width - frameSize) / 2
        const top = (stage.height - frameSize) / 2
        photo.x = Math.min(left, Math.max(left + frameSize - photo.sourceSize.width * photo.scale, x))
        photo.y = Math.min(top, Math.max(top + frameSize - photo.sourceSize.height * photo.scale, y))
    }

    function centre() {
        photo.scale = fitScale()
        moveTo((stage.width - photo.sourceSize.width * photo.scale) / 2,
               (stage.height - photo.sourceSize.height * photo.scale) / 2)
    }

    Component.onDestruction: {
        if (openSettingsOnClose)
            cropViewModel.showSystemSettings()
    }

    CropImageViewModel {
        id: cropViewModel

        onPhotoAccessRestricted: attention2(qsTr("Photo access required"),
                                            qsTr("Access to saved photos is required to use image"), "",
                                            [crop.action(qsTr("Go to Settings"), () => {
                                                 crop.openSettingsOnClose = true
                                                 cropViewModel.closeCropImageView()
                                             }),
                                             crop.action(qsTr("Cancel"), () => cropViewModel.closeCropImageView())])
    }

    CurrentAccount {
        id: ownAccount
    }

    header: ToolBar {
        background: Rectangle { color: Style.textPrimary }

        RowLayout {
            anchors.fill: parent
            spacing: Style.spacingTiny

            IconButton {
                objectName: "backButton"
                iconName: "arrow_back"
                iconColor: Style.textOnBrand
                toolTipText: crop.closeAction && crop.closeAction.text ? crop.closeAction.text : qsTr("Back")
                onClicked: crop.close()
            }
            Label {
                Layout.fillWidth: true
                textFormat: Text.PlainText
                text: crop.title
                elide: Text.ElideRight
                font.pixelSize: Style.fontSizeMedium
                font.weight: Font.DemiBold
                color: Style.textOnBrand
            }
            IconButton {
                objectName: "rotateButton"
                enabled: crop.pictureReady
                iconName: "rotate_right"
                iconColor: Style.textOnBrand
                toolTipText: qsTr("Rotate")
                onClicked: crop.rotationAngle = (crop.rotationAngle + 90) % 360
            }
        }
    }

    Item {
        id: stage
        objectName: "cropStage"
        anchors.fill: parent
        clip: true
        onWidthChanged: if (crop.pictureReady) crop.centre()
        onHeightChanged: if (crop.pictureReady) crop.centre()

        // Turned about the frame's centre: a quarter turn keeps the square.
        Item {
            anchors.fill: parent
            rotation: crop.rotationAngle
            Behavior on rotation { NumberAnimation { duration: Style.durationShort } }

            Image {
                id: photo
                objectName: "cropPhoto"
                source: crop.source
                asynchronous: true
                autoTransform: true
                mirror: crop.mirrorHorizontally
                smooth: true
                transformOrigin: Item.TopLeft
                width: sourceSize.width
                height: sourceSize.height
                onStatusChanged: {
                    if (status === Image.Ready)
                        crop.centre()
                    else if (status === Image.Error && !cropViewModel.hasPhotoAccess)
                        cropViewModel.checkPhotoAccess()
                }
            }
        }

        DragHandler {
            target: null
            property real startX
            property real startY
            enabled: crop.pictureReady
            onActiveChanged: {
                startX = photo.x
                startY = photo.y
            }
            onTranslationChanged: crop.moveTo(startX + translation.x, startY + translation.y)
        }
        WheelHandler {
            enabled: crop.pictureReady
            onWheel: event => crop.setZoom(photo.scale * (event.angleDelta.y > 0 ? 1.1 : 1 / 1.1))
        }
        PinchHandler {
            target: null
            enabled: crop.pictureReady
            property real startScale: 1
            onActiveChanged: startScale = photo.scale
            onActiveScaleChanged: crop.setZoom(startScale * activeScale)
        }

        // Dims everything around the frame.
        Item {
            anchors.fill: parent
            visible: crop.pictureReady
            readonly property real frameLeft: (width - crop.frameSize) / 2
            readonly property real frameTop: (height - crop.frameSize) / 2

            Rectangle { color: Style.scrim; x: 0; y: 0; width: parent.width; height: parent.frameTop }
            Rectangle { color: Style.scrim; x: 0; y: parent.frameTop + crop.frameSize; width: parent.width
                        height: parent.height - y }
            Rectangle { color: Style.scrim; x: 0; y: parent.frameTop; width: parent.frameLeft; height: crop.frameSize }
            Rectangle { color: Style.scrim; x: parent.frameLeft + crop.frameSize; y: parent.frameTop
                        width: parent.width - x; height: crop.frameSize }
            Rectangle {
                objectName: "cropFrame"
                x: parent.frameLeft
                y: parent.frameTop
                width: crop.frameSize
                height: crop.frameSize
                color: "transparent"
                border.color: Style.textOnBrand
                border.width: 2
                radius: crop.framingMask ? width / 2 : 0
            }
        }

        Spinner {
            anchors.centerIn: parent
            running: visible
            visible: photo.status === Image.Loading
        }

        EmptyState {
            objectName: "cropLoadFailed"
            anchors.centerIn: parent
            width: Math.min(parent.width - 2 * Style.spacingHuge, Style.contentMaxWidth)
            visible: photo.status === Image.Error || crop.source.length === 0
            iconName: "broken_image"
            title: qsTr("The picture cannot be opened")
            hint: qsTr("Choose another picture.")
        }
    }

    footer: ToolBar {
        background: Rectangle { color: Style.textPrimary }
        implicitHeight: Style.buttonHeight + 2 * Style.spacingMedium

        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: Style.spacingLarge
            anchors.rightMargin: Style.spacingLarge
            spacing: Style.spacingMedium

            Button {
                objectName: "dropButton"
                visible: crop.dropAction !== undefined && crop.dropAction !== null && crop.dropAction.enabled === true
                flat: true
                text: qsTr("Retake")
                Accessible.name: text
                onClicked: crop.drop()
            }
            Slider {
                objectName: "zoomSlider"
                Layout.fillWidth: true
                enabled: crop.pictureReady
                from: 1
                to: 4
                value: crop.pictureReady ? photo.scale / crop.fitScale() : 1
                Accessible.name: qsTr("Zoom")
                onMoved: crop.setZoom(crop.fitScale() * value)
            }
            Button {
                objectName: "acceptButton"
                enabled: crop.pictureReady
                highlighted: true
                text: qsTr("Use photo")
                Accessible.name: text
                onClicked: crop.accept()
            }
        }
    }
}
