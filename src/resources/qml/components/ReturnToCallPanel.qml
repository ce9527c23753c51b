import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zel.Model 3.0
import "../styles"

// Shown while a call runs and its screen is hidden: who the call is with (the
// colleague's name when the line found one) and how long it has run (or that it is on hold, or how many calls there are);
// one click, Enter or Space goes back to it.
ItemDelegate {
    id: panel

    property bool needToShow: false

    // The calls, followed on their own: the panel lives with the main window,
    // the call screen only while calls exist.
    readonly property var lines: VoiceLinesModels {}
    readonly property var model: lines.allVoiceLinesModel
    property int tick: 0
    property int revision: 0

    // The line the panel speaks of: the first one talking, else the first.
    readonly property int shownRow: {
        void revision
        for (let row = 0; row < model.rowCount(); ++row) {
            if (valueOf(row, 258, -1) === VoiceLine.Connected)
                return row
        }
        return model.rowCount() > 0 ? 0 : -1
    }
    readonly property int shownState: valueOf(shownRow, 258, -1)
    // Who the shown call is with, as its line found them.
    readonly property InCallParty party: InCallParty {
        number: panel.valueOf(panel.shownRow, 261, "")
        contactInfo: panel.valueOf(panel.shownRow, 268, null)
    }
    readonly property string who: lines.allVoiceLinesCount > 1 ? "" : party.title

    function valueOf(row, role, fallback) {
        void revision
        if (row < 0 || row >= model.rowCount())
            return fallback
        const value = model.data(model.index(row, 0), role)
        return value === undefined || value === null ? fallback : value
    }

    function clock(value) {
        const seconds = value instanceof Date
                ? value.getHours() * 3600 + value.getMinutes() * 60 + value.getSeconds() : 0
        const minutes = Math.floor(seconds / 60)
        return minutes + ":" + String(seconds % 60).padStart(2, "0")
    }

    readonly property string detail: {
        void tick
        if (lines.allVoiceLinesCount > 1)
            return qsTr("%n calls", "", lines.allVoiceLinesCount)
        switch (shownState) {
        case VoiceLine.Connected:
            return clock(valueOf(shownRow, 262, null))
        case VoiceLine.Paused:
            return qsTr("On hold")
        case VoiceLine.Trying:
            return qsTr("Calling…")
        default:
            return ""
        }
    }

    visible: needToShow
    implicitHeight: visible ? Style.panelHeight : 0
    focusPolicy: Qt.StrongFocus
    Accessible.name: who.length > 0 ? qsTr("Return to call with %1").arg(who) : qsTr("Return to call")

    Connections {
        target: panel.model
        function onDataChanged() { panel.revision++ }
        function onRowsInserted() { panel.revision++ }
        function onRowsRemoved() { panel.revision++ }
        function onModelReset() { panel.revision++ }
    }

    Timer {
        interval: Style.clockTickMs
        repeat: true
        running: panel.visible
        onTriggered: panel.tick++
    }

    background: Rectangle {
        color: panel.down ? Qt.darker(Style.callGreen, 1.1) : (panel.hovered ? Qt.lighter(Style.callGreen, 1.08)
                                                                             : Style.callGreen)
        border.width: panel.visualFocus ? 2 : 0
        border.color: Style.textOnBrand
    }

    contentItem: RowLayout {
        spacing: Style.spacingSmall

        Item { Layout.fillWidth: true }
        Icon {
            name: "call"
            size: Style.iconSizeSmall
            color: Style.textOnBrand
        }
        Label {
            text: qsTr("Return to call")
            color: Style.textOnBrand
            font.pixelSize: Style.fontSizeNormal
            font.weight: Font.DemiBold
        }
        Label {
            objectName: "returnToCallParty"
            Layout.maximumWidth: panel.availableWidth / 2
            visible: panel.who.length > 0
            text: "· " + panel.who
            elide: Text.ElideRight
            color: Style.textOnBrand
            font.pixelSize: Style.fontSizeNormal
            font.weight: Font.DemiBold
        }
        Label {
            objectName: "returnToCallDetail"
            visible: panel.detail.length > 0
            textFormat: Text.PlainText
            text: "· " + panel.detail
            color: Style.textOnBrand
            opacity: 0.9
            font.pixelSize: Style.fontSizeNormal
        }
        Item { Layout.fillWidth: true }
    }
}
