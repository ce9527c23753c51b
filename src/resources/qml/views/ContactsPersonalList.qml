import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zel.ViewModel 3.0
import "../components"
import "../styles"

// The personal list: the address book's contacts with numbers, page by page
// as the list scrolls, searched by the contacts page.
Item {
    id: personalList

    required property var viewModel
    property bool callsEnabled: true
    property bool skeletonShown: false
    readonly property alias list: listView
    readonly property int count: listView.count

    signal openPage(string url, var properties)
    // A row's call was refused: the page shows it.
    signal alertRequested(string title, string text)

    Connections {
        target: personalList.viewModel
        function onShowPrivateSkeletonView() { personalList.skeletonShown = true }
        function onHidePrivateSkeletonView() { personalList.skeletonShown = false }
    }

    ListView {
        id: listView
        objectName: "personalListView"
        anchors.fill: parent
        bottomMargin: Style.fabClearance
        clip: true
        visible: !personalList.skeletonShown
        model: personalList.viewModel.privateModel
        reuseItems: true
        ScrollBar.vertical: ScrollBar {}
        Accessible.name: qsTr("Personal contacts")

        delegate: ContactRow {
            id: contactRow

            required property var model
            required property int index

            objectName: "personalRow" + index
            identityText: String(model.contact_identity)
            name: model.contact_name
            detail: typeof context !== "undefined" ? context.formatter.number.format(model.contact_number)
                                                   : model.contact_number
            numbers: model.contact_number.length > 0 ? [model.contact_number] : []
            callsEnabled: personalList.callsEnabled
            caller: personalList.viewModel
            onAlertRequested: (title, text) => personalList.alertRequested(title, text)
            listName: "contacts_list"
            onOpenCard: {
                personalList.openPage("qrc:/qml/views/ContactProfileView.qml",
                                      { contactIdent: contactRow.model.contact_identity, fromScreen: "contacts_view" })
                personalList.viewModel.sendSimpleEvent(SimpleEventData.PersonalContactClicked)
            }
            onPressAndHold: personalList.viewModel.sendSimpleEvent(SimpleEventData.PersonalContactPressAndHold)

            IconButton {
                objectName: "editPersonalButton"
                iconName: "edit"
                toolTipText: qsTr("Edit")
                onClicked: personalList.viewModel.editPersonalContact(contactRow.identityText)
            }
        }
    }

    ContactSkeletonRows {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        visible: personalList.skeletonShown
    }

    Spinner {
        anchors.centerIn: parent
        running: visible
        visible: personalList.viewModel.privateBusy && listView.count === 0 && !personalList.skeletonShown
    }

    EmptyState {
        objectName: "personalEmptyState"
        anchors.centerIn: parent
        width: Math.min(parent.width - 2 * Style.spacingHuge, Style.contentMaxWidth)
        visible: listView.count === 0 && !personalList.skeletonShown && !personalList.viewModel.privateBusy
        iconName: personalList.viewModel.privateSearchText.length > 0 ? "search_off" : "contact_phone"
        title: personalList.viewModel.privateSearchText.length > 0 ? qsTr("No contacts found")
                                                                   : qsTr("Create a contact list in your phone.")
    }
}
