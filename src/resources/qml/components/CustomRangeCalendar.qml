import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zel.ViewModel 3.0
import Zel.ViewModel.Utility 3.0
import "../styles"

// Picks a day or a period on a month calendar: the first click sets the
// start, the second the end (the earlier of the two days starts the
// period). "Ok" hands both out; a single day is a period of one day. The
// back key closes it and goes no further.
Dialog {
    id: dialog
    // Open, it covers what lies beneath it.
    Cover.active: true

    property date start
    property date end
    property bool choosingEnd: false
    property int shownMonth: new Date().getMonth()
    property int shownYear: new Date().getFullYear()

    signal periodChosen(date start, date end)

    function dayValue(day) {
        return new Date(day.getFullYear(), day.getMonth(), day.getDate()).getTime()
    }
    function inPeriod(day) {
        if (isNaN(start.getTime()))
            return false
        const last = isNaN(end.getTime()) ? start : end
        return dayValue(day) >= dayValue(start) && dayValue(day) <= dayValue(last)
    }
    function choose(day) {
        if (!choosingEnd || isNaN(start.getTime())) {
            start = day
            end = new Date(NaN)
            choosingEnd = true
            return
        }
        if (dayValue(day) < dayValue(start)) {
            end = start
            start = day
        } else {
            end = day
        }
        choosingEnd = false
    }
    function step(months) {
        const moved = new Date(shownYear, shownMonth + months, 1)
        shownMonth = moved.getMonth()
        shownYear = moved.getFullYear()
    }

    // The calendar's own view model lives while it is open; the back key
    // is taken before it, so that it never pops the page beneath.
    Instantiator {
        id: screen
        active: dialog.opened
        delegate: SimpleViewModel {}
    }
    BackKeyInterceptor {
        enabled: dialog.opened && screen.count > 0
        onBackKeyPressed: dialog.close()
    }

    objectName: "dateRangeDialog"
    modal: true
    anchors.centerIn: Overlay.overlay
    width: Math.min(parent ? parent.width - 2 * Style.alertSideMargin : Style.alertMaxWidth, Style.alertMaxWidth)
    padding: Style.spacingMedium
    onAboutToShow: {
        start = new Date(NaN)
        end = new Date(NaN)
        choosingEnd = false
    }

    background: Rectangle {
        color: Style.surface
        radius: Style.radiusLarge
    }

    contentItem: ColumnLayout {
        spacing: Style.spacingSmall

        RowLayout {
            Layout.fillWidth: true
            IconButton {
                objectName: "previousMonthButton"
                iconName: "chevron_left"
                toolTipText: qsTr("Previous month")
                onClicked: dialog.step(-1)
            }
            Label {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                textFormat: Text.PlainText
                text: grid.locale.standaloneMonthName(dialog.shownMonth) + " " + dialog.shownYear
                font.pixelSize: Style.fontSizeMedium
                font.weight: Font.DemiBold
                color: Style.textPrimary
            }
            IconButton {
                objectName: "nextMonthButton"
                iconName: "chevron_right"
                toolTipText: qsTr("Next month")
                onClicked: dialog.step(1)
            }
        }
        DayOfWeekRow {
            Layout.fillWidth: true
            locale: grid.locale
            delegate: Label {
                required property string shortName
                textFormat: Text.PlainText
                text: shortName
                horizontalAlignment: Text.AlignHCenter
                font.pixelSize: Style.fontSizeSmall
                color: Style.textSecondary
            }
        }
        MonthGrid {
            id: grid
            objectName: "monthGrid"
            Layout.fillWidth: true
            month: dialog.shownMonth
            year: dialog.shownYear
            delegate: Label {
                required property var model
                readonly property bool chosen: dialog.inPeriod(model.date)
                textFormat: Text.PlainText
                text: model.day
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                padding: Style.spacingTiny
                opacity: model.month === grid.month ? 1 : 0.4
                color: chosen ? Style.textOnBrand : Style.textPrimary
                font.pixelSize: Style.fontSizeNormal
                background: Rectangle {
                    radius: Style.radiusSmall
                    color: parent.chosen ? Style.brand : model.today ? Style.brandBackground : "transparent"
                }
            }
            onClicked: day => dialog.choose(day)
        }
    }

    footer: DialogButtonBox {
        Button {
            objectName: "dateCancelButton"
            text: qsTr("Cancel")
            flat: true
            Accessible.name: text
            DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
        }
        Button {
            objectName: "dateOkButton"
            text: qsTr("Ok")
            flat: true
            enabled: !isNaN(dialog.start.getTime())
            Accessible.name: text
            DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole
        }
    }

    onAccepted: periodChosen(start, isNaN(end.getTime()) ? start : end)
}
