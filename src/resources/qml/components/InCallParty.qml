import QtQuick

// Who is on the other end of a call, as the call's own line found them (the
// line's contact information: the contact behind the number in any writing of
// it, and its picture), else the number itself.
QtObject {
    id: party

    property string number
    // The line's ContactInfoRequester (role voice_line_contact_info).
    property QtObject contactInfo: null

    readonly property var contact: contactInfo ? contactInfo.contact : null
    readonly property string formattedNumber: {
        if (number.length === 0)
            return ""
        return typeof context !== "undefined" && context.formatter
                ? context.formatter.briefNumber.format(number) || number : number
    }
    readonly property string name: contact && contact.fullName ? contact.fullName : ""
    readonly property string title: name.length > 0 ? name : formattedNumber
    // "<kind>;<id>" of the contact found, for its picture; empty while none.
    readonly property string identityText: contactInfo && contactInfo.foundContactIdentityPresented
                                           ? String(contactInfo.foundContactIdentity) : ""
    readonly property bool pictureReady: contactInfo ? contactInfo.thumbReady : false
    // Services (voice mail, support lines) take no transfer and no further line.
    readonly property bool isService: contact ? contact.kind === 3 : false
}
