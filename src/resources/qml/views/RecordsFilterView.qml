import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zel.ViewModel 3.0
import "../components"
import "../styles"

// The filter of the call records: a day or a period, a number to search, the
// employee, the call type, the company's own number and the call length.
// "Apply" hands the filter to the records page's callback; the back button
// leaves the filter as it was.
Page {
    id: page

    property alias filter: recordsFilter.filter
    property var callBack
    readonly property alias viewModel: recordsFilter
    readonly property bool changed: recordsFilter.dateRange.length > 0 || recordsFilter.numberToSearch.length > 0
                                    || employees.currentIndex >= 0 || callTypes.currentIndex >= 0
                                    || serviceNumbers.currentIndex >= 0 || recordsFilter.durationFrom > 0
                                    || recordsFilter.durationTo < recordsFilter.maximumDuration

    readonly property var employees: recordsFilter.employeeModel
    readonly property var callTypes: recordsFilter.callTypeModel
    readonly property var serviceNumbers: recordsFilter.serviceNumberModel

    objectName: "recordsFilterPage"
    background: Rectangle { color: Style.windowBackground }

    // The slider's positions 0..100 stand for 0..maximumDuration seconds on a
    // logarithmic scale, so that short calls get most of its length.
    function secondsAt(position) {
        const maximum = recordsFilter.maximumDuration
        if (position <= 0)
            return 0
        if (position >= 100)
            return maximum
        return Math.floor(Math.exp(position * Math.log(maximum) / 100))
    }
    function positionOf(seconds) {
        if (seconds <= 0)
            return 0
        return Math.min(100, Math.ceil(Math.log(seconds) * 100 / Math.log(recordsFilter.maximumDuration)))
    }
    function clock(seconds) {
        const minutes = Math.floor(seconds / 60)
        return (minutes < 10 ? "0" : "") + minutes + ":" + (seconds % 60 < 10 ? "0" : "") + seconds % 60
    }
    // "mm:ss" with minutes 0..60 and seconds 0..59; -1 for anything else.
    function secondsOf(text) {
        const parts = text.split(":")
        if (parts.length !== 2 || parts[0].length === 0 || parts[1].length === 0)
            return -1
        const minutes = parseInt(parts[0], 10)
        const seconds = parseInt(parts[1], 10)
        if (isNaN(minutes) || isNaN(seconds) || minutes > 60 || seconds > 59)
            return -1
        return minutes * 60 + seconds
    }

    function openPick(title, choices, event) {
        pick.title = title
        pick.choices = choices
        pick.event = event
        pick.open()
    }

    function reset() {
        recordsFilter.dateRange = ""
        recordsFilter.numberToSearch = ""
        employees.currentIndex = -1
        callTypes.currentIndex = -1
        serviceNumbers.currentIndex = -1
        recordsFilter.durationFrom = 0
        recordsFilter.durationTo = recordsFilter.maximumDuration
        recordsFilter.trackEvent(["reset"])
    }

    function apply() {
        if (page.callBack)
            page.callBack(recordsFilter.filter)
        recordsFilter.trackEvent(["apply"])
        recordsFilter.hideMe()
    }

    RecordsFilterViewModel {
        id: recordsFilter
        onBackKey: {
            if (pick.visible)
                pick.close()
            else if (dateRange.visible)
                dateRange.close()
            else
                recordsFilter.hideMe()
        }
    }

    Component.onCompleted: recordsFilter.trackEvent(["open"])

    header: ToolBar {
        background: Rectangle { color: Style.surface }

        RowLayout {
            anchors.fill: parent
            spacing: Style.spacingSmall

            IconButton {
                objectName: "filterBackButton"
                iconName: "arrow_back"
                toolTipText: qsTr("Back")
                onClicked: {
                    recordsFilter.trackEvent(["close"])
                    recordsFilter.hideMe()
                }
            }
            Label {
                Layout.fillWidth: true
                text: qsTr("Filter")
                font.pixelSize: Style.fontSizeLarge
                font.weight: Font.DemiBold
                color: Style.textPrimary
                elide: Text.ElideRight
            }
            Button {
                objectName: "filterResetButton"
                text: qsTr("Reset")
                flat: true
                enabled: page.changed
                Accessible.name: text
                onClicked: page.reset()
            }
        }
    }

    PickListDialog {
        id: pick
        objectName: "pickListDialog"
        property string event
        onPicked: row => {
            choices.currentIndex = row
            if (row >= 0)
                recordsFilter.trackEvent(["change", event])
        }
    }

    CustomRangeCalendar {
        id: dateRange
        onPeriodChosen: (start, end) => {
            const first = Qt.formatDate(start, "dd.MM.yy")
            const last = Qt.formatDate(end, "dd.MM.yy")
            recordsFilter.dateRange = first === last ? first : first + "/" + last
        }
    }

    component SectionTitle: Label {
        Layout.fillWidth: true
        Layout.topMargin: Style.spacingLarge
        font.pixelSize: Style.fontSizeSmall
        font.weight: Font.DemiBold
        font.capitalization: Font.AllUppercase
        color: Style.textSecondary
    }

    // A row that shows a pick list's choice and opens the list.
    component ChoiceRow: ItemDelegate {
        id: choiceRow
        property string title
        property string placeholder: qsTr("Select")
        property var choices
        property string event
        Layout.fillWidth: true
        Accessible.name: title
        contentItem: RowLayout {
            spacing: Style.spacingMedium
            Label {
                textFormat: Text.PlainText
                text: choiceRow.title
                font.pixelSize: Style.fontSizeNormal
                color: Style.textPrimary
            }
            Label {
                objectName: "choiceText"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignRight
                elide: Text.ElideRight
                textFormat: Text.PlainText
                text: choiceRow.choices && choiceRow.choices.currentIndex >= 0
                      ? choiceRow.choices.currentDisplayText : choiceRow.placeholder
                font.pixelSize: Style.fontSizeNormal
                color: choiceRow.choices && choiceRow.choices.currentIndex >= 0 ? Style.textPrimary
                                                                                  : Style.textDisabled
            }
            IconButton {
                objectName: "clearChoiceButton"
                visible: choiceRow.choices && choiceRow.choices.currentIndex >= 0
                iconName: "close"
                toolTipText: qsTr("Clear %1").arg(choiceRow.title)
                onClicked: choiceRow.choices.currentIndex = -1
            }
        }
    }

    Flickable {
        id: scroll
        objectName: "filterScroll"
        anchors.fill: parent
        contentWidth: width
        contentHeight: form.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: form
            width: Math.min(scroll.width - 2 * Style.spacingLarge, Style.contentMaxWidth)
            x: (scroll.width - width) / 2
            spacing: Style.spacingSmall

            SectionTitle { text: qsTr("Date Range") }
            RowLayout {
                Layout.fillWidth: true
                TextField {
                    objectName: "dateRangeField"
                    Layout.fillWidth: true
                    readOnly: true
                    placeholderText: qsTr("dd.mm.yy/dd.mm.yy")
                    text: recordsFilter.dateRange
                    Accessible.name: qsTr("Date Range")
                    TapHandler { onTapped: dateRange.open() }
                    Keys.onReturnPressed: dateRange.open()
                    onTextChanged: {
                        if (text.length > 0)
                            recordsFilter.trackEvent(["change", "period"])
                    }
                }
                IconButton {
                    objectName: "clearDateRangeButton"
                    visible: recordsFilter.dateRange.length > 0
                    iconName: "close"
                    toolTipText: qsTr("Clear the period")
                    onClicked: recordsFilter.dateRange = ""
                }
            }

            SectionTitle { text: qsTr("Number To Search") }
            TextField {
                objectName: "numberToSearchField"
                Layout.fillWidth: true
                placeholderText: qsTr("Type a number")
                text: recordsFilter.numberToSearch
                inputMethodHints: Qt.ImhDialableCharactersOnly
                Accessible.name: qsTr("Number To Search")
                onTextEdited: recordsFilter.numberToSearch = text
                onEditingFinished: {
                    if (text.length > 0 && typeof context !== "undefined")
                        recordsFilter.numberToSearch = context.formatter.number.format(text)
                    recordsFilter.trackEvent(["change", "cld_number"])
                }
            }

            SectionTitle {
                text: qsTr("Workplace")
                visible: recordsFilter.isAdmin
            }
            ChoiceRow {
                objectName: "employeeChoice"
                visible: recordsFilter.isAdmin
                title: qsTr("Employee")
                choices: page.employees
                event: "workplace"
                onClicked: page.openPick(title, choices, event)
            }

            SectionTitle { text: qsTr("Call Info") }
            ChoiceRow {
                objectName: "callTypeChoice"
                title: qsTr("Call type")
                choices: page.callTypes
                event: "call_type"
                onClicked: page.openPick(title, choices, event)
            }
            ChoiceRow {
                objectName: "serviceNumberChoice"
                visible: recordsFilter.isZelBilling
                title: qsTr("Number")
                placeholder: qsTr("Select number")
                choices: page.serviceNumbers
                event: "cli_number"
                onClicked: page.openPick(title, choices, event)
            }

            SectionTitle { text: qsTr("Call Duration") }
            RowLayout {
                Layout.fillWidth: true
                spacing: Style.spacingMedium
                Label {
                    text: qsTr("from")
                    color: Style.textSecondary
                }
                TextField {
                    id: fromField
                    objectName: "durationFromField"
                    inputMask: "00:00"
                    text: page.clock(recordsFilter.durationFrom)
                    Accessible.name: qsTr("Shortest call")
                    onEditingFinished: {
                        const seconds = page.secondsOf(text)
                        if (seconds >= 0 && seconds <= recordsFilter.durationTo)
                            recordsFilter.durationFrom = seconds
                        text = Qt.binding(() => page.clock(recordsFilter.durationFrom))
                    }
                }
                Item { Layout.fillWidth: true }
                Label {
                    text: qsTr("to")
                    color: Style.textSecondary
                }
                TextField {
                    objectName: "durationToField"
                    inputMask: "00:00"
                    text: page.clock(recordsFilter.durationTo)
                    Accessible.name: qsTr("Longest call")
                    onEditingFinished: {
                        const seconds = page.secondsOf(text)
                        if (seconds >= recordsFilter.durationFrom && seconds <= recordsFilter.maximumDuration)
                            recordsFilter.durationTo = seconds
                        text = Qt.binding(() => page.clock(recordsFilter.durationTo))
                    }
                }
            }
            RangeSlider {
                objectName: "durationSlider"
                Layout.fillWidth: true
                from: 0
                to: 100
                stepSize: 1
                first.value: page.positionOf(recordsFilter.durationFrom)
                second.value: page.positionOf(recordsFilter.durationTo)
                Accessible.name: qsTr("Call Duration")
                first.onMoved: recordsFilter.durationFrom = page.secondsAt(first.value)
                second.onMoved: recordsFilter.durationTo = page.secondsAt(second.value)
                first.onPressedChanged: {
                    if (!first.pressed && first.value > 0)
                        recordsFilter.trackEvent(["change", "call_duration"])
                }
                second.onPressedChanged: {
                    if (!second.pressed && second.value < 100)
                        recordsFilter.trackEvent(["change", "call_duration"])
                }
            }

            Button {
                objectName: "applyFilterButton"
                Layout.fillWidth: true
                Layout.topMargin: Style.spacingHuge
                Layout.bottomMargin: Style.spacingLarge
                highlighted: true
                text: qsTr("Apply")
                Accessible.name: text
                onClicked: page.apply()
            }
        }
    }
}
