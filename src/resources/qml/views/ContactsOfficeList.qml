import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zel.Model.Contacts 3.0
import Zel.ViewModel 3.0
import "../components"
import "../styles"

// The work list: the company's colleagues and service contacts, searched by
// the contacts page. An administrator adds, edits and removes workplaces here;
// anyone pulls the list down to fetch it again, or, when it could not be
// fetched, presses the empty list's button.
Item {
    id: officeList

    required property var viewModel
    // An administrator whose grants include the workplaces administers them.
    property bool isAdmin: viewModel.isAdmin && RoleSeparation.workplacesGranted
    property bool callsEnabled: true
    property bool skeletonShown: false
    readonly property alias list: listView
    readonly property int count: listView.count

    // A page to open: the card, the workplace editor.
    signal openPage(string url, var properties)
    // A row's call was refused: the page shows it.
    signal alertRequested(string title, string text)
    // The administrator asked to delete a workplace; the page confirms.
    signal deleteRequested(string identity, string name)

    Connections {
        target: officeList.viewModel
        function onShowKovSkeletonView() { officeList.skeletonShown = true }
        function onHideKovSkeletonView() { officeList.skeletonShown = false }
        function onWorkplacesUpdatingChanged(updating) {
            if (!updating)
                listView.positionViewAtBeginning()
        }
    }

    LoadingStrip {
        objectName: "workplacesUpdatingBar"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        z: 2
        visible: officeList.viewModel.workplacesUpdating
    }

    ListView {
        id: listView
        objectName: "officeListView"
        anchors.fill: parent
        bottomMargin: Style.fabClearance
        clip: true
        visible: !officeList.skeletonShown
        model: officeList.viewModel.kovModel
        boundsBehavior: Flickable.DragOverBounds
        ScrollBar.vertical: ScrollBar {}
        Accessible.name: qsTr("Work contacts")

        // The first rows of a list start at its top, with the add row above them.
        property int shownCount: 0
        onCountChanged: {
            if (shownCount === 0 && count > 0)
                Qt.callLater(positionViewAtBeginning)
            shownCount = count
        }

        // Pulled down past the top and let go: the workplaces are fetched again.
        onDragEnded: {
            if (contentY < -Style.buttonHeight * 1.5)
                officeList.viewModel.updateWorkplaces()
        }

        header: ItemDelegate {
            objectName: "addWorkplaceRow"
            width: ListView.view.width
            visible: officeList.isAdmin && listView.count > 0 && officeList.viewModel.kovSearchText.length === 0
            height: visible ? implicitHeight : 0
            enabled: officeList.viewModel.addWpEnabled
            text: qsTr("Create new workplace")
            icon.name: ""
            Accessible.name: text
            onClicked: officeList.viewModel.createNewWorkplace()

            contentItem: RowLayout {
                spacing: Style.spacingMedium
                Rectangle {
                    Layout.leftMargin: Style.spacingSmall
                    implicitWidth: Style.iconSizeLarge
                    implicitHeight: Style.iconSizeLarge
                    radius: width / 2
                    color: Style.brandBackground
                    Icon {
                        anchors.centerIn: parent
                        name: "person_add"
                        color: Style.brand
                    }
                }
                Label {
                    Layout.fillWidth: true
                    text: qsTr("Create new workplace")
                    color: parent.enabled ? Style.brand : Style.textDisabled
                    font.pixelSize: Style.fontSizeMedium
                }
            }
        }

        delegate: ContactRow {
            id: contactRow

            required property var model
            required property int index

            objectName: "officeRow" + index
            identityText: String(model.contact_identity)
            name: model.contact_name
            detail: model.contact_position.length > 0 ? model.contact_position
                                                       : (typeof context !== "undefined"
                                                          ? context.formatter.number.format(model.contact_number)
                                                          : model.contact_number)
            numbers: model.contact_list_numbers
            showPresence: model.online_state.length > 0
            online: model.online_state === "online"
            statusText: model.percent_of_creation > 0 && model.percent_of_creation < 100
                        ? qsTr("Being set up: %1%").arg(model.percent_of_creation) : ""
            callsEnabled: officeList.callsEnabled
            caller: officeList.viewModel
            onAlertRequested: (title, text) => officeList.alertRequested(title, text)
            listName: "workplaces_list"
            onOpenCard: {
                officeList.openPage("qrc:/qml/views/ContactProfileView.qml",
                                    { contactIdent: contactRow.model.contact_identity, fromScreen: "contacts_view" })
                officeList.viewModel.sendSimpleEvent(SimpleEventData.WorkContactClicked)
            }
            onPressAndHold: officeList.viewModel.sendSimpleEvent(SimpleEventData.WorkContactPressAndHold)

            IconButton {
                objectName: "rowMenuButton"
                visible: officeList.isAdmin && model.kind === ContactKind.Workplace
                iconName: "more_vert"
                toolTipText: qsTr("More")
                onClicked: rowMenu.popup()

                Menu {
                    id: rowMenu
                    MenuItem {
                        objectName: "editWorkplaceItem"
                        text: qsTr("Edit")
                        // The own workplace has a page of its own.
                        onTriggered: contactRow.model.is_mine
                                     ? officeList.openPage("qrc:/qml/views/EditOwnWorkplaceView.qml", {})
                                     : officeList.openPage("qrc:/qml/views/EditWorkplaceView.qml",
                                                           { contactId: contactRow.identityText,
                                                             nextButtonText: qsTr("Save"),
                                                             headerCaption: qsTr("Editing") })
                    }
                    MenuItem {
                        objectName: "deleteWorkplaceItem"
                        text: qsTr("Delete")
                        enabled: !contactRow.model.is_mine
                        onTriggered: officeList.deleteRequested(contactRow.identityText, contactRow.name)
                    }
                }
            }
        }
    }

    ContactSkeletonRows {
        objectName: "officeSkeleton"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        visible: officeList.skeletonShown
    }

    Spinner {
        anchors.centerIn: parent
        running: visible
        visible: officeList.viewModel.busy && listView.count === 0 && !officeList.skeletonShown
    }

    ColumnLayout {
        objectName: "officeEmptyState"
        anchors.centerIn: parent
        width: Math.min(parent.width - 2 * Style.spacingHuge, Style.contentMaxWidth)
        visible: listView.count === 0 && !officeList.skeletonShown && !officeList.viewModel.busy
                 && officeList.viewModel.kovModel !== null
        spacing: Style.spacingLarge

        EmptyState {
            readonly property bool searching: officeList.viewModel.kovSearchText.length > 0
            readonly property bool failed: !searching && officeList.viewModel.workplacesLoadFailed === true
            objectName: "officeEmptyStateText"
            Layout.fillWidth: true
            iconName: searching ? "search_off" : failed ? "cloud_off" : "group"
            title: searching ? qsTr("No contacts found")
                             : failed ? qsTr("The company’s contacts could not be loaded.")
                                      : qsTr("There’s no contacts here yet.")
            hint: searching ? qsTr("Try another name or part of a number.")
                            : failed ? qsTr("Check the connection and try again.")
                                     : (officeList.isAdmin ? qsTr("Create new workplaces to make free calls between your group.") : "")
        }
        // Everyone may ask again: the header's reload is the administrators'.
        Button {
            objectName: "retryWorkplacesButton"
            Layout.alignment: Qt.AlignHCenter
            visible: officeList.viewModel.kovSearchText.length === 0
                     && officeList.viewModel.workplacesLoadFailed === true
            enabled: !officeList.viewModel.workplacesUpdating
            highlighted: true
            text: qsTr("Try again")
            Accessible.name: text
            onClicked: officeList.viewModel.updateWorkplaces()
        }
        Button {
            objectName: "createWorkplaceButton"
            Layout.alignment: Qt.AlignHCenter
            visible: officeList.isAdmin && officeList.viewModel.kovSearchText.length === 0
                     && officeList.viewModel.workplacesLoadFailed !== true
            enabled: officeList.viewModel.addWpEnabled
            highlighted: true
            text: qsTr("Create new workplace")
            Accessible.name: text
            onClicked: officeList.viewModel.createNewWorkplace()
        }
    }
}
