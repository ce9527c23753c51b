import QtQuick
import QtQuick.Controls
import QtQuick.Dialogs
import QtQuick.Layouts
import QtMultimedia
import Zel.ViewModel 3.0
import "../components"
import "../styles"
import "../utils.js" as Utils

// Taking a picture for an avatar: the camera's picture with a square frame
// and a shutter button. A computer without a camera says so and offers a
// picture file instead. The picture then goes to the crop page.
Page {
    id: cameraPage

    // What the crop page's "Use photo" does: function(source, rect, rotation, mirror).
    property var callBack
    property bool frontFace: true
    property bool framingMask: true
    property string previewBackTitle: qsTr("Back")
    property bool openSettingsOnClose: false
    readonly property alias viewModel: cameraViewModel
    readonly property bool hasCamera: devices.videoInputs.length > 0
    readonly property bool cameraShown: hasCamera && cameraViewModel.hasCameraAccess

    objectName: "cameraView"
    title: qsTr("Take a photo")

    background: Rectangle { color: Style.textPrimary }

    function action(text, fn) {
        return Utils.alertAction(cameraPage, text, fn)
    }

    // The picture in file goes to the crop page.
    function crop(file, mirrored) {
        cameraViewModel.invokeOpenCropImageView(
            file, mirrored, framingMask,
            { icon: "check", action: (source, rect, rotation, mirror) => {
                  if (typeof cameraPage.callBack === "function")
                      cameraPage.callBack(source, rect, rotation, mirror)
                  cameraViewModel.closeCamera()
              } },
            { enabled: true },
            { text: previewBackTitle, action: () => cameraViewModel.closeCamera() })
    }

    Component.onDestruction: {
        if (openSettingsOnClose)
            cameraViewModel.showSystemSettings()
    }

    CameraViewModel {
        id: cameraViewModel

        onCameraAccessRestricted: attention2(qsTr("Camera access required"),
                                             qsTr("Access to camera is required to take photo"), "",
                                             [cameraPage.action(qsTr("Go to Settings"), () => {
                                                  cameraPage.openSettingsOnClose = true
                                                  cameraViewModel.closeCamera()
                                              }),
                                              cameraPage.action(qsTr("Cancel"), () => cameraViewModel.closeCamera())])
    }

    MediaDevices {
        id: devices
    }

    CaptureSession {
        id: session
        camera: Camera {
            id: camera
            active: cameraPage.cameraShown
            cameraDevice: {
                const inputs = devices.videoInputs
                const wanted = cameraPage.frontFace ? CameraDevice.FrontFace : CameraDevice.BackFace
                for (let i = 0; i < inputs.length; ++i) {
                    if (inputs[i].position === wanted)
                        return inputs[i]
                }
                return devices.defaultVideoInput
            }
        }
        imageCapture: ImageCapture {
            id: capture
            onImageSaved: (requestId, path) => cameraPage.crop(path, false)
            onErrorOccurred: (requestId, error, message) =>
                cameraViewModel.attention2(qsTr("The photo was not taken"), message, "",
                                           [cameraPage.action(qsTr("OK"))])
        }
        videoOutput: preview
    }

    FileDialog {
        id: pictureDialog
        title: qsTr("Choose a picture")
        nameFilters: [qsTr("Pictures (*.png *.jpg *.jpeg *.bmp *.gif *.webp)")]
        onAccepted: cameraPage.crop(decodeURIComponent(selectedFile.toString().replace(/^file:\/\//, "")), false)
    }

    header: ToolBar {
        background: Rectangle { color: Style.textPrimary }

        RowLayout {
            anchors.fill: parent
            spacing: Style.spacingTiny

            IconButton {
                objectName: "closeButton"
                iconName: "close"
                iconColor: Style.textOnBrand
                toolTipText: qsTr("Close")
                onClicked: cameraViewModel.closeCamera()
            }
            Label {
                Layout.fillWidth: true
                textFormat: Text.PlainText
                text: cameraPage.title
                elide: Text.ElideRight
                font.pixelSize: Style.fontSizeMedium
                font.weight: Font.DemiBold
                color: Style.textOnBrand
            }
            IconButton {
                objectName: "pickFileButton"
                iconName: "photo_library"
                iconColor: Style.textOnBrand
                toolTipText: qsTr("Choose a picture")
                onClicked: pictureDialog.open()
            }
        }
    }

    VideoOutput {
        id: preview
        objectName: "cameraPreview"
        anchors.fill: parent
        visible: cameraPage.cameraShown
        fillMode: VideoOutput.PreserveAspectCrop
        // A front camera shows the user as in a mirror.
        transform: Scale {
            origin.x: preview.width / 2
            xScale: cameraPage.frontFace ? -1 : 1
        }
    }

    Rectangle {
        visible: cameraPage.cameraShown && cameraPage.framingMask
        anchors.centerIn: parent
        width: Math.min(parent.width, parent.height) - 2 * Style.spacingHuge
        height: width
        radius: width / 2
        color: "transparent"
        border.color: Style.textOnBrand
        border.width: 2
    }

    ColumnLayout {
        objectName: "noCameraState"
        anchors.centerIn: parent
        width: Math.min(parent.width - 2 * Style.spacingHuge, Style.contentMaxWidth)
        visible: !cameraPage.hasCamera
        spacing: Style.spacingLarge

        Icon {
            Layout.alignment: Qt.AlignHCenter
            name: "no_photography"
            size: Style.iconSizeHuge
            color: Style.textDisabled
        }
        Label {
            Layout.fillWidth: true
            text: qsTr("No camera found")
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            font.pixelSize: Style.fontSizeMedium
            font.weight: Font.DemiBold
            color: Style.textOnBrand
        }
        Label {
            Layout.fillWidth: true
            text: qsTr("Connect a camera, or choose a picture file for your photo.")
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            font.pixelSize: Style.fontSizeNormal
            color: Style.textDisabled
        }
        Button {
            objectName: "choosePictureButton"
            Layout.alignment: Qt.AlignHCenter
            highlighted: true
            text: qsTr("Choose a picture")
            Accessible.name: text
            onClicked: pictureDialog.open()
        }
    }

    RoundButton {
        objectName: "shutterButton"
        visible: cameraPage.cameraShown
        enabled: capture.readyForCapture
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: Style.spacingHuge
        width: Style.iconSizeHuge
        height: Style.iconSizeHuge
        highlighted: true
        Accessible.name: qsTr("Take photo")
        ToolTip.text: Accessible.name
        ToolTip.visible: hovered
        icon.width: Style.iconSize
        contentItem: Icon {
            name: "photo_camera"
            color: Style.textOnBrand
        }
        onClicked: capture.captureToFile("")
    }
}
