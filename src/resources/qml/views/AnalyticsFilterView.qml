import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zel.ViewModel 3.0
import "../components"
import "../styles"

// What the reports show: the period of the counts, the period of the plot
// and, for an administrator, one user. "Apply" hands the filter to the
// reports page and closes this one.
Page {
    id: page

    readonly property alias viewModel: filterModel
    property var callBack: null
    property alias filter: filterModel.filter
    readonly property alias periodWheel: periodWheel
    readonly property alias dynamicsWheel: dynamicsWheel
    readonly property alias userWheel: userWheel
    readonly property var dates: filterModel.dateRangeModel
    readonly property var dynamics: filterModel.dynamicsRangeModel
    readonly property var users: filterModel.workplaceModel
    readonly property bool resettable: filterModel.dateRange.length > 0 || dates.currentIndex !== 0
                                       || dynamics.currentIndex !== 2 || users.currentIndex >= 0
                                       || filterModel.countDeleted

    objectName: "analyticsFilterPage"
    background: Rectangle { color: Style.windowBackground }

    function reset() {
        filterModel.dateRange = ""
        dates.currentIndex = 0
        dynamics.currentIndex = 2
        users.currentIndex = -1
        filterModel.countDeleted = false
        filterModel.trackEvent(["reset"])
    }

    function apply() {
        if (callBack)
            callBack(page.filter)
        filterModel.trackEvent(["apply"])
        filterModel.hideMe()
    }

    // A choice made on a wheel, with its usage event.
    function pick(model, index, event) {
        if (model.currentIndex === index)
            return
        model.currentIndex = index
        filterModel.trackEvent(event)
    }

    Component.onCompleted: filterModel.trackEvent(["open"])

    AnalyticsFilterViewModel {
        id: filterModel
        onBackKey: filterModel.hideMe()
    }

    header: PageHeader {
        title: qsTr("Filter")
        backName: "filterBackButton"
        onBack: filterModel.hideMe()

        IconButton {
            objectName: "resetButton"
            iconName: "restart_alt"
            toolTipText: qsTr("Reset")
            enabled: page.resettable
            onClicked: page.reset()
        }
    }

    Flickable {
        id: scroll
        anchors.fill: parent
        anchors.bottomMargin: applyBar.height
        contentWidth: width
        contentHeight: content.implicitHeight + 2 * Style.spacingLarge
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        ColumnLayout {
            id: content
            width: Math.min(scroll.width - 2 * Style.spacingLarge, Style.contentMaxWidth)
            x: (scroll.width - width) / 2
            y: Style.spacingLarge
            spacing: Style.spacingLarge

            SettingsSection {
                title: qsTr("Call Date Range")
                PickerRow {
                    objectName: "periodRow"
                    caption: qsTr("Period")
                    valueText: page.dates.currentIndex < 0 ? qsTr("Custom") : page.dates.currentDisplayText
                    clearable: page.dates.currentIndex !== 0
                    onClearClicked: page.dates.currentIndex = 0
                    onClicked: periodWheel.open()
                }
                Label {
                    objectName: "dateRangeText"
                    Layout.leftMargin: Style.spacingLarge
                    Layout.bottomMargin: Style.spacingSmall
                    visible: text.length > 0
                    textFormat: Text.PlainText
                    text: filterModel.dateRange
                    font.pixelSize: Style.fontSizeSmall
                    color: Style.textSecondary
                }
            }
            SettingsSection {
                title: qsTr("Call Dynamics")
                PickerRow {
                    objectName: "dynamicsRow"
                    caption: qsTr("Period")
                    valueText: page.dynamics.currentIndex < 0 ? qsTr("Custom") : page.dynamics.currentDisplayText
                    clearable: page.dynamics.currentIndex !== 2
                    onClearClicked: page.dynamics.currentIndex = 2
                    onClicked: dynamicsWheel.open()
                }
            }
            SettingsSection {
                objectName: "usersSection"
                title: qsTr("Users")
                visible: filterModel.isAdmin
                PickerRow {
                    objectName: "userRow"
                    caption: qsTr("User")
                    valueText: page.users.currentDisplayText
                    placeholder: qsTr("Select")
                    clearable: page.users.currentIndex >= 0
                    onClearClicked: page.users.currentIndex = -1
                    onClicked: userWheel.open()
                }
            }
            // Counting deleted users' calls is kept in the filter, but not
            // offered here.
            CheckBox {
                objectName: "excludeDeletedBox"
                visible: false
                text: qsTr("Exclude calls from deleted users")
                checked: !filterModel.countDeleted
                Accessible.name: text
                onClicked: filterModel.countDeleted = !filterModel.countDeleted
            }
        }
    }

    Rectangle {
        id: applyBar
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        implicitHeight: applyButton.implicitHeight + 2 * Style.spacingMedium
        color: Style.surface

        Button {
            id: applyButton
            objectName: "applyButton"
            anchors.centerIn: parent
            width: Math.min(parent.width - 2 * Style.spacingLarge, Style.contentMaxWidth)
            text: qsTr("Apply")
            highlighted: true
            Accessible.name: text
            onClicked: page.apply()
        }
    }

    WheelPickerPopup {
        id: periodWheel
        objectName: "periodWheel"
        title: qsTr("Period")
        model: page.dates
        startIndex: page.dates.currentIndex
        onPicked: index => page.pick(page.dates, index,
                                     ["change", "switch_statistic_period", filterModel.rangeName(index)])
    }
    WheelPickerPopup {
        id: dynamicsWheel
        objectName: "dynamicsWheel"
        title: qsTr("Period")
        model: page.dynamics
        startIndex: page.dynamics.currentIndex
        onPicked: index => page.pick(page.dynamics, index,
                                     ["change", "switch_dynamic_period", filterModel.rangeName(index)])
    }
    WheelPickerPopup {
        id: userWheel
        objectName: "userWheel"
        title: qsTr("User")
        model: page.users
        startIndex: page.users.currentIndex
        onPicked: index => page.pick(page.users, index, ["change", "select_workplace"])
    }
}
