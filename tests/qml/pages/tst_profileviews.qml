import QtQuick
import QtQuick.Controls
import QtTest
import Zel.Test 1.0
import Zel.Model 3.0
import Zel.ViewModel 3.0
import "qrc:/qml/views"
import "qrc:/qml/components"

// The profile tab, its notification cards, the own contact card and the
// settings page, each over its real view model: what the controls ask of
// the view model and what the page shows of it.
PageTestCase {
    id: testCase
    name: "ProfileViews"
    width: 400
    height: 700
    visible: true
    when: windowShown

    // What an administrator of a company billed "zel" is granted: every
    // feature these pages offer.
    GrantFixture { id: grants }

    function initTestCase() {
        RoleSeparation.informator = grants.informator("admin", "zel")
    }

    Component { id: profileComponent; ProfileExtView { anchors.fill: parent } }
    Component { id: notificationsComponent; ProfileNotificationView { anchors.fill: parent } }
    Component { id: ownProfileComponent; OwnContactProfileView { anchors.fill: parent } }
    Component { id: settingsComponent; SettingsView { anchors.fill: parent } }
    Component { id: permissionsComponent; UserAccessPermissionsView { anchors.fill: parent } }
    Component { id: microphoneComponent; MicrophoneAccessView {} }
    Component { id: geolocationComponent; GeolocationWarningView {} }
    Component { id: backEndComponent; RegistrationBackEnd {} }

    SignalSpy { id: pushed; signalName: "pushPageToStack" }
    SignalSpy { id: hidden; signalName: "hideMe" }
    SignalSpy { id: chooseNumber; signalName: "showChooseNumberView" }
    SignalSpy { id: update; signalName: "startAppUpdate" }
    SignalSpy { id: loading; signalName: "definedNumbersLoadingChanged" }
    SignalSpy { id: updating; signalName: "definedNumberUpdatingChanged" }
    SignalSpy { id: alerts; signalName: "attention2" }

    // Scrolls the page until the item is in view: an administrator's profile
    // is longer than the window.
    function reveal(item) {
        let flick = item.parent
        while (flick && flick.contentY === undefined)
            flick = flick.parent
        verify(flick)
        const top = item.mapToItem(flick.contentItem, 0, 0).y
        flick.contentY = Math.max(0, Math.min(top - flick.height / 3, flick.contentHeight - flick.height))
        verify(Frames.drawn(item))
    }

    function create(component) {
        const page = createTemporaryObject(component, testCase)
        verify(page)
        verify(Frames.drawn(page))
        return page
    }

    function test_profileOpensItsPages_data() {
        return [
            { tag: "own profile", entry: "ownProfileEntry", url: "qrc:/qml/views/OwnContactProfileView.qml" },
            { tag: "notifications", entry: "notificationsEntry", url: "qrc:/qml/views/ProfileNotificationView.qml" },
            { tag: "bell", entry: "notificationsButton", url: "qrc:/qml/views/ProfileNotificationView.qml" },
            { tag: "settings", entry: "settingsEntry", url: "qrc:/qml/views/SettingsView.qml" },
            { tag: "account", entry: "accountInfoEntry", url: "qrc:/qml/views/AccountInfoView.qml" },
            { tag: "support", entry: "supportEntry", url: "qrc:/qml/views/SupportView.qml" },
            { tag: "about", entry: "aboutEntry", url: "qrc:/qml/views/AboutView.qml" },
            { tag: "call statistics", entry: "reportsEntry", url: "qrc:/qml/views/AnalyticsView.qml" }
        ]
    }

    function test_profileOpensItsPages(data) {
        const page = create(profileComponent)
        pushed.target = page.viewModel
        pushed.clear()
        const entry = findChild(page, data.entry)
        verify(entry, data.entry)
        reveal(entry)
        mouseClick(entry)
        compare(pushed.count, 1)
        compare(pushed.signalArguments[0][0], data.url)
    }

    // A colleague's profile shows no balance: the company's money is the
    // administrators' to see.
    // Each showing of the page brings the own picture in step with the
    // server; hiding it asks nothing.
    function test_everyShowingAsksForTheOwnAvatar() {
        const page = create(profileComponent)
        const backEnd = createTemporaryObject(backEndComponent, testCase)
        backEnd.viewModel = page.viewModel
        for (const shown of [1, 2]) {
            page.visible = false
            compare(backEnd.count("IA_AccountAvatarRequest"), shown - 1)
            page.visible = true
            compare(backEnd.count("IA_AccountAvatarRequest"), shown)
        }
    }

    function test_profileWithoutAccountShowsNoBalance() {
        const page = create(profileComponent)
        verify(!page.viewModel.isAdmin)
        verify(!page.viewModel.hasBalance)
        verify(!page.viewModel.topUpNeeded)
        verify(!findChild(page, "balanceRow").visible)
        verify(!findChild(page, "topUpHint").visible)
        compare(page.viewModel.product, "zelbusiness")
        verify(page.viewModel.loading)
    }

    // The caller-number chooser: opening it asks the view model for the
    // numbers afresh, and a pick other than the current one goes to the view
    // model, while the number in use stays shown until the server agrees.
    function test_callerNumberMenu() {
        const page = create(profileComponent)
        const model = page.viewModel.definedNumbersModel
        verify(!findChild(page, "callerNumberRow").visible)
        model.setDefinedNumbers(["+74951230100", "+74951230101", "device_customer_numbers"])
        model.currentIndex = 0
        const row = findChild(page, "callerNumberRow")
        tryCompare(row, "visible", true)
        const combo = findChild(page, "callerNumberCombo")
        compare(combo.displayText, "+7 (495) 123-01-00")
        compare(combo.Accessible.name, "Caller number")

        loading.target = page.viewModel
        loading.clear()
        mouseClick(combo)
        tryCompare(combo.popup, "opened", true)
        verify(loading.count >= 1)
        compare(combo.count, 3)
        const equipment = combo.popup.contentItem.itemAtIndex(2)
        verify(equipment)
        compare(equipment.text, "On the equipment")

        // The number in use again: nothing to change.
        updating.target = page.viewModel
        updating.clear()
        mouseClick(combo.popup.contentItem.itemAtIndex(0))
        tryCompare(combo.popup, "visible", false)
        compare(updating.count, 0)

        mouseClick(combo)
        tryCompare(combo.popup, "opened", true)
        mouseClick(combo.popup.contentItem.itemAtIndex(1))
        tryCompare(combo.popup, "visible", false)
        verify(updating.count >= 1)
        compare(updating.signalArguments[0][0], true)
        compare(combo.currentIndex, 0)
        compare(combo.displayText, "+7 (495) 123-01-00")
    }

    // A refused change asks for the alert that names the failure.
    function test_callerNumberFailureAlert_data() {
        return [
            { tag: "no network", error: ConnectionErrors.NoNetworkError, title: "Conection error" },
            { tag: "anything else", error: ConnectionErrors.UnknownError, title: "Unknown conection error" }
        ]
    }

    function test_callerNumberFailureAlert(data) {
        const page = create(profileComponent)
        alerts.target = page.viewModel
        alerts.clear()
        page.viewModel.setDefinedNumberError(data.error)
        compare(alerts.count, 1)
        compare(alerts.signalArguments[0][0], data.title)
        compare(alerts.signalArguments[0][1], "Network connection aborted")
        compare(alerts.signalArguments[0][3].length, 1)
    }

    // An administrator's company section names the bundle; a colleague's
    // profile has none.
    function test_bundleRowIsTheAdministrators() {
        const page = create(profileComponent)
        compare(page.viewModel.currentBundleName, "Loading...")
        verify(!findChild(page, "bundleRow").visible)
    }

    // Log out asks first; confirming signs out at once and closes the
    // dialog, whose closing returns the state.
    function test_logoutAsksThenSignsOut() {
        const page = create(profileComponent)
        reveal(findChild(page, "logoutEntry"))
        mouseClick(findChild(page, "logoutEntry"))
        const dialog = findChild(page, "logoutDialog")
        tryCompare(dialog, "opened", true)
        compare(page.viewModel.tokenState, ProfileViewModel.Unknown)
        mouseClick(findChild(dialog, "logoutCancelButton"))
        tryCompare(dialog, "visible", false)
        compare(page.viewModel.tokenState, ProfileViewModel.Unknown)

        reveal(findChild(page, "logoutEntry"))
        mouseClick(findChild(page, "logoutEntry"))
        tryCompare(dialog, "opened", true)
        mouseClick(findChild(dialog, "logoutConfirmButton"))
        tryCompare(dialog, "visible", false)
        // Closing the dialog after the sign-out puts the state back.
        compare(page.viewModel.tokenState, ProfileViewModel.Unknown)
    }

    function test_notificationCardsAct_data() {
        return [
            { tag: "number", type: 6, spy: "chooseNumber", url: "" },
            { tag: "update", type: 9, spy: "update", url: "" },
            { tag: "balance", type: 2, spy: "", url: "qrc:/qml/views/PaymentsView.qml" },
            { tag: "contract", type: 3, spy: "", url: "qrc:/qml/views/AccountInfoView.qml" },
            { tag: "background mode", type: 10, spy: "", url: "qrc:/qml/views/SettingsView.qml" },
            { tag: "runtime", type: 12, spy: "", url: "" },
            { tag: "custom", type: 13, spy: "", url: "" },
            { tag: "unknown", type: 0, spy: "", url: "" }
        ]
    }

    function test_notificationCardsAct(data) {
        const page = create(notificationsComponent)
        const model = page.viewModel
        for (const spy of [pushed, chooseNumber, update]) {
            spy.target = model
            spy.clear()
        }
        model.handleAction(7, data.type)
        compare(chooseNumber.count, data.spy === "chooseNumber" ? 1 : 0)
        compare(update.count, data.spy === "update" ? 1 : 0)
        compare(pushed.count, data.url.length > 0 ? 1 : 0)
        if (data.url.length > 0)
            compare(pushed.signalArguments[0][0], data.url)
    }

    function test_notificationsEmptyAndBack() {
        const page = create(notificationsComponent)
        // The empty screen stands in for a list without cards.
        tryCompare(findChild(page, "notificationsEmpty"), "visible", page.list.count === 0)
        hidden.target = page.viewModel
        hidden.clear()
        mouseClick(findChild(page, "notificationsBackButton"))
        compare(hidden.count, 1)
    }

    function test_ownProfileOffersAPictureAndGoesBack() {
        const page = create(ownProfileComponent)
        verify(findChild(page, "changeAvatarButton").visible)
        // Nothing to remove without a picture.
        verify(!findChild(page, "removeAvatarButton").visible)
        hidden.target = page.viewModel
        hidden.clear()
        mouseClick(findChild(page, "ownProfileBackButton"))
        compare(hidden.count, 1)
    }

    // Every section is on the page; each list offers its rows.
    function test_settingsShowsEverySection() {
        const page = create(settingsComponent)
        for (const name of ["callSoundRow", "dialerSoundRow", "languageRow", "startTabRow", "simplifiedUiRow",
                            "transportRow", "ipv6Row", "iceRow", "microphoneRow", "speakerRow", "micGainRow",
                            "noiseSuppressionRow", "multiCallsRow", "testCallButton", "autostartRow",
                            "microphonePermissionRow"])
            verify(findChild(page, name), name)
        compare(findChild(page, "transportRowCombo").count, 2)
        compare(findChild(page, "micGainRowCombo").count, 11)
        compare(findChild(page, "noiseSuppressionRowCombo").count, 4)
        verify(findChild(page, "languageRowCombo").count >= 2)
        // Without devices the choosers say so.
        const microphones = findChild(page, "microphoneRowCombo")
        tryVerify(() => microphones.displayText.length > 0)
        if (page.viewModel.captureDevicesModel.length === 0)
            compare(microphones.displayText, "Device not found")
        else
            verify(microphones.displayText !== "Device not found")
    }

    // The test call is a developer's tool: offered only in the developer
    // interface mode, and only while the line can call.
    function test_testCallOnlyForDevelopers() {
        const page = create(settingsComponent)
        const testCall = findChild(page, "testCallButton")
        compare(page.developerUiMode, context.developerUiMode)
        page.developerUiMode = false
        verify(!testCall.visible)
        page.developerUiMode = true
        verify(testCall.visible)
        compare(testCall.enabled, page.viewModel.canMakeTestCall)
    }

    // A pick in a list makes that row the view model's current one.
    function test_settingsPicksReachTheLists_data() {
        return [
            { tag: "transport", row: "transportRowCombo", model: "transportModel", index: 1 },
            { tag: "gain", row: "micGainRowCombo", model: "voipMicGainModel", index: 7 },
            { tag: "noise suppression", row: "noiseSuppressionRowCombo", model: "noiseSuppressionModel", index: 3 }
        ]
    }

    function test_settingsPicksReachTheLists(data) {
        const page = create(settingsComponent)
        const combo = findChild(page, data.row)
        combo.activated(data.index)
        compare(page.viewModel[data.model].currentIndex, data.index)
        compare(combo.currentIndex, data.index)
    }

    // The simplified interface closes the page; so does the back button.
    function test_settingsCloses_data() {
        return [ { tag: "back button", control: "settingsBackButton" },
                 { tag: "simplified interface", control: "simplifiedUiRow" } ]
    }

    function test_settingsCloses(data) {
        const page = create(settingsComponent)
        hidden.target = page.viewModel
        hidden.clear()
        mouseClick(findChild(page, data.control))
        compare(hidden.count, 1)
    }

    function test_permissionScreens() {
        const page = create(permissionsComponent)
        for (const key of ["microphone", "contacts", "notification", "camera", "photo"])
            verify(findChild(page, key + "PermissionRow"), key)
        compare(page.viewModel.accessType, UserAccessPermissionsViewModel.AccessAll)

        // The desktop grants the microphone: the pop-up goes by itself as
        // soon as it learns so.
        const microphone = createTemporaryObject(microphoneComponent, testCase)
        microphone.open()
        tryCompare(microphone.viewModel, "microphoneAccess", UserAccessPermissionsViewModel.Granted)
        tryCompare(microphone, "visible", false)

        const geolocation = createTemporaryObject(geolocationComponent, testCase)
        geolocation.open()
        tryCompare(geolocation, "opened", true)
        mouseClick(findChild(geolocation, "geolocationCloseButton"))
        tryCompare(geolocation, "visible", false)
    }
}
