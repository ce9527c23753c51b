import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zel.ViewModel 3.0
import Zel.ViewModel.Utility 3.0
import Zel.Model 3.0
import "../components"
import "../styles"

// The window's content: one page for the start state (splash, migration,
// sign-in, main view), the alerts any screen raises, and the call screen.
Item {
    id: applicationView

    readonly property alias viewModel: appViewModel
    readonly property alias pageStack: pageStack
    // The call screen covers the window now.
    readonly property bool callScreenShown: inCallLoader.item !== null && inCallLoader.item.shown === true
    // Alerts open now, oldest first.
    property var openAlerts: []
    property bool effectsEnabled: typeof context !== "undefined" ? context.allEffectsEnabled : true

    readonly property var statePages: ({
        [ApplicationViewModel.StateSplash]: "qrc:/qml/views/SplashView.qml",
        [ApplicationViewModel.StateDbMigration]: "qrc:/qml/views/MigrationDBView.qml",
        [ApplicationViewModel.StateNeedActivation]: "qrc:/qml/views/ActivationView.qml",
        [ApplicationViewModel.StateActivated]: "qrc:/qml/views/MainView.qml",
        [ApplicationViewModel.StateRegistration]: "qrc:/qml/views/RegistrationView.qml"
    })

    function showState(state) {
        switch (state) {
        case ApplicationViewModel.StateNeedActivation:
            //: A usage-statistics screen name, never shown: keep it as written.
            appViewModel.gaSendScreenView(qsTr("authorization"))
            break
        case ApplicationViewModel.StateFirstLaunch:
            // A first launch goes straight to the sign-in page.
            //: A usage-statistics screen name, never shown: keep it as written.
            appViewModel.gaSendScreenView(qsTr("firstLaunch"))
            firstLaunch.proceedToLogin()
            return
        case ApplicationViewModel.StateRegistration:
            //: A usage-statistics screen name, never shown: keep it as written.
            appViewModel.gaSendScreenView(qsTr("registration"))
            break
        }
        const properties = state === ApplicationViewModel.StateActivated ? { mainTabIdx: appViewModel.mainTabIdx } : {}
        pageStack.showPage(statePages[state], properties)
    }

    // Opens an alert of the given component over the window (or inside
    // parentItem) and destroys it once closed.
    function openAlert(component, title, text, imageURL, actions, parentItem) {
        const properties = {
            title: title,
            text: text,
            imageURL: imageURL,
            actions: actions ? actions : [],
            executeActionOnClose: !!parentItem
        }
        if (parentItem)
            properties.parent = parentItem
        properties.owner = applicationView
        const alert = component.createObject(parentItem ? parentItem : pageStack, properties)
        openAlerts = openAlerts.concat([alert])
        alert.open()
        return alert
    }

    function alertClosed(alert) {
        openAlerts = openAlerts.filter(open => open !== alert)
        if (alert === geoLocationAlert)
            geoLocationAlert = null
    }

    function action(text, fn) {
        return alertActionComponent.createObject(applicationView, { text: text, action: fn ? fn : null })
    }

    Component { id: attentionComponent; AttentionView {} }
    Component { id: attention2Component; Attention2View {} }
    Component { id: attention3Component; Attention3View {} }
    Component { id: alertActionComponent; AttentionAction {} }
    Component { id: notImplementedComponent; NotImplementedDialog {} }
    Component { id: onboardingComponent; OnboardingView {} }

    property var geoLocationAlert: null

    FirstLaunchViewModel {
        id: firstLaunch
    }

    ApplicationViewModel {
        id: appViewModel

        onStateChanged: state => applicationView.showState(state)
        onNotImplementedProcessing: info => {
            const dialog = notImplementedComponent.createObject(applicationView, { text: info })
            Covers.watch(dialog)
            dialog.closed.connect(() => dialog.destroy())
            dialog.open()
        }
        onAttention: (title, text, imageURL, actions) =>
                     applicationView.openAlert(attentionComponent, title, text, imageURL, actions, null)
        onAttention2: (title, text, imageURL, actions) =>
                      applicationView.openAlert(attention2Component, title, text, imageURL, actions, null)
        onAttention3: (title, text, imageURL, actions) =>
                      applicationView.openAlert(attention3Component, title, text, imageURL, actions, null)
        onAttention2parent: (title, text, imageURL, actions, parentItem) =>
                            applicationView.openAlert(attention2Component, title, text, imageURL, actions, parentItem)
        onLoginPasswordError: (title, text) => applicationView.openAlert(attention2Component, title, text, "", [
            applicationView.action(qsTr("OK")),
            applicationView.action(qsTr("Login details"), () => appViewModel.authorizationInfoClicked())
        ], null)
        onVoipPushTokenError: code => applicationView.openAlert(attention2Component, qsTr("Error"),
            qsTr("Error initializing push notifications. Incoming calls are limited."), "",
            [applicationView.action(qsTr("OK"))], null)
        onInteractorErrorOccured: (errorTitle, errorText) => applicationView.openAlert(attention2Component,
            errorTitle, errorText, "", [applicationView.action(qsTr("OK"))], null)
        onShowGeoLocationDisabled: {
            if (applicationView.geoLocationAlert)
                return
            const alert = applicationView.openAlert(attention3Component, qsTr("Your geolocation access is disabled"),
                qsTr("To make calls, you must enable the geolocation transfer feature in the control panel"), "",
                [applicationView.action(qsTr("Close"))], null)
            applicationView.geoLocationAlert = alert
        }
        onShowWindow: {
            const window = applicationView.Window.window
            if (!window)
                return
            window.show()
            window.raise()
            window.requestActivate()
        }
        onStartOnboarding: {
            if (!Style.onboardingEnabled)
                return
            const tour = onboardingComponent.createObject(applicationView)
            Covers.watch(tour)
            tour.closed.connect(() => {
                appViewModel.setOnboardingViewNeedToShow()
                tour.destroy()
            })
            tour.open()
        }
        onEnableTopKeyboardSpacer: enable => topSpacer.visible = enable
        onEnableBottomKeyboardSpacer: enable => bottomSpacer.visible = enable
        onApplicationZoneUpdated: debugPanel.refresh()
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Item {
            id: topSpacer
            visible: false
            Layout.fillWidth: true
            Layout.preferredHeight: typeof context !== "undefined" ? context.keyboardHeight : 0
        }

        DebugPanel {
            id: debugPanel
            Layout.fillWidth: true
            viewModel: appViewModel
        }

        ApplicatioWindowStackView {
            id: pageStack
            Layout.fillWidth: true
            Layout.fillHeight: true
            effectsEnabled: applicationView.effectsEnabled
            focus: true
        }

        Item {
            id: bottomSpacer
            visible: false
            Layout.fillWidth: true
            Layout.preferredHeight: typeof context !== "undefined" ? context.keyboardHeight : 0
        }
    }

    // Every call line, for the call screen.
    VoiceLinesModels {
        id: voiceLines
        onAllVoiceLinesCountChanged: {
            if (inCallLoader.item)
                inCallLoader.item.show()
        }
        // A call that rings closes the alerts: a modal one would stand
        // between the user and the call screen's answer button.
        onIncomingPendingVoiceLinesCountChanged: {
            if (incomingPendingVoiceLinesCount > 0)
                applicationView.openAlerts.slice().forEach(alert => alert.close())
        }
    }

    Connections {
        target: appViewModel
        function onShowCurrentCallsView() {
            if (inCallLoader.item)
                inCallLoader.item.show()
        }
    }

    // The first call of a quiet time, when it rings here, brings the window
    // up in front of whatever the user is doing, and keeps it on top for a
    // moment so the window manager does not put another one over it.
    Connections {
        id: firstCallWatch

        property int savedFlags: 0

        target: CallSignalsObserver
        function onFirstCallStarted(call) {
            if (!CallSignalsObserver.isIncomingCall(call))
                return
            const window = applicationView.Window.window
            if (!window)
                return
            if (window.visibility === Window.Minimized || window.visibility === Window.Hidden)
                window.showNormal()
            else
                window.show()
            window.raise()
            window.requestActivate()
            // The window's own flags, unless a moment on top is already under way.
            if (!stayOnTopTimer.running)
                firstCallWatch.savedFlags = window.flags
            window.flags = firstCallWatch.savedFlags | Qt.WindowStaysOnTopHint
            stayOnTopTimer.restart()
        }
    }
    Timer {
        id: stayOnTopTimer
        objectName: "stayOnTopTimer"
        interval: Style.stayOnTopMs
        onTriggered: {
            const window = applicationView.Window.window
            if (window)
                window.flags = firstCallWatch.savedFlags
        }
    }

    // The call screen covers everything while calls exist.
    Loader {
        id: inCallLoader
        objectName: "inCallLoader"
        anchors.fill: parent
        z: 1
        active: voiceLines.allVoiceLinesCount > 0
        source: "qrc:/qml/views/CurrentCallsView.qml"
        onLoaded: {
            item.voiceLineModel = voiceLines.allVoiceLinesModel
            item.show()
        }
    }

    // Alerts that close while the view goes have no list to leave.
    Component.onDestruction: openAlerts.forEach(alert => alert.owner = null)

    Component.onCompleted: {
        showState(appViewModel.state)
        debugPanel.refresh()
        if (typeof mainInvokedTime !== "undefined")
            appViewModel.trackStartTime(mainInvokedTime)
    }
}
