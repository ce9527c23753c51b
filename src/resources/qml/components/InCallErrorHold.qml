import QtQuick
import Zel.Model 3.0
import "../styles"

// A failed call keeps its line, with its reason, long enough to be read; then
// the call screen clears.
QtObject {
    id: errorHold

    // The call screen: its lines, read at every change of them.
    required property var view
    // The call screen's view model, which holds the lines back meanwhile.
    required property var viewModel

    // The calls whose failure has been shown, by call id.
    property var announcedErrors: ({})

    readonly property Timer timer: Timer {
        interval: Style.callErrorShownMs
        onTriggered: errorHold.viewModel.pauseDeleteLines(false)
    }

    readonly property Connections lineChanges: Connections {
        target: errorHold.view
        function onRevisionChanged() { errorHold.holdFreshFailures() }
    }

    // Lets the lines go at once, as the screen goes.
    function release() {
        if (timer.running)
            viewModel.pauseDeleteLines(false)
    }

    function holdFreshFailures() {
        const lines = viewModel.voiceLineModel
        if (!lines)
            return
        let fresh = false
        for (let row = 0; row < lines.rowCount(); ++row) {
            if (view.valueOf(lines, row, view.roleState, -1) !== VoiceLine.Error)
                continue
            const id = view.valueOf(lines, row, view.roleCallId, "")
            if (!announcedErrors[id]) {
                announcedErrors[id] = true
                fresh = true
            }
        }
        if (fresh) {
            viewModel.pauseDeleteLines(true)
            timer.restart()
        }
    }
}
