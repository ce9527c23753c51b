import QtQuick
import QtQuick.Controls
import QtTest
import Zel.Test 1.0
import Zel.ViewModel 3.0
import "qrc:/qml/views"

// The crop page and the camera page over their real view models: the part
// under the frame handed to the accept action, quarter turns, drop and back,
// no picture at all, and a computer without a camera.
PageTestCase {
    id: testCase
    name: "CropImageView"
    width: 400
    height: 700
    visible: true
    when: windowShown

    readonly property string picture: "qrc:/images/trayicon.png"

    Component { id: cropComponent; CropImageView { anchors.fill: parent } }
    Component { id: cameraComponent; CameraView { anchors.fill: parent } }

    SignalSpy { id: closed; signalName: "closeCropImageView" }
    SignalSpy { id: cameraClosed; signalName: "closeCamera" }

    function makeCrop(properties) {
        const page = createTemporaryObject(cropComponent, testCase, properties)
        verify(page)
        closed.target = page.viewModel
        closed.clear()
        tryVerify(() => page.pictureReady)
        verify(Frames.drawn(page))
        return page
    }

    function test_acceptHandsOverTheFramedPart() {
        let accepted = null
        const page = makeCrop({ source: picture, acceptAction: { action: (source, rect, rotation, mirror) =>
                                    accepted = { source: source, rect: rect, rotation: rotation, mirror: mirror } } })
        verify(!findChild(page, "dropButton").visible)
        mouseClick(findChild(page, "rotateButton"))
        mouseClick(findChild(page, "acceptButton"))
        verify(accepted !== null)
        compare(accepted.source, picture)
        // A square picture fills the square frame.
        compare(accepted.rect.x, 0)
        compare(accepted.rect.y, 0)
        compare(accepted.rect.width, 32)
        compare(accepted.rect.height, 32)
        compare(accepted.rotation, 90)
        compare(accepted.mirror, false)
        compare(closed.count, 1)
    }

    function test_zoomNarrowsTheFramedPart() {
        let rect = null
        const page = makeCrop({ source: picture, acceptAction: { action: (source, r) => rect = r } })
        page.setZoom(page.fitScale() * 2)
        mouseClick(findChild(page, "acceptButton"))
        compare(rect.width, 16)
        compare(rect.height, 16)
        // Zoomed about the centre.
        compare(rect.x, 8)
        compare(rect.y, 8)
    }

    function test_dropAndBack() {
        let dropped = ""
        let backs = 0
        const page = makeCrop({ source: picture, dropAction: { enabled: true, action: source => dropped = source },
                                closeAction: { text: "Back to camera", action: () => ++backs } })
        const drop = findChild(page, "dropButton")
        verify(drop.visible)
        mouseClick(drop)
        compare(dropped, picture)
        compare(closed.count, 1)
        mouseClick(findChild(page, "backButton"))
        compare(backs, 1)
        compare(closed.count, 2)
    }

    // (A file that cannot be read makes the image log a warning, which fails
    // these tests; the view model's access check is tested on its own.)
    function test_noPictureOffersNothingToUse() {
        const page = createTemporaryObject(cropComponent, testCase, { source: "" })
        verify(findChild(page, "cropLoadFailed").visible)
        verify(!findChild(page, "acceptButton").enabled)
        verify(!findChild(page, "rotateButton").enabled)
    }

    function test_cameraPageWithoutACamera() {
        const page = createTemporaryObject(cameraComponent, testCase)
        verify(page)
        verify(!page.hasCamera)
        verify(findChild(page, "noCameraState").visible)
        verify(!findChild(page, "shutterButton").visible)
        verify(findChild(page, "choosePictureButton").visible)
        tryVerify(() => page.viewModel.hasCameraAccess, 5000)
        cameraClosed.target = page.viewModel
        cameraClosed.clear()
        verify(Frames.drawn(page))
        mouseClick(findChild(page, "closeButton"))
        compare(cameraClosed.count, 1)
    }
}
