import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zel.ViewModel 3.0
import "../components"
import "../styles"
import "../utils.js" as Utils

// An administrator adds a workplace, or changes a colleague's (given
// contactId, the colleague's identity). The page steps through loading the
// caller numbers, loading a colleague's stored sign-in data, the form,
// sending it and done (back to the list); a request that fails stops at a
// dialog whose Retry repeats that step and whose Cancel leaves the form as
// it was.
Page {
    id: page

    // The colleague's identity (or its "<kind>;<id>" text); none for a new workplace.
    property var contactId
    property string headerCaption: qsTr("New workplace")
    property string nextButtonText: qsTr("Next")

    readonly property alias viewModel: editWorkplace
    // "loadingNumbers", "loadingAdminData", "input", "sending", "done".
    property string step: "loadingNumbers"
    // The step a failed request belongs to, while the dialog asks.
    property string failedStep: ""
    readonly property bool editing: contactId !== undefined && contactId !== null && String(contactId).length > 0
    readonly property bool loading: step === "loadingNumbers" || step === "loadingAdminData"

    objectName: "editWorkplacePage"
    background: Rectangle { color: Style.windowBackground }

    function loadNumbers() {
        step = "loadingNumbers"
        editWorkplace.requestDefinedNumbers()
    }

    function loadAdminData() {
        step = "loadingAdminData"
        editWorkplace.requestAdminData(contactId)
    }

    function send() {
        if (step !== "input")
            return
        step = "sending"
        if (editing)
            editWorkplace.editWorkplace(contactId)
        else
            editWorkplace.addWorkplace()
    }

    function waitsForRequest() {
        return failedStep.length === 0 && (loading || step === "sending")
    }

    function retry() {
        const failed = failedStep
        failedStep = ""
        if (failed === "loadingNumbers") {
            loadNumbers()
        } else if (failed === "loadingAdminData") {
            loadAdminData()
        } else if (failed === "sending") {
            step = "input"
            send()
        }
    }

    function cancelFailedStep() {
        failedStep = ""
        step = "input"
    }

    Component.onCompleted: {
        connectionErrorDialog.actions = [Utils.alertAction(page, qsTr("Retry"), () => page.retry()),
                                         Utils.alertAction(page, qsTr("Cancel"), () => page.cancelFailedStep())]
        editWorkplace.editMode = editing
        if (editing)
            editWorkplace.worplaceId = contactId
        loadNumbers()
    }

    EditWorkplaceViewModel {
        id: editWorkplace

        onDefinedNumbersLoaded: {
            if (page.step !== "loadingNumbers")
                return
            if (page.editing)
                page.loadAdminData()
            else
                page.step = "input"
        }
        onAdminDataLoaded: (login, password, definedNumber) => {
            if (page.step !== "loadingAdminData")
                return
            editWorkplace.email = login
            editWorkplace.password = password
            editWorkplace.definedNumbersModel.currentNumberValue = definedNumber
            page.step = "input"
        }
        onValidationError: {
            if (page.step === "sending")
                page.step = "input"
        }
        onConnectionError: {
            // An answer to a request the page no longer waits for has no
            // step to repeat: Retry must not send the form unasked.
            if (!page.waitsForRequest())
                return
            page.failedStep = page.step
            connectionErrorDialog.open()
        }
        onEnd: {
            page.step = "done"
            editWorkplace.popAllFromStack()
        }
    }

    // One dialog for every failed request: the network, the server or a refusal.
    Attention2View {
        id: connectionErrorDialog
        objectName: "workplaceConnectionError"
        title: qsTr("Conection error")
        text: qsTr("Network connection aborted")
        iconName: "cloud_off"
        holdToActMs: 0
    }

    header: PageHeader {
        title: page.headerCaption
        backName: "editWorkplaceBackButton"
        // As the back key: back to the tabs.
        onBack: editWorkplace.popAllFromStack()
    }

    // The form's button stays in sight however long the form.
    footer: Pane {
        visible: !page.loading
        padding: Style.spacingMedium
        background: Rectangle { color: Style.surface }

        Button {
            objectName: "workplaceNextButton"
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(parent.width, Style.contentMaxWidth)
            highlighted: true
            enabled: page.step === "input"
            text: page.step === "sending" ? "" : page.nextButtonText
            Accessible.name: page.nextButtonText
            onClicked: page.send()

            Spinner {
                objectName: "workplaceSending"
                anchors.centerIn: parent
                height: parent.height * 0.7
                width: height
                visible: page.step === "sending"
                running: visible
            }
        }
    }

    ColumnLayout {
        objectName: "workplaceLoading"
        anchors.centerIn: parent
        visible: page.loading && !connectionErrorDialog.opened
        spacing: Style.spacingMedium

        Spinner {
            Layout.alignment: Qt.AlignHCenter
            running: parent.visible
        }
        Label {
            Layout.alignment: Qt.AlignHCenter
            text: page.step === "loadingAdminData" ? qsTr("Loading the workplace...") : qsTr("Loading...")
            color: Style.textSecondary
        }
    }

    ScrollView {
        id: scroller
        anchors.fill: parent
        contentWidth: availableWidth
        visible: !page.loading

        ColumnLayout {
            width: Math.min(scroller.availableWidth - 2 * Style.spacingLarge, Style.contentMaxWidth)
            x: (scroller.availableWidth - width) / 2
            spacing: Style.spacingLarge

            Item { Layout.preferredHeight: Style.spacingTiny }

            WorkplacePlacesNote {
                objectName: "workplacePlacesNote"
                Layout.fillWidth: true
                freePlaces: page.editing ? -1 : editWorkplace.freeWorkplaces
                feeText: typeof context !== "undefined"
                         ? context.formatter.money.format("%1", editWorkplace.workplacesFee) : ""
            }

            WorkplaceForm {
                id: form
                Layout.fillWidth: true
                enabled: page.step === "input"
                viewModel: editWorkplace
                onSubmitted: page.send()
            }

            Item { Layout.preferredHeight: Style.spacingLarge }
        }
    }
}
