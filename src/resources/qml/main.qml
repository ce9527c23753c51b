import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Zel.ViewModel.Utility 3.0
import "views"
import "styles"

// The application window: the application view fills it; closing it hides
// the program into the tray where there is one.
ApplicationWindow {
    id: appWindow

    width: 400
    height: 700
    minimumWidth: 360
    minimumHeight: 560
    visible: true
    title: qsTr("Zel Phone")
    // Pop-ups of the pages beneath wait while the call screen covers them.
    readonly property bool callScreenShown: applicationView.callScreenShown
    color: Style.windowBackground

    Material.theme: Material.Light
    Material.primary: Style.brand
    Material.accent: Style.accent

    ApplicationView {
        id: applicationView
        objectName: "applicationView"
        anchors.fill: parent
        focus: true
    }

    TrayIcon {
        id: trayIcon

        onShowWindow: {
            appWindow.show()
            appWindow.raise()
            appWindow.requestActivate()
        }
    }

    Component.onCompleted: {
        if (trayIcon.isSystemTrayAvailable) {
            trayIcon.iconURL = "qrc:/images/trayicon.png"
            // Bound, so that a change of language reaches the tray menu too.
            trayIcon.restoreText = Qt.binding(() => qsTr("Restore"))
            trayIcon.quitText = Qt.binding(() => qsTr("Quit"))
        }
    }

    // With a tray the program keeps running in it; without one closing the
    // window is the only way to quit.
    onClosing: function (close) {
        if (trayIcon.isSystemTrayAvailable) {
            close.accepted = false
            appWindow.hide()
        }
    }
}
