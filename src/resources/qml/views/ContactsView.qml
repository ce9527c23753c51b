import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zel.ViewModel 3.0
import Zel.ViewModel.Utility 3.0
import "../components"
import "../styles"
import "../utils.js" as Utils

// The contacts tab: one search field over the work list (colleagues and
// service contacts) and, where an address book is offered, the personal
// list. A click opens a contact's card, the call button calls it.
Page {
    id: contactsView

    readonly property alias viewModel: contactsViewModel
    readonly property alias searchField: search
    // The desktop's address book is empty: the personal tab is for platforms
    // that have one.
    property bool showPersonalTab: false
    readonly property bool personalShown: showPersonalTab && tabs.currentIndex === 1
    readonly property bool callsEnabled: PhoneStateObserver.callsEnabled

    objectName: "contactsView"
    title: qsTr("Contacts")

    background: Rectangle { color: Style.windowBackground }

    function action(text, fn) {
        return Utils.alertAction(contactsView, text, fn)
    }

    function alert(title, text) {
        contactsViewModel.attention(title, text, "", [action(qsTr("OK"))])
    }

    function confirmDeletion(identity, name) {
        contactsViewModel.attention(qsTr("Attention"), qsTr("Are you sure you want to delete the contact?"), "",
                                    [action(qsTr("Delete"), () => contactsViewModel.removeContact(identity)),
                                     action(qsTr("Cancel"))])
    }

    function openPage(url, properties) {
        contactsViewModel.pushPageToStack(url, properties)
    }

    ContactsViewModel {
        id: contactsViewModel

        onConnectionError: contactsView.alert(qsTr("Error"), qsTr("Connection error. Try again later"))
        onInvalidOperation: message => contactsView.alert(qsTr("Error"), message)
        onError: message => contactsView.alert(qsTr("Error"), message)
    }

    header: ToolBar {
        background: Rectangle { color: Style.surface }
        implicitHeight: headerColumn.implicitHeight

        ColumnLayout {
            id: headerColumn
            anchors.left: parent.left
            anchors.right: parent.right
            spacing: 0

            // The title row is a layout of its own, not one nested in the
            // column: a nested layout whose size stays the same is not laid
            // out again when the administrator's buttons appear, and they
            // would stay drawn over the title.
            Item {
                Layout.fillWidth: true
                Layout.preferredHeight: Style.buttonHeight + Style.spacingSmall

                RowLayout {
                    objectName: "contactsTitleRow"
                    anchors.fill: parent
                    anchors.leftMargin: Style.spacingLarge
                    anchors.rightMargin: Style.spacingTiny
                    spacing: Style.spacingTiny

                    Label {
                        Layout.fillWidth: true
                        textFormat: Text.PlainText
                        text: contactsView.title
                        font.pixelSize: Style.fontSizeLarge
                        font.weight: Font.DemiBold
                        color: Style.textPrimary
                        Accessible.role: Accessible.Heading
                    }
                    IconButton {
                        id: reloadWorkplacesButton
                        objectName: "reloadWorkplacesButton"
                        visible: officeList.isAdmin && !contactsView.personalShown && !accountStub.eligible
                        enabled: !contactsViewModel.workplacesUpdating
                        iconName: "refresh"
                        toolTipText: qsTr("Reload workplaces")
                        onClicked: contactsViewModel.updateWorkplaces()

                        // The desktop's pull to refresh.
                        TutorialHintBubble {
                            hintName: "pullToRefresh"
                            target: reloadWorkplacesButton
                            x: reloadWorkplacesButton.width - width
                            y: reloadWorkplacesButton.height + Style.spacingTiny
                            text: qsTr("The list of colleagues is refreshed with this button")
                        }
                    }
                    IconButton {
                        id: addWorkplaceButton
                        objectName: "addWorkplaceButton"
                        visible: officeList.isAdmin && !contactsView.personalShown && !accountStub.eligible
                        enabled: contactsViewModel.addWpEnabled
                        iconName: "person_add"
                        iconColor: Style.brand
                        toolTipText: qsTr("Create new workplace")
                        onClicked: contactsViewModel.createNewWorkplace()

                        TutorialHintBubble {
                            objectName: "addContactHint"
                            hintName: "addContactHint"
                            target: addWorkplaceButton
                            x: addWorkplaceButton.width - width
                            text: qsTr("Add a workplace for a new colleague here")
                        }
                    }
                }
            }

            ContactSearchField {
                id: search
                visible: !accountStub.eligible
                Layout.fillWidth: true
                Layout.leftMargin: Style.spacingLarge
                Layout.rightMargin: Style.spacingLarge
                Layout.bottomMargin: Style.spacingSmall
                onTextChanged: {
                    if (contactsView.personalShown)
                        contactsViewModel.setSearchTextInPrivate(text)
                    else
                        contactsViewModel.setSearchTextInKov(text)
                }
            }

            TabBar {
                id: tabs
                objectName: "contactsTabs"
                Layout.fillWidth: true
                visible: contactsView.showPersonalTab
                Material.background: Style.surface
                Material.accent: Style.brand
                // Each list keeps its own search: the field shows the one of the list on view.
                onCurrentIndexChanged: search.text = currentIndex === 1 ? contactsViewModel.privateSearchText
                                                                        : contactsViewModel.kovSearchText

                TabButton {
                    objectName: "workTab"
                    text: qsTr("Work")
                    Accessible.name: text
                }
                TabButton {
                    objectName: "personalTab"
                    text: qsTr("Personal")
                    Accessible.name: text
                }
            }
        }
    }

    StackLayout {
        anchors.fill: parent
        visible: !accountStub.eligible
        currentIndex: contactsView.personalShown ? 1 : 0

        ContactsOfficeList {
            id: officeList
            objectName: "officeList"
            viewModel: contactsViewModel
            callsEnabled: contactsView.callsEnabled
            onOpenPage: (url, properties) => contactsView.openPage(url, properties)
            onDeleteRequested: (identity, name) => contactsView.confirmDeletion(identity, name)
            onAlertRequested: (title, text) => contactsViewModel.attention(
                                  title, text, "", [contactsView.action(qsTr("Back to contact"))])
        }
        Loader {
            objectName: "personalListSlot"
            active: contactsView.showPersonalTab
            sourceComponent: ContactsPersonalList {
                objectName: "personalList"
                viewModel: contactsViewModel
                callsEnabled: contactsView.callsEnabled
                onOpenPage: (url, properties) => contactsView.openPage(url, properties)
                onAlertRequested: (title, text) => contactsViewModel.attention(
                                      title, text, "", [contactsView.action(qsTr("Back to contact"))])
            }
        }
    }

    // A demo account has no company to list: the offer to create one.
    AccountCreationStub {
        id: accountStub
        objectName: "contactsStub"
        anchors.fill: parent
        title: qsTr("Your team will be here")
        text: qsTr("Create a business account to give your colleagues workplaces and call them free of charge.")
        onRequested: contactsViewModel.startRegistration()
    }
}
