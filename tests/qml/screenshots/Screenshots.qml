import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Zel.ViewModel 3.0
import Zel.Phone 3.0
import Zel.Test 1.0
import Zel.ViewModel.Utility 3.0
import "qrc:/qml/views"
import "qrc:/qml/components"
import "qrc:/qml/styles"
import "qrc:/qml/utils.js" as Utils

// The program's window for the screenshots: the real application view over
// the real back end, walked by the test program through its main states.
ApplicationWindow {
    id: window

    width: 400
    height: 700
    visible: true
    color: Style.windowBackground
    Material.theme: Material.Light
    Material.primary: Style.brand
    Material.accent: Style.accent

    readonly property int appState: app.viewModel.state
    readonly property var page: app.pageStack.currentItem
    readonly property int openAlertCount: app.openAlerts.length
    readonly property int signInState: page && page.objectName === "activationPage" ? page.viewModel.state : -1
    readonly property int connectionState: page && page.objectName === "mainView"
                                           ? page.viewModel.accountConnectionState : -1
    readonly property bool numberPadOpen: page && page.objectName === "mainView" ? page.numberPadOpen : false
    readonly property int ringingCalls: page && page.objectName === "mainView" ? page.ringingCallCount : 0
    onPageChanged: {
        contactsView = null
        officeList = null
    }

    // Row counts of the calls tab's lists and of a party's calls page; -1
    // while the page is not shown.
    function historyRowCount() {
        const history = page && page.objectName === "mainView" ? findIn(page, "historyView") : null
        return history ? history.viewModel.eventsModel.rowCount() : -1
    }

    function missedRowCount() {
        const history = page && page.objectName === "mainView" ? findIn(page, "historyView") : null
        return history ? history.viewModel.missedModel.rowCount() : -1
    }

    // The cloud calls tab of an account billed "itl"; null while another
    // calls tab is shown.
    function cloudHistory() {
        return page && page.objectName === "mainView" ? findIn(page, "cloudHistoryView") : null
    }

    function cloudRowCount() {
        const cloud = cloudHistory()
        return cloud && !cloud.viewModel.waiting ? cloud.viewModel.allCallsHistoryModel.rowCount() : -1
    }

    function cloudMissedCount() {
        const cloud = cloudHistory()
        return cloud ? cloud.viewModel.missedCallsHistoryModel.rowCount() : -1
    }

    // The shown calls tab's underline is under its current tab: after a
    // switch it slides there, and may start only frames later.
    function historyTabsAtRest() {
        const history = page && page.objectName === "mainView"
                      ? (cloudHistory() || findIn(page, "historyView")) : null
        const tabs = history ? findIn(history, "historyTabs") : null
        const list = tabs ? tabs.contentItem : null
        return list !== null && list.highlightItem !== null && list.currentItem !== null
            && Math.abs(list.highlightItem.x - list.currentItem.x) < 0.5
    }

    function showCloudTab(index) {
        page.stack.popToRoot()
        page.selectTab(0)
        cloudHistory().showTab(index)
    }

    function refreshCloud() {
        cloudHistory().viewModel.getRecordHistory()
    }

    function contactCallCount() {
        const top = page && page.objectName === "mainView" ? page.stack.currentItem : null
        return top && top.objectName === "contactCallsHistoryView" && top.callsModel
            ? top.callsModel.rowCount() : -1
    }

    ApplicationView {
        id: app
        anchors.fill: parent
    }

    Loader {
        id: incomingCallPage
        anchors.fill: parent
        z: 10
    }

    NotImplementedViewModel { id: screen }
    FakeCalls { id: fakeCalls }
    CurrentAccount { id: currentAccount }

    // The main view's own stack and tabs, for the profile's pages.
    readonly property var mainView: page && page.objectName === "mainView" ? page : null
    readonly property int mainDepth: mainView ? mainView.stack.depth : -1
    readonly property bool mainBusy: mainView ? mainView.stack.busy : true
    readonly property int cardCount: mainView && mainView.stack.currentItem
                                     && mainView.stack.currentItem.objectName === "profileNotificationPage"
                                     ? mainView.stack.currentItem.list.count : -1

    function profilePage() {
        return mainView ? findIn(mainView, "profilePage") : null
    }

    // Asked for by the test: the profile is found by walking the tree.
    function profileName() {
        const profile = profilePage()
        return profile ? profile.viewModel.currentName : ""
    }

    function profileAdmin() {
        const profile = profilePage()
        return profile ? profile.viewModel.isAdmin : false
    }

    function profileHasBalance() {
        const profile = profilePage()
        return profile ? profile.viewModel.hasBalance : false
    }

    function profileBundle() {
        const profile = profilePage()
        return profile ? profile.viewModel.currentBundleName : ""
    }

    // The caller number as the profile shows it.
    function profileCallerNumber() {
        const profile = profilePage()
        const combo = profile ? findIn(profile, "callerNumberCombo") : null
        return combo && combo.visible ? combo.displayText : ""
    }

    function openCallerNumbers(open) {
        const combo = findIn(profilePage(), "callerNumberCombo")
        if (open)
            combo.popup.open()
        else
            combo.popup.close()
    }

    function showProfileTab() {
        mainView.stack.popToRoot()
        mainView.selectTab(2)
    }

    function pushOnMain(url) {
        mainView.viewModel.pushPageToMainStack(url, undefined)
    }

    // The page on top of the main stack and what the account and help pages
    // show of their view models.
    function topPageName() {
        return mainView && mainView.stack.currentItem ? mainView.stack.currentItem.objectName : ""
    }
    function accountStanding() {
        return topPageName() === "accountInfoPage" ? mainView.stack.currentItem.standing : ""
    }
    // The account page in a standing the stand-in's company is not in, as
    // the account controller would deliver it.
    AccountFixture { id: accountFixture }
    function showAccountStanding(customerStatus, phoneNumberState) {
        const info = mainView.stack.currentItem.viewModel
        accountFixture.deliverAccount(info, true, 12, "credit", "15000")
        accountFixture.deliverStates(info, customerStatus, phoneNumberState)
    }
    function supportAdmin() {
        return topPageName() === "supportPage" && mainView.stack.currentItem.viewModel.isAdmin
    }
    function expandFaq() {
        findIn(mainView.stack.currentItem, "faqEntry0").expanded = true
    }

    // The pop-up the page on top opened last.
    property var lastPopup: null
    readonly property bool popupOpened: lastPopup ? lastPopup.opened : false
    function openPopupOnTop(functionName) {
        lastPopup = mainView.stack.currentItem[functionName]()
    }
    function fillReport(message) {
        findIn(lastPopup.contentItem, "reportEmailField").text = "anna@company.ru"
        findIn(lastPopup.contentItem, "reportMessageArea").text = message
    }
    readonly property string reportStage: lastPopup && lastPopup.stage !== undefined ? lastPopup.stage : ""
    function sendReport() {
        lastPopup.send()
    }
    // The payments page on top tells a payment that went through.
    function showPaid() {
        mainTop.viewModel.paySuccess()
        lastPopup = mainTop.paidDialog
    }
    function closePopup() {
        if (lastPopup)
            lastPopup.close()
        lastPopup = null
    }

    function scrollMainPageTo(fraction) {
        const flick = findIn(mainView.stack.currentItem, "settingsScroll")
        if (flick)
            flick.contentY = Math.max(0, (flick.contentHeight - flick.height) * fraction)
    }

    // Whether the page on top has what it waits for.
    readonly property bool billingPageReady: {
        var top = mainView ? mainView.stack.currentItem : null
        if (!top || mainView.stack.busy)
            return false
        var vm = top.viewModel
        if (top.objectName === "servicesPage")
            return !vm.loading && vm.maxMinutes > 0 && top.feeText.length > 0 && vm.nextBundleExplanation.length > 0
        if (top.objectName === "bundlePage")
            return !vm.loading
        if (top.objectName === "bundleListPage")
            return top.list.count > 0
        if (top.objectName === "analyticsPage")
            return !vm.waitingForStats && !vm.waitingForPlot
        return true
    }

    function topViewModelCall(method) {
        mainTop.viewModel[method]()
    }

    function topPageCall(method, argument) {
        mainTop[method](argument)
    }

    function clickOnTop(name) {
        findIn(mainTop, name).clicked()
    }

    function openOnTop(name) {
        mainTop[name].open()
    }

    readonly property bool billingErrorShown: {
        var top = mainView ? mainView.stack.currentItem : null
        if (!top)
            return false
        if (top.objectName === "servicesPage")
            return top.changeFailed
        if (top.objectName === "analyticsPage")
            return top.viewModel.statsError.length > 0 && top.viewModel.plotError.length > 0
        return false
    }

    function setTopRanges(chart, plot) {
        var vm = mainTop.viewModel
        vm.chartRangeModel.currentIndex = chart
        vm.plotRangeModel.currentIndex = plot
    }

    function closePopupsOnTop() {
        for (var name of ["periodWheel", "dynamicsWheel", "userWheel"]) {
            var popup = mainTop[name]
            if (popup)
                popup.close()
        }
    }

    function scrollTopTo(fraction) {
        var flick = findIn(mainTop, "analyticsScroll")
        flick.contentY = Math.max(0, (flick.contentHeight - flick.height) * fraction)
    }

    function openGeolocationWarning() {
        mainView.viewModel.showGeoLocationAccess()
    }

    function refreshAccount() {
        currentAccount.requestUpdate()
    }
    SimpleViewModel { id: smallPage }

    function action(text) {
        return Utils.alertAction(window, text)
    }

    function showPage(url) {
        app.pageStack.showPage(url)
    }

    function showHistoryTab(index) {
        page.selectTab(0)
        findIn(page, "historyView").showTab(index)
    }

    // A click on a row of all calls: its party's card.
    function openHistoryRow(index) {
        findIn(findIn(page, "allCalls"), "callList").itemAtIndex(index).clicked()
    }

    // The calls page of the card on top.
    function openCardCalls() {
        findIn(mainTop, "callsHistoryButton").clicked()
    }

    function closePages() {
        page.popAllPages()
    }

    function closeAlerts() {
        for (const alert of app.openAlerts)
            alert.close()
    }

    function signIn(login, password) {
        fieldOf("loginField").text = login
        fieldOf("passwordField").text = password
        fieldOf("passwordField").forceActiveFocus()
        page.signIn()
    }

    function fieldOf(name) {
        return findIn(page, name).field
    }

    function findIn(item, name) {
        if (!item)
            return null
        if (item.objectName === name)
            return item
        const children = item.children ? item.children : []
        for (let i = 0; i < children.length; ++i) {
            const found = findIn(children[i], name)
            if (found)
                return found
        }
        if (item.contentItem && item.contentItem !== item)
            return findIn(item.contentItem, name)
        return null
    }

    function openNumberPad(number) {
        if (number.length > 0)
            page.showNumber(number, "")
        else
            page.openNumberPad()
    }

    function closeNumberPad() {
        page.closeNumberPad()
    }

    // The incoming-call pop-up over the window, for a number.
    function showIncomingCallPage(identity) {
        incomingCallPage.setSource("qrc:/qml/views/IncomingPendingCallView.qml",
                                   { callId: "screenshot-call", identity: identity })
    }

    function hideIncomingCallPage() {
        incomingCallPage.source = ""
    }

    function raise(kind) {
        switch (kind) {
        case "attention":
            screen.attention(qsTr("Could not connect"),
                             qsTr("The phone line is not available right now. Check your network and try again."),
                             "", [action(qsTr("Try again")), action(qsTr("Close"))])
            break
        case "attention2":
            smallPage.attention2(qsTr("Sign out?"),
                                 qsTr("You will stop receiving calls on this computer until you sign in again."),
                                 "", [action(qsTr("Sign out")), action(qsTr("Cancel"))], null)
            break
        case "attention3":
            smallPage.attention3(qsTr("No microphone"), qsTr("Could not found microphone on your computer"), "",
                                 [action(qsTr("Got it"))])
            break
        }
    }

    // The main view's alert after a call that sent sound but heard none.
    function raisePoorCall() {
        page.viewModel.showPoorCallQualityAlert({
            incoming: false, number: "+74951234567", duration: "61:40", dateTime: "12-12-2026 10:15",
            avgQuality: 1.8, packetLoss: 0, delay: 0,
            incomingRtp: false, incomingRtcp: false, outgoingRtp: true, outgoingRtcp: true
        })
    }

    // The call screen, with calls reported as the engine would.
    function callScreen() {
        const loader = findIn(app, "inCallLoader")
        return loader && loader.item ? loader.item : null
    }

    // The name the call screen gives the call in front.
    function callPartyName() {
        const view = callScreen()
        const label = view ? findIn(view, "partyName") : null
        return label ? label.text : ""
    }

    function callLineCount() {
        const view = callScreen()
        return view ? view.viewModel.voiceLinesCount : 0
    }

    function callScreenOpen() {
        return callScreen() !== null
    }

    function callScene(scene) {
        switch (scene) {
        case "calling":
            fakeCalls.dial("shot-1", "+74951234567")
            break
        case "connected":
            fakeCalls.establish("shot-1")
            fakeCalls.setQuality("shot-1", 4.4)
            break
        case "onhold":
            fakeCalls.hold("shot-1")
            break
        case "twocalls":
            fakeCalls.dial("shot-2", "+74957654321")
            fakeCalls.establish("shot-2")
            fakeCalls.setQuality("shot-2", 4.1)
            break
        case "conference":
            // The user talks in the conference.
            fakeCalls.localParticipantInConference = true
            fakeCalls.recordActionsOf(callScreen().viewModel)
            fakeCalls.resume("shot-1")
            fakeCalls.joinConference("shot-1", true)
            fakeCalls.joinConference("shot-2", true)
            break
        case "keypad":
            fakeCalls.dial("shot-3", "+74951112233")
            fakeCalls.establish("shot-3")
            callScreen().openKeypad()
            for (const key of "2#5")
                callScreen().viewModel.sendDtmf(key)
            break
        case "returntocall":
            fakeCalls.dial("shot-4", "+74951112233")
            fakeCalls.establish("shot-4")
            break
        case "hide":
            callScreen().hide()
            break
        case "colleagueringing":
            // Carla Mendes of the company list rings from her extension.
            fakeCalls.ring("shot-colleague", "103")
            break
        case "colleagueconnected":
            fakeCalls.establish("shot-colleague")
            fakeCalls.setQuality("shot-colleague", 4.6)
            break
        }
    }

    function endCalls(ids) {
        for (const id of ids)
            fakeCalls.end(id)
    }

    function failCall(id, error) {
        fakeCalls.dial(id, "+74951234567")
        fakeCalls.fail(id, error)
    }

    // The call screen holds the lines of failed calls while their reasons are
    // read; the picture taken, the test lets them go.
    function releaseFailedLines() {
        const view = callScreen()
        if (view)
            view.viewModel.pauseDeleteLines(false)
    }

    // The contacts tab of the main view, and the pages it opens; its page and
    // list are found when the tab is shown.
    property Item contactsView: null
    property Item officeList: null

    function contactsPage() {
        return contactsView
    }

    function showContacts() {
        page.popAllPages()
        page.selectTab(1)
        contactsView = findIn(page, "contactsView")
        officeList = contactsView ? findIn(contactsView, "officeList") : null
    }

    function searchContacts(text) {
        contactsPage().searchField.text = text
    }

    // The placeholder rows a search shows until its answer, held for the picture.
    function holdSearchPlaceholder(held) {
        if (held)
            contactsPage().viewModel.showKovSkeletonView()
        else
            contactsPage().viewModel.hideKovSkeletonView()
    }

    function reloadWorkplaces() {
        contactsPage().viewModel.updateWorkplaces()
    }

    // The page on top of the main stack, and what its view model or one of
    // its items holds.
    readonly property var mainTop: mainView ? mainView.stack.currentItem : null

    function topViewModel(property) {
        return mainTop && mainTop.viewModel ? mainTop.viewModel[property] : undefined
    }

    // The text of the tutorial hint on show; empty while none is.
    function shownHintText() {
        const text = findIn(Overlay.overlay, "tutorialHintText")
        return text && text.visible ? text.text : ""
    }

    // Scrolls the profile tab until the entry is in the middle of it.
    function revealProfileEntry(name) {
        const entry = findIn(findIn(mainView, "profilePage"), name)
        let flick = entry.parent
        while (flick && !(flick instanceof Flickable))
            flick = flick.parent
        const top = entry.mapToItem(flick.contentItem, 0, 0).y
        flick.contentY = Math.max(0, Math.min(top - flick.height / 2, flick.contentHeight - flick.height))
    }

    function topItem(name, property) {
        const item = findIn(mainTop, name)
        return item ? item[property] : undefined
    }

    function callTopViewModel(method) {
        mainTop.viewModel[method]()
    }

    function pushOnMainWith(url, properties) {
        mainView.viewModel.pushPageToMainStack(url, properties)
    }

    function openMainPage(url, properties) {
        page.viewModel.pushPageToStack(url, properties)
    }

    // The blacklist pages: whether the top page still loads, adding the
    // caller it was opened for, and choosing masks to unlock.
    readonly property bool topPageBusy: {
        const top = page && page.objectName === "mainView" ? page.stack.currentItem : null
        return top !== null && top.viewModel !== undefined && top.viewModel.busy === true
    }

    readonly property int mainPopUpCount: mainView ? mainView.openPopUps.length : 0

    function closeMainPopUps() {
        for (const popUp of mainView.openPopUps.slice())
            popUp.close()
    }

    function saveBlacklist() {
        mainView.stack.currentItem.save()
    }

    function chooseMasks(masks) {
        const top = mainView.stack.currentItem
        top.editMode = true
        for (const mask of masks)
            top.viewModel.selectMask(mask)
    }

    readonly property int contactRows: officeList ? officeList.count : -1
    readonly property bool contactsSearching: officeList !== null && officeList.skeletonShown
    readonly property bool contactsLoadFailed: officeList !== null
                                               && officeList.viewModel.workplacesLoadFailed === true

    // What the company's list shows without rows: that it has nobody yet,
    // that the search found nobody, or that it could not be loaded.
    function officeEmptyStateShown() {
        const state = officeList ? findIn(officeList, "officeEmptyState") : null
        return state !== null && state.visible
    }
    readonly property string topPage: page && page.objectName === "mainView" && page.stack.currentItem
                                      ? page.stack.currentItem.objectName : ""
    readonly property bool topPageReady: {
        const top = page && page.objectName === "mainView" ? page.stack.currentItem : null
        if (!top)
            return false
        if (top.objectName === "contactProfileView")
            return (top.contact !== null && top.contact !== undefined) || top.numberOnly
        if (top.objectName === "cropImageView")
            return top.pictureReady
        return true
    }

    // The view model of the page on top of the main stack, for the pages
    // that are read by their view model's state.
    function topViewModelValue(name) {
        const top = page && page.objectName === "mainView" ? page.stack.currentItem : null
        return top && top.viewModel ? top.viewModel[name] : undefined
    }

    function topListCount(name) {
        const top = page && page.objectName === "mainView" ? page.stack.currentItem : null
        const list = top ? findIn(top, name) : null
        return list ? list.count : -1
    }

    // The self-registration page, shown by itself in the window (in the
    // program it lives in the account-creation pop-up), its requests
    // answered by a stand-in back end once one is attached.
    readonly property int registrationState: page && page.objectName === "registrationPage"
                                             ? page.viewModel.state : -1
    Component { id: registrationBackEndComponent; RegistrationBackEnd {} }
    RegistrationBackEnd { id: registrationAccounts }

    function registrationError() {
        return page && page.objectName === "registrationPage" ? page.errorText : ""
    }

    function openRegistration() {
        app.pageStack.showPage("qrc:/qml/views/RegistrationView.qml")
    }

    function showSignInPage() {
        app.pageStack.showPage("qrc:/qml/views/ActivationView.qml")
    }

    function reopenRegistration() {
        app.pageStack.showPage("qrc:/qml/views/RegistrationView.qml")
    }

    function driveRegistration(answers) {
        const backEnd = registrationBackEndComponent.createObject(window, { answers: answers })
        backEnd.viewModel = page.viewModel
    }

    function setRegistrationDemoAccount(phone, code) {
        registrationAccounts.setDemoAccount(phone, code)
    }

    function fillRegistrationField(name, text) {
        findIn(page, name).text = text
    }

    function chooseRegistrationPackage(name) {
        page.bundleName = name
    }

    function registrationNext() {
        findIn(page, "nextButton").clicked()
    }
}
