import QtQuick
import QtQuick.Controls
import Zel.ViewModel.Utility 3.0

// The menu of a cloud call: the party's card, copying the number as shown,
// saving it as a contact.
Menu {
    id: menu
    // Open, it covers what lies beneath it.
    Cover.active: true

    property string number

    signal openContactCard(string number)
    signal copyNumber(string text)
    signal saveContact(string number)

    function openFor(rowNumber, anchor) {
        number = rowNumber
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
        onTriggered: menu.copyNumber(typeof context !== "undefined"
                                     ? context.formatter.number.format(menu.number) : menu.number)
    }
    MenuItem {
        objectName: "saveContactItem"
        text: qsTr("Save as contact")
        onTriggered: menu.saveContact(menu.number)
    }
}
