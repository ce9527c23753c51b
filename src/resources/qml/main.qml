import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Zel.ViewModel.Utility 3.0

// The application window. Screens are added to it by the view layer; the
// window itself only knows how to hide into the tray and come back.
ApplicationWindow {
    id: appWindow

    width: 400
    height: 700
    minimumWidth: 360
    minimumHeight: 560
    visible: true
    title: qsTr("Zel Phone")

    Material.theme: Material.Light
    Material.accent: Material.Blue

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
            trayIcon.restoreText = qsTr("Restore")
            trayIcon.quitText = qsTr("Quit")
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
