import QtQuick
import QtQml.Models
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Controls.Material
import Zel.Model 3.0
import Zel.ViewModel 3.0
import Zel.ViewModel.Utility 3.0
import "../components"
import "../styles"
import "../utils.js" as Utils

// The main window: the line's state on top, the page stack with the tabs at
// its root, the return-to-call panel, and the number pad over the tabs.
Page {
    id: mainView

    property int mainTabIdx: 0
    readonly property alias viewModel: mainViewModel
    readonly property alias stack: mainStack
    readonly property alias currentTab: tabBar.currentIndex
    // What the poor-call alert and its call report say.
    readonly property PoorCallReport poorCallReport: PoorCallReport {}
    property bool effectsEnabled: typeof context !== "undefined" ? context.allEffectsEnabled : true
    // The call history of an account billed "itl" lives with the operator:
    // its calls tab is the cloud history, and its badge stays hidden.
    property bool itlBilling: currentAccount.billing === "itl"
    onItlBillingChanged: {
        if (itlBilling)
            tabBar.missedCallsCount = 0
    }
    // The number pad shows over the tabs.
    property bool numberPadOpen: false
    readonly property int ringingCallCount: voiceLines.incomingPendingVoiceLinesCount
    // The pop-ups open over the tabs (offers, questions, a problem report),
    // oldest first, those stepped aside for the call screen included.
    readonly property alias openPopUps: popUps.openPopUps
    readonly property alias popUps: popUps
    // The calls tab's page (the local or the cloud history), once loaded.
    property Item callsPage: null

    objectName: "mainView"

    function selectTab(index) {
        tabBar.currentIndex = index
    }

    function popAllPages() {
        mainStack.popToRoot()
    }

    // The calls tab on top, with all calls or with the missed ones.
    function showCalls(missed) {
        mainStack.popToRoot()
        selectTab(0)
        if (callsPage)
            callsPage.showTab(missed ? 1 : 0)
    }

    // A number from outside (a dial link): the calls tab with the number pad
    // open, ready to dial it. fromScreen tells the call where it came from.
    function showNumber(number, fromScreen) {
        mainStack.popToRoot()
        selectTab(0)
        openNumberPad()
        const pad = numberPadSlot.item
        pad.number = number
        pad.fromScreen = fromScreen ? fromScreen : ""
    }

    function openNumberPad() {
        numberPadSlot.active = true
        numberPadOpen = true
        numberPadSlot.item.focusNumber()
    }

    function closeNumberPad() {
        numberPadOpen = false
        mainStack.forceActiveFocus()
    }

    // A call rings: the window comes up, and the tray tells a user who has
    // it hidden. The pop-ups over the tabs step aside meanwhile (popUps).
    property bool windowWasHiddenForCall: false

    function raiseForIncomingCall() {
        const window = mainView.Window.window
        if (!window)
            return
        windowWasHiddenForCall = !window.visible || window.visibility === Window.Minimized
        window.show()
        window.raise()
        window.requestActivate()
    }

    function announceIncomingCall(identity) {
        if (!windowWasHiddenForCall)
            return
        windowWasHiddenForCall = false
        const window = mainView.Window.window
        if (!window)
            return
        // The window's tray icon, where the desktop has a tray.
        for (let index = 0; index < window.data.length; ++index) {
            const tray = window.data[index]
            if (tray && tray.isSystemTrayAvailable === true && typeof tray.showMessage === "function") {
                tray.showMessage(qsTr("Incoming call"), identity)
                return
            }
        }
    }

    function action(text, fn) {
        return Utils.alertAction(mainView, text, fn)
    }

    function passPermissionStage() {
        if (typeof context !== "undefined")
            context.userAccessPermissionStagePassed = true
    }

    // The permissions to grant, on top of the stack; the permission stage is
    // passed once the page has gone.
    function askForPermissions(requestLocation) {
        const page = mainStack.pushPage("qrc:/qml/views/UserAccessPermissionsView.qml",
                                        { requestLocation: requestLocation })
        if (page)
            page.closed.connect(passPermissionStage)
        else
            passPermissionStage()
    }

    // A page's properties for the log: a web page's address without its
    // query, which may be signed (a payment) or carry the user's data.
    function loggable(properties) {
        return JSON.stringify(properties, (key, value) => {
            if (key !== "webUrl" || !value)
                return value
            const address = value.toString()
            const query = address.indexOf("?")
            return query < 0 ? address : address.substring(0, query) + "?..."
        })
    }

    Component {
        id: rateAppComponent
        RateAppScreen {}
    }

    Component {
        id: updateAvailableComponent
        UpdateAvailableView {}
    }

    Component {
        id: microphoneAccessComponent
        MicrophoneAccessView {}
    }

    // Compiled when first offered, with its many pages: not at the window's
    // start, where it cost about a megabyte for every signed-in session.
    function offerAccountCreation(properties) {
        const component = Qt.createComponent("qrc:/qml/views/AccountCreationView.qml")
        openPopUp(component, properties).goToFeatures.connect(
            mainView, () => mainViewModel.pushPageToStack("qrc:/qml/views/GuideView.qml"))
    }

    function openPopUp(component, properties) {
        return popUps.open(component, properties)
    }

    PopUpKeeper {
        id: popUps
        host: mainView
        window: mainView.Window.window
    }

    // The problem-report pop-up, as a call report without attachments.
    function openCallReport(text) {
        const component = Qt.createComponent("qrc:/qml/components/ReportProblemPopup.qml")
        if (component.status !== Component.Ready) {
            mainViewModel.notImplemented(qsTr("Sending a call report is not available in this version."))
            return
        }
        openPopUp(component, { predefinedReportText: text, callReport: true, sendAttachments: false })
    }

    function showPoorCallQuality(data) {
        const texts = mainView.poorCallReport.texts(data)
        const report = mainView.poorCallReport.reportText(data, texts.body)
        mainViewModel.attention2(qsTr("Your attention!"), texts.body + "\n\n" + texts.advice, "",
                                 [action(qsTr("Report"), () => mainView.openCallReport(report)),
                                  action(qsTr("Not now"))])
    }

    background: Rectangle { color: Style.windowBackground }

    Component.onCompleted: {
        // Every page shows what the signed-in user's role and billing grant.
        RoleSeparation.informator = mainViewModel.roleSeparationInformator
        selectTab(mainTabIdx >= 0 && mainTabIdx <= 2 ? mainTabIdx : 0)
        if (mainViewModel.numberToDial.length > 0)
            showNumber(mainViewModel.numberToDial, "link")
    }

    CurrentAccount {
        id: currentAccount
    }

    MainViewModel {
        id: mainViewModel

        isTopLevel: mainStack.depth === 1 && !numberPadSlot.visible

        onPushPageToMainStack: (qmlUrl, properties) => {
            console.debug("MainViewModel.onPushPageToStack", qmlUrl, mainView.loggable(properties))
            mainStack.pushPage(qmlUrl, properties)
        }
        onPushPageToMainStackOnce: (qmlUrl, properties, objectName) => {
            console.debug("MainViewModel.onPushPageToStackOnce", qmlUrl, mainView.loggable(properties), objectName)
            const label = objectName.length > 0 ? objectName : "onceOnStackLabel"
            mainStack.pushOnceWithObjectName(label, objectName.length === 0, qmlUrl, properties)
        }
        onPopAllFromMainStack: {
            console.debug("MainViewModel.onPopAllFromStack")
            mainStack.popToRoot()
        }
        onPopFromMainStack: mainStack.popPage()
        onPushSuccessPage: (title, firstLabel, secondLabel) => {
            mainStack.popPageImmediately()
            const success = mainStack.pushPage("qrc:/qml/views/SuccessView.qml", {
                titleText: title, firstLableText: firstLabel, secondLableText: secondLabel })
            if (success)
                success.next.connect(mainView, () => mainViewModel.popFromStack())
        }
        onPopFromStackImmediate: mainStack.popPageImmediately()
        onPaymentsToProfile: {
            mainStack.popPage()
            mainStack.popPage()
            mainViewModel.sendSimpleEvent(SimpleEventData.PaymentSuccessed)
            mainViewModel.sendSimpleEvent(SimpleEventData.PaymentClosed)
        }
        onShowContactsTab: {
            console.debug("onShowContactsTab")
            mainStack.popToRoot()
            mainView.selectTab(1)
        }
        onShowReturnToCallFrame: {
            returnToCall.needToShow = true
            if (mainStack.currentItem && mainStack.currentItem.objectName === "webViewPage")
                mainStack.popPage()
        }
        onHideReturnToCallFrame: returnToCall.needToShow = false
        onMissedUnreadCallsCountChanged: count => tabBar.missedCallsCount = mainView.itlBilling ? 0 : count
        onSetNumber: number => mainView.showNumber(context.formatter.briefNumber.format(number),
                                                    "number_entered_from_link")
        onAccountConnectionStateChanged: state =>
            mainViewModel.sendSimpleEvent(SimpleEventData.AccountConnectionStateChanged, { state: state })
        onShowMicrophoneAccess: mainView.openPopUp(microphoneAccessComponent)
        // showGeoLocationAccess has no handler here: the application window
        // shows its one geolocation notice for it.
        onShowNoMicrophoneAlert: mainViewModel.attention2(qsTr("No microphone"),
            qsTr("Could not found microphone on your computer"), "", [mainView.action(qsTr("Got it"))])
        onActivationError: (title, text, type) =>
            mainViewModel.attention(title, text, "", [mainView.action(qsTr("Close"))])
        onShowPoorCallQualityAlert: data => mainView.showPoorCallQuality(data)
        onShowRateAppScreen: {
            if (mainViewModel.isNeedShowRate())
                mainView.openPopUp(rateAppComponent)
        }
        onShowAccountCreationPrompt: caption => mainView.offerAccountCreation({ initialCaption: caption })
        onStartRegistration: mainView.offerAccountCreation({ showPrompt: false })
        onNewProgramVersionPresented: mainView.openPopUp(updateAvailableComponent)
            .updateRequested.connect(mainView, () => mainViewModel.updateApplication())
        onShowUserAccessPermission: requestLocation => mainView.askForPermissions(requestLocation)
        onNoNeedUserAccessPermissions: mainView.passPermissionStage()
        onOpenWebPage: (caption, url, purpose) => {
            if (purpose !== "poll")
                return
            if (TutorialHintManager.tutorialOnShow && Qt.application.state === Qt.ApplicationActive)
                return
            mainStack.pushOnceWithObjectName("webViewPage", false, "qrc:/qml/views/WebViewPage.qml",
                                              { caption: caption, webUrl: url })
        }
        onDeeplinkReceived: (host, file) => {
            if (host === "history-all" || host === "history-missed")
                mainView.showCalls(host === "history-missed")
        }
    }

    header: ColumnLayout {
        spacing: 0

        ConnectionPanel {
            objectName: "connectionPanel"
            Layout.fillWidth: true
            connectionState: mainViewModel.accountConnectionState
        }
        ReturnToCallPanel {
            id: returnToCall
            objectName: "returnToCallPanel"
            Layout.fillWidth: true
            onClicked: mainViewModel.showCurrentCallsView()
        }
    }

    // A shown tutorial hint takes the clicks beside it, and goes when the
    // application does.
    TutorialHintGuard { host: mainView }

    MainViewStackView {
        id: mainStack
        objectName: "mainStack"
        anchors.fill: parent
        effectsEnabled: mainView.effectsEnabled
        initialItem: tabRoot
        focus: true
    }

    Component {
        id: tabRoot

        Page {
            objectName: "tabRoot"

            background: Rectangle { color: Style.windowBackground }

            StackLayout {
                id: tabPages
                anchors.fill: parent
                currentIndex: tabBar.currentIndex

                // Each tab's page is made the first time its tab shows (the
                // calls tab's at once: its history feeds the tab's badge and
                // links), and kept from then on.
                Repeater {
                    model: [
                        { icon: "history", title: qsTr("Calls"), objectName: "callsTabPage" },
                        { icon: "contacts", title: qsTr("Contacts"), objectName: "contactsTabPage",
                          source: "qrc:/qml/views/ContactsView.qml" },
                        { icon: "account_circle", title: qsTr("Profile"), objectName: "profileTabPage",
                          source: "qrc:/qml/views/ProfileExtView.qml" }
                    ]

                    // The tab shown is told by the layout's index, not by
                    // StackLayout's attached properties: Qt 6.4 never frees
                    // those, nor what they hold of the page.
                    delegate: Loader {
                        required property var modelData
                        required property int index
                        readonly property bool shown: tabPages.currentIndex === index
                        property bool opened: false

                        objectName: modelData.objectName
                        active: opened
                        onShownChanged: {
                            if (shown)
                                opened = true
                        }
                        Component.onCompleted: {
                            if (shown || modelData.objectName === "callsTabPage")
                                opened = true
                        }
                        onItemChanged: {
                            if (modelData.objectName === "callsTabPage")
                                mainView.callsPage = item
                        }
                        // The calls tab is the history the grants give: the
                        // operator's cloud history, else the one kept here,
                        // else none until the grants are known.
                        source: modelData.source !== undefined ? modelData.source
                              : RoleSeparation.cloudhistoryGranted ? "qrc:/qml/views/CloudHistoryView.qml"
                              : RoleSeparation.historyGranted ? "qrc:/qml/views/HistoryView.qml" : ""
                    }
                }
            }
        }
    }

    // Opens the number pad over the tabs.
    RoundButton {
        objectName: "openNumberPadButton"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: Style.spacingLarge
        implicitWidth: Style.fabSize
        implicitHeight: Style.fabSize
        visible: mainStack.depth === 1 && !numberPadSlot.visible
        focusPolicy: Qt.StrongFocus
        Material.background: Style.brand
        Accessible.name: qsTr("Number pad")
        ToolTip.text: qsTr("Number pad")
        ToolTip.visible: hovered || visualFocus
        ToolTip.delay: 600
        onClicked: mainView.openNumberPad()

        contentItem: Icon {
            name: "dialpad"
            color: Style.textOnBrand
        }
    }

    // The floating number pad opens over the tabs; it is made the first time
    // it opens, and its view model lives as long as the main view from then.
    // Open, it covers the tabs' pages.
    Loader {
        id: numberPadSlot
        objectName: "numberPadSlot"
        anchors.fill: parent
        active: false
        visible: mainView.numberPadOpen && status === Loader.Ready
        Cover.active: true

        sourceComponent: NumberPadView {
            onCloseRequested: mainView.closeNumberPad()
        }
    }

    // Every ringing call raises the window, and the tray tells a user who
    // has it hidden; the call screen answers it.
    VoiceLinesModels {
        id: voiceLines
    }

    Instantiator {
        model: voiceLines.incomingPendingVoiceLinesModel

        // The window comes up at once; the tray names the caller as the
        // line found them, once its lookup has answered (or a moment later
        // with the number).
        delegate: QtObject {
            id: ringing

            required property string voice_line_phone_number
            required property var voice_line_contact_info
            property bool announced: false

            readonly property InCallParty party: InCallParty {
                number: ringing.voice_line_phone_number
                contactInfo: ringing.voice_line_contact_info
            }
            readonly property string shownNumber: typeof context !== "undefined"
                                                  ? context.formatter.number.format(voice_line_phone_number)
                                                  : voice_line_phone_number

            function announce() {
                if (announced)
                    return
                announced = true
                mainView.announceIncomingCall(party.name.length > 0 ? party.name + " · " + shownNumber : shownNumber)
            }

            readonly property Connections lookup: Connections {
                target: ringing.voice_line_contact_info
                ignoreUnknownSignals: true
                function onFoundContactIdentityChanged() { ringing.announce() }
            }
            readonly property Timer patience: Timer {
                interval: Style.callerLookupPatienceMs
                running: true
                onTriggered: ringing.announce()
            }

            Component.onCompleted: {
                mainView.raiseForIncomingCall()
                if (voice_line_contact_info && voice_line_contact_info.foundContactIdentityPresented)
                    announce()
            }
        }
    }

    footer: MainTabBar {
        id: tabBar
        objectName: "mainTabBar"
        onTabClicked: index => {
            if (index === 0)
                mainViewModel.callsHistoryTabSelected()
            else
                mainViewModel.trackEvent(index === 1 ? "contacts" : "profile", "tab_clicked")
        }
    }
}
