import QtQuick
import QtQuick.Controls
import QtTest
import Zel.ViewModel 3.0
import "qrc:/qml/views"
import "../pages"

// The call-records pages over their real view models and back end, with the
// operator stand-in answering the web API.
PageTestCase {
    id: testCase
    name: "RecordsViews"
    width: 400
    height: 700
    visible: true
    when: windowShown

    Component { id: recordsComponent; RecordsView { anchors.fill: parent } }
    Component { id: filterComponent; RecordsFilterView { anchors.fill: parent } }
    Component { id: serviceComponent; ServiceRecordsView { anchors.fill: parent } }

    property var pushedPages: []
    property var watched: null
    Connections {
        target: testCase.watched
        ignoreUnknownSignals: true
        function onPushPageToStack(qmlUrl, properties) {
            testCase.pushedPages.push({ url: qmlUrl, properties: properties })
        }
    }
    SignalSpy { id: portal; signalName: "openWebPortal" }
    SignalSpy { id: alerts; signalName: "attention2" }
    SignalSpy { id: hidden; signalName: "hideMe" }
    SignalSpy { id: received; signalName: "voiceRecordReceived" }

    function status(active, blocked, deletion) {
        return { "result": { "status": { "isActive": active, "isBlocked": blocked,
                                          "deleteTimestamp": deletion === undefined ? null : deletion } } }
    }

    function records(count) {
        const list = []
        for (let i = 0; i < count; ++i) {
            list.push({ "direction": i % 2 ? "outgoing" : "incoming", "cli": "74951234567",
                        "cld": "sip-own", "service": "74957770000", "used_quantity": 65 + i,
                        "start_time": "2026-03-01 12:3" + i + ":00",
                        "voice_record": i === 2 ? [] : [{ "record_h323_conf_id": "page-rec-" + i }] })
        }
        return { "result": { "serviceHistoryRecords": list } }
    }

    function recordingAnswers() {
        return { "getVoiceRecordItem": { "result": { "uri": [standIn.address("/rec/page.mp3")] } } }
    }

    function watch(viewModel) {
        for (const spy of [portal, alerts, hidden]) {
            spy.clear()
            spy.target = viewModel
        }
        received.clear()
        received.target = viewModel.getVoiceRecord ? viewModel : null
        testCase.pushedPages = []
        testCase.watched = viewModel
    }

    function createRecords() {
        const view = createTemporaryObject(recordsComponent, testCase)
        verify(view)
        watch(view.viewModel)
        tryVerify(() => !view.viewModel.waiting, 10000)
        return view
    }

    function test_recordsAreListedAndPlayed() {
        verify(standIn.useAccount(true, "zel"))
        const answers = recordingAnswers()
        answers["getVoiceRecordServiceStatus"] = status(true, false)
        answers["getCallHistoryListAdmin"] = [records(3), records(0)]
        verify(standIn.answer(answers, { "/rec/page.mp3": { "bodyBase64": "SUQzAwAAAAAAAA==" } }))
        const view = createRecords()
        const list = findChild(view, "recordsList")
        tryCompare(list, "count", 3)
        verify(list.visible)
        verify(!findChild(view, "recordsEmptyState").visible)
        // The list makes its rows in the frame after the count has changed.
        tryVerify(() => findChild(view, "recordRow0"))
        const row = findChild(view, "recordRow0")
        // The own account is named; the service number stands for the company side.
        verify(findChild(row, "partiesLabel").text.indexOf("Olga Own") >= 0)
        compare(findChild(row, "durationLabel").text, "01:05")
        verify(findChild(view, "recordsFilterButton").enabled)

        const player = findChild(view, "recordPlayer")
        // No media back end here: the player shows the recording without playing it.
        player.mediaEnabled = false
        mouseClick(row)
        verify(player.visible)
        tryCompare(received, "count", 1, 10000)
        compare(standIn.callsOf("getVoiceRecordItem"), 1)
        verify(findChild(player, "playerSaveButton").enabled)
        // The row without a recording is skipped by "next".
        clickWhenPlaced(findChild(player, "playerNextButton"))
        compare(list.currentIndex, 1)
        clickWhenPlaced(findChild(player, "playerNextButton"))
        compare(list.currentIndex, 1)
        clickWhenPlaced(findChild(player, "playerCloseButton"))
        verify(!player.visible)
        compare(list.currentIndex, -1)
    }

    function test_filterPageGetsTheFilterAndFetchesAgain() {
        verify(standIn.useAccount(true, "zel"))
        verify(standIn.answer({ "getVoiceRecordServiceStatus": status(true, false),
                                "getCallHistoryListAdmin": [records(1), records(0)] }))
        const view = createRecords()
        tryCompare(findChild(view, "recordsList"), "count", 1)
        mouseClick(findChild(view, "recordsFilterButton"))
        compare(pushedPages.length, 1)
        compare(pushedPages[0].url, "qrc:/qml/views/RecordsFilterView.qml")
        const properties = pushedPages[0].properties
        compare(typeof properties.callBack, "function")

        const filterPage = createTemporaryObject(filterComponent, testCase,
                                                 { "filter": properties.filter, "callBack": properties.callBack })
        verify(filterPage)
        const filterModel = filterPage.viewModel
        compare(filterModel.maximumDuration, 3600)
        filterModel.dateRange = "01.02.26/03.02.26"
        filterModel.durationFrom = 30
        const before = standIn.callsOf("getCallHistoryListAdmin")
        hidden.target = filterModel
        hidden.clear()
        mouseClick(findChild(filterPage, "applyFilterButton"))
        compare(hidden.count, 1)
        tryVerify(() => standIn.callsOf("getCallHistoryListAdmin") === before + 1, 10000)
        // The records page now holds the filter the page wrote.
        const again = createTemporaryObject(filterComponent, testCase, { "filter": view.viewModel.filter })
        compare(again.viewModel.dateRange, "01.02.26/03.02.26")
        compare(again.viewModel.durationFrom, 30)
        verify(findChild(again, "filterResetButton").enabled)
        mouseClick(findChild(again, "filterResetButton"))
        compare(again.viewModel.dateRange, "")
        compare(again.viewModel.durationFrom, 0)
    }

    function test_disabledServiceShowsWhatToDo_data() {
        return [
            { tag: "administrator", admin: true, billing: "zel", portalText: true, button: true },
            { tag: "administrator, other billing", admin: true, billing: "itl", portalText: true, button: false },
            { tag: "employee", admin: false, billing: "zel", portalText: false, button: false },
        ]
    }

    function test_disabledServiceShowsWhatToDo(data) {
        verify(standIn.useAccount(data.admin, data.billing))
        verify(standIn.answer({ "getVoiceRecordServiceStatus": status(true, true) }))
        const view = createRecords()
        tryVerify(() => view.viewModel.statusReceived)
        tryCompare(view.viewModel, "isAdmin", data.admin)
        verify(findChild(view, "recordsEmptyState").visible)
        verify(!findChild(view, "recordsFilterButton").enabled)
        compare(findChild(view, "recordsPortalText").visible, data.portalText)
        const button = findChild(view, "recordsPortalButton")
        compare(button.visible, data.button)
        compare(findChild(view, "recordsEmptyText").hint.length > 0, !data.admin)
        if (data.button) {
            mouseClick(button)
            compare(portal.count, 1)
            compare(portal.signalArguments[0][0], "services/vr_workplace")
        }
        compare(standIn.callsOf("getCallHistoryListAdmin") + standIn.callsOf("getCallHistoryListWp"), 0)
    }

    function test_statusFailureOffersRetry() {
        verify(standIn.useAccount(true, "zel"))
        verify(standIn.answer({ "getVoiceRecordServiceStatus": { "error": { "code": -32000, "message": "x" } } }))
        const view = createRecords()
        tryCompare(alerts, "count", 1, 10000)
        compare(alerts.signalArguments[0][1], "Failed to get service status")
        compare(findChild(view, "recordsEmptyText").title, "Failed to get service status")
    }

    function test_serviceCannotBeSwitchedHere() {
        verify(standIn.answer({ "getVoiceRecordServiceStatus": status(true, false) }))
        const view = createTemporaryObject(serviceComponent, testCase)
        watch(view.viewModel)
        tryVerify(() => view.viewModel.statusReceived, 10000)
        compare(findChild(view, "serviceStateText").text, "On")
        const button = findChild(view, "serviceSwitchButton")
        compare(button.text, "Turn service off")
        mouseClick(button)
        verify(view.viewModel.waiting)
        verify(!view.enabled)
        tryCompare(alerts, "count", 1, 5000)
        compare(alerts.signalArguments[0][0], "Service unavailable")
        tryVerify(() => !view.viewModel.waiting)
        verify(view.enabled)
    }

    function test_pendingSwitchOffCanBeRestored() {
        verify(standIn.answer({ "getVoiceRecordServiceStatus": status(true, false, 1777550400) }))
        const view = createTemporaryObject(serviceComponent, testCase)
        tryVerify(() => view.viewModel.statusReceived, 10000)
        verify(findChild(view, "deletionText").visible)
        compare(findChild(view, "serviceSwitchButton").text, "Restore service")
        compare(view.viewModel.deleteTimestamp.length, 8)
    }
}
