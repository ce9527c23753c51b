import QtQuick
import Zel.ViewModel.Utility 3.0

// Who is on the other end of a call: the contact behind the number when
// there is one, else the number itself.
QtObject {
    id: party

    property string number

    readonly property var contact: requester.contact
    readonly property string formattedNumber: {
        if (number.length === 0)
            return ""
        return typeof context !== "undefined" && context.formatter
                ? context.formatter.briefNumber.format(number) || number : number
    }
    readonly property string name: contact && contact.fullName ? contact.fullName : ""
    readonly property string title: name.length > 0 ? name : formattedNumber
    // Services (voice mail, support lines) take no transfer and no further line.
    readonly property bool isService: contact ? contact.kind === 3 : false

    property ContactInfoRequester requester: ContactInfoRequester {
        identity: party.number
        requestPolicy: ContactInfoRequester.RequestContact
    }
}
