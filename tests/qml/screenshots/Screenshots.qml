import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Zel.ViewModel 3.0
import "qrc:/qml/views"
import "qrc:/qml/components"
import "qrc:/qml/styles"

// The pages in their main states, with fixture data, for the screenshots.
// show(scene) builds one scene; the program grabs the window after it.
ApplicationWindow {
    id: window

    width: 400
    height: 700
    visible: true
    color: Style.windowBackground
    Material.theme: Material.Light
    Material.primary: Style.brand
    Material.accent: Style.accent

    property Item current: null

    readonly property var scenes: [
        "SplashView-starting",
        "MainView-connecting",
        "AttentionView-error",
        "Attention2View-question",
        "Attention3View-light"
    ]

    Component { id: applicationComponent; ApplicationView { anchors.fill: parent } }
    Component { id: actionComponent; AttentionAction {} }
    NotImplementedViewModel { id: screen }
    SimpleViewModel { id: smallPage }

    function action(text) {
        return actionComponent.createObject(window, { text: text })
    }

    function showMainView() {
        return current.pageStack.showPage("qrc:/qml/views/MainView.qml", { mainTabIdx: 0 })
    }

    function show(scene) {
        if (current)
            current.destroy()
        current = applicationComponent.createObject(window.contentItem)
        switch (scene) {
        case "SplashView-starting":
            break
        case "MainView-connecting":
            showMainView().viewModel.missedUnreadCallsCountChanged(2)
            break
        case "AttentionView-error":
            showMainView()
            screen.attention(qsTr("Could not connect"),
                             qsTr("The phone line is not available right now. Check your network and try again."),
                             "", [action(qsTr("Try again")), action(qsTr("Close"))])
            break
        case "Attention2View-question":
            showMainView()
            smallPage.attention2(qsTr("Sign out?"),
                                 qsTr("You will stop receiving calls on this computer until you sign in again."),
                                 "", [action(qsTr("Sign out")), action(qsTr("Cancel"))], null)
            break
        case "Attention3View-light":
            showMainView()
            smallPage.attention3(qsTr("No microphone"), qsTr("Could not found microphone on your computer"), "",
                                 [action(qsTr("Got it"))])
            break
        }
    }
}
