import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zel.Model.Contacts 3.0
import Zel.ViewModel 3.0
import Zel.ViewModel.Utility 3.0
import "../components"
import "../styles"
import "../utils.js" as Utils

// The card of one contact: its picture, name and position, its numbers to
// call or copy, its e-mails and the calls with it; an administrator edits or
// removes a colleague's workplace here, anyone edits an address-book contact.
// Opened for a number that no contact has, it shows the number and its calls.
Page {
    id: profile

    // The contact's identity (or its "<kind>;<id>" text, or a number), and
    // the screen the card was opened from.
    property var contactIdent
    property string fromScreen
    readonly property alias viewModel: profileViewModel
    // The contact shown; the requester finds it.
    property var contact: requester.contact
    property bool isAdmin: profileViewModel.isAdmin
    readonly property int kind: contact ? contact.kind : ContactKind.Unknown
    readonly property bool isWorkplace: kind === ContactKind.Workplace
    readonly property bool isPersonal: kind === ContactKind.Regular
    readonly property bool isOwnWorkplace: isWorkplace && contact.isMine === true
    // Workplaces are changed where the grants allow it: an administrator any
    // colleague's, anyone the own one.
    property bool workplacesGranted: RoleSeparation.workplacesGranted
    readonly property bool canEdit: (isWorkplace && workplacesGranted && (isAdmin || isOwnWorkplace)) || isPersonal
    readonly property bool canRemove: isWorkplace && workplacesGranted && isAdmin && !isOwnWorkplace
    readonly property bool callsEnabled: PhoneStateObserver.callsEnabled
    // A number no contact has, once the lookup has said so ("<kind>;<id>"
    // names a contact, not a number).
    readonly property bool numberOnly: !contact && typeof contactIdent === "string" && contactIdent.length > 0
                                       && !/^\d+;/.test(contactIdent) && requester.phoneNumbersModel !== null
    readonly property string displayName: contact ? contact.fullName
                                          : numberOnly ? (typeof context !== "undefined"
                                                          ? context.formatter.number.format(contactIdent)
                                                          : contactIdent)
                                          : ""
    readonly property string foundIdentityText: requester.foundContactIdentityPresented
                                                ? String(requester.foundContactIdentity)
                                                : (contactIdent ? String(contactIdent) : "")

    objectName: "contactProfileView"
    title: displayName
    enabled: !profileViewModel.waiting

    background: Rectangle { color: Style.windowBackground }

    Component.onCompleted: profileViewModel.sendSimpleEvent(SimpleEventData.ContactCardOpened)
    Component.onDestruction: profileViewModel.sendSimpleEvent(SimpleEventData.ContactCardClosed)

    function action(text, fn) {
        return Utils.alertAction(profile, text, fn)
    }

    function alert(text) {
        profileViewModel.attention(qsTr("Error"), text, "", [action(qsTr("OK"))])
    }

    function edit() {
        if (isOwnWorkplace)
            profileViewModel.pushPageToStack("qrc:/qml/views/EditOwnWorkplaceView.qml")
        else if (isWorkplace)
            profileViewModel.pushPageToStack("qrc:/qml/views/EditWorkplaceView.qml",
                                             { contactId: foundIdentityText, nextButtonText: qsTr("Save"),
                                               headerCaption: qsTr("Editing") })
        else
            profileViewModel.editContact(foundIdentityText)
    }

    function confirmRemoval() {
        profileViewModel.attention2(qsTr("Attention"), qsTr("Are you sure you want to delete the workplace?"), "",
                                    [action(qsTr("Delete"), () => profileViewModel.removeContact(foundIdentityText)),
                                     action(qsTr("Cancel"))])
    }

    ContactProfileViewModel {
        id: profileViewModel

        onConnectionError: profile.alert(qsTr("Connection error. Try again later"))
        onInvalidOperation: message => profile.alert(message)
        onError: message => profile.alert(message)
    }

    ContactInfoRequester {
        id: requester
        identity: profile.contactIdent
        requestPolicy: ContactInfoRequester.RequestContact | ContactInfoRequester.RequestPhoneNumbersModel
                       | ContactInfoRequester.RequestThumbReady | ContactInfoRequester.RequestCallsModel
        // A colleague's picture is fetched again whenever the card shows one.
        onFoundContactIdentityChanged: {
            if (profile.isWorkplace || String(foundContactIdentity).startsWith("2;"))
                profileViewModel.updateOfficeContactAvatar(String(foundContactIdentity))
        }
    }

    header: ToolBar {
        background: Rectangle { color: Style.surface }

        RowLayout {
            anchors.fill: parent
            spacing: Style.spacingTiny

            IconButton {
                objectName: "backButton"
                iconName: "arrow_back"
                toolTipText: qsTr("Back")
                onClicked: profileViewModel.hideMe()
            }
            Label {
                Layout.fillWidth: true
                text: qsTr("Contact")
                elide: Text.ElideRight
                font.pixelSize: Style.fontSizeMedium
                font.weight: Font.DemiBold
                color: Style.textPrimary
            }
            IconButton {
                objectName: "editButton"
                visible: profile.canEdit
                iconName: "edit"
                toolTipText: qsTr("Edit")
                onClicked: profile.edit()
            }
            IconButton {
                objectName: "removeButton"
                visible: profile.canRemove
                iconName: "delete"
                iconColor: Style.danger
                toolTipText: qsTr("Delete workplace")
                onClicked: profile.confirmRemoval()
            }
        }
    }

    Spinner {
        anchors.centerIn: parent
        running: visible
        visible: profileViewModel.waiting || (!profile.contact && !profile.numberOnly
                                              && !requester.foundContactIdentityPresented
                                              && !!profile.contactIdent && !notFound.visible)
    }

    EmptyState {
        id: notFound
        objectName: "contactNotFound"
        anchors.centerIn: parent
        width: Math.min(parent.width - 2 * Style.spacingHuge, Style.contentMaxWidth)
        visible: !profile.contact && !profile.numberOnly && notFoundTimer.elapsed
        iconName: "person_off"
        title: qsTr("Contact not found")
        hint: qsTr("It may have been removed.")
    }
    // The lookup answers fast; say "not found" only when it has had its time.
    Timer {
        id: notFoundTimer
        objectName: "contactNotFoundPatience"
        property bool elapsed: false
        interval: Style.durationNormal * 8
        running: !profile.contact
        onTriggered: elapsed = true
    }

    ScrollView {
        id: scroller
        anchors.fill: parent
        contentWidth: availableWidth
        visible: profile.contact !== null || profile.numberOnly

        ColumnLayout {
            width: Math.min(scroller.availableWidth - 2 * Style.spacingLarge, Style.contentMaxWidth)
            x: (scroller.availableWidth - width) / 2
            spacing: Style.spacingLarge

            Item { Layout.preferredHeight: Style.spacingLarge }

            ContactAvatar {
                Layout.alignment: Qt.AlignHCenter
                size: Style.logoSize
                identityText: profile.foundIdentityText
                name: profile.contact ? profile.contact.fullName : ""
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: Style.spacingTiny

                TextEdit {
                    objectName: "contactName"
                    Layout.fillWidth: true
                    text: profile.displayName
                    readOnly: true
                    selectByMouse: true
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignHCenter
                    font.pixelSize: Style.fontSizeTitle
                    font.weight: Font.DemiBold
                    color: Style.textPrimary
                    Accessible.name: text
                }
                Label {
                    objectName: "contactPosition"
                    Layout.fillWidth: true
                    visible: text.length > 0
                    textFormat: Text.PlainText
                    text: profile.contact ? [profile.contact.position, profile.contact.company]
                                            .filter(part => part.length > 0).join(" · ") : ""
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignHCenter
                    font.pixelSize: Style.fontSizeNormal
                    color: Style.textSecondary
                }
                Label {
                    Layout.fillWidth: true
                    visible: profile.isOwnWorkplace
                    text: qsTr("This is your workplace")
                    horizontalAlignment: Text.AlignHCenter
                    font.pixelSize: Style.fontSizeSmall
                    color: Style.brand
                }
            }

            ContactCardSection {
                objectName: "numbersSection"
                Layout.fillWidth: true
                title: qsTr("Numbers")
                visible: numbersRepeater.count > 0

                Repeater {
                    id: numbersRepeater
                    model: requester.phoneNumbersModel

                    delegate: ContactNumberLine {
                        required property string phone_number
                        required property string phone_description
                        required property int index

                        objectName: "numberLine" + index
                        Layout.fillWidth: true
                        number: phone_number
                        label: phone_description
                        callsEnabled: profile.callsEnabled
                        onCallRequested: profileViewModel.callToNumber(phone_number, profile.fromScreen)
                        onCopyRequested: text => profileViewModel.copyToClipboard(text)
                    }
                }
            }

            ContactCardSection {
                objectName: "callsSection"
                Layout.fillWidth: true
                title: qsTr("Calls")

                ProfileMenuRow {
                    objectName: "callsHistoryButton"
                    iconName: "history"
                    title: qsTr("Calls history")
                    enabled: requester.callsModel !== null
                    onClicked: profileViewModel.pushPageToStack("qrc:/qml/views/ContactCallsHistoryView.qml",
                                                                { callsModel: requester.callsModel,
                                                                  title: profile.displayName })
                }
            }

            ContactCardSection {
                objectName: "emailsSection"
                Layout.fillWidth: true
                title: qsTr("E-mail")
                visible: profile.contact !== null && profile.contact.emails.length > 0

                Repeater {
                    model: profile.contact ? profile.contact.emails : []

                    delegate: TextEdit {
                        required property string modelData
                        Layout.fillWidth: true
                        Layout.margins: Style.spacingMedium
                        text: modelData
                        readOnly: true
                        selectByMouse: true
                        font.pixelSize: Style.fontSizeNormal
                        color: Style.textPrimary
                    }
                }
            }

            Item { Layout.preferredHeight: Style.spacingLarge }
        }
    }
}
