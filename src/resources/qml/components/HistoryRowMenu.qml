import QtQuick
import QtQuick.Controls
import Zel.ViewModel.Utility 3.0

// The menu of a call-history row: the party's card, copying the number,
// saving it as a contact, blocking it.
Menu {
    id: menu
    // Open, it covers what lies beneath it.
    Cover.active: true

    property string number
    // One call of the row: names the row to delete.
    property var eventId
    // The "All" list copies the number as shown, the "Missed" list as stored.
    property bool copyFormatted: true

    signal openContactCard(string number)
    signal copyNumber(string text)
    signal saveContact(string number)
    signal blockNumber(string number)
    signal deleteCalls(var eventId)

    function openFor(rowNumber, rowEventId, anchor, formatted) {
        number = rowNumber
        eventId = rowEventId
        copyFormatted = formatted
        parent = anchor
        popup(anchor, 0, anchor.height)
    }

    MenuItem {
        objectName: "contactCardItem"
        text: qsTr("Contact card")
        onTriggered: menu.openContactCard(menu.number)
    }
    MenuItem {
        objectName: "copyNumberItem"
        text: qsTr("Copy number")
        onTriggered: menu.copyNumber(menu.copyFormatted && typeof context !== "undefined"
                                     ? context.formatter.number.format(menu.number) : menu.number)
    }
    MenuItem {
        objectName: "saveContactItem"
        text: qsTr("Save as contact")
        onTriggered: menu.saveContact(menu.number)
    }
    MenuItem {
        objectName: "blockNumberItem"
        // The company's blacklist, where the grants show it.
        visible: RoleSeparation.blacklistGranted
        height: visible ? implicitHeight : 0
        text: qsTr("Block number")
        onTriggered: menu.blockNumber(menu.number)
    }
    MenuSeparator {}
    MenuItem {
        objectName: "deleteCallsItem"
        text: qsTr("Delete from history")
        onTriggered: menu.deleteCalls(menu.eventId)
    }
}
