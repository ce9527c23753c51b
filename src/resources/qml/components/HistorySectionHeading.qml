import QtQuick
import QtQuick.Controls
import "../styles"
import "../js/DateStringUtils.js" as DateStringUtils

// A day's heading in a call list: "Today", "Yesterday", a weekday or a date.
Label {
    // "yyyy-MM-dd"
    property string day
    property string localeName

    width: ListView.view ? ListView.view.width : implicitWidth
    topPadding: Style.spacingMedium
    bottomPadding: Style.spacingTiny
    leftPadding: Style.spacingLarge
    textFormat: Text.PlainText
    text: day.length > 0 ? DateStringUtils.fromDateStringToSection(day, localeName) : ""
    font.pixelSize: Style.fontSizeSmall
    font.weight: Font.DemiBold
    font.capitalization: Font.AllUppercase
    color: Style.textSecondary
}
