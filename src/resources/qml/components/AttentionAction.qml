import QtQuick

// One button of an alert: its caption and what it does. The alert calls
// action (when set) and closes, and destroys its actions once closed: make a
// new one for each alert.
QtObject {
    property string text
    property var action: null
    property color textColor: "transparent"
    property string style
    property string description
    property string descriptionStyle
    property string icon
    property var action2: null
    property color backgroundColor: "transparent"
    property color borderColor: "transparent"
}
