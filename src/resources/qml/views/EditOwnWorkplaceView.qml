import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zel.ViewModel 3.0
import Zel.ViewModel.Utility 3.0
import "../components"
import "../styles"
import "../utils.js" as Utils

// The signed-in user changes the own workplace: the name, position,
// extension, caller number and picture. The form starts from the account's
// values once the caller numbers are in; Save sends it (the sign-in e-mail
// as the account has it; the action adds the account's password, which the
// page never holds) and returns to the tabs. A request that fails stops at
// a dialog whose Retry repeats it and whose Cancel leaves the form as it
// was. An account without a workplace (a demo account) is told so instead
// of waiting for one. A changed picture is followed, a little later, by the
// offer to rate the program.
Page {
    id: page

    readonly property alias viewModel: editWorkplace
    readonly property alias account: currentAccount
    // "loadingNumbers", "input", "sending", "done".
    property string step: "loadingNumbers"
    property string failedStep: ""
    // The account's values have been put into the form, once.
    property bool filled: false
    // The account is known and has no workplace: there is nothing to wait for.
    readonly property bool noWorkplace: currentAccount.known && currentAccount.workplaceId.length === 0
    readonly property bool loading: !noWorkplace && (step === "loadingNumbers" || !filled)

    objectName: "editOwnWorkplacePage"
    background: Rectangle { color: Style.windowBackground }

    function loadNumbers() {
        step = "loadingNumbers"
        editWorkplace.requestDefinedNumbers()
    }

    // The form starts from what the account holds, once it is known.
    function fillFromAccount() {
        if (filled || currentAccount.workplaceId.length === 0)
            return
        editWorkplace.name = currentAccount.name
        editWorkplace.position = currentAccount.position
        editWorkplace.setStoredExtension(currentAccount.extension)
        editWorkplace.extension = currentAccount.extension
        filled = true
        chooseAccountNumber()
    }

    function chooseAccountNumber() {
        if (filled && step !== "loadingNumbers")
            editWorkplace.definedNumbersModel.currentNumberValue = currentAccount.currentPhone
    }

    function send() {
        if (step !== "input")
            return
        step = "sending"
        editWorkplace.email = currentAccount.email
        editWorkplace.editWorkplaceById(currentAccount.workplaceId, false)
    }

    function waitsForRequest() {
        return failedStep.length === 0 && (step === "loadingNumbers" || step === "sending")
    }

    function retry() {
        const failed = failedStep
        failedStep = ""
        if (failed === "loadingNumbers") {
            loadNumbers()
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
        editWorkplace.editMode = true
        fillFromAccount()
        loadNumbers()
    }

    CurrentAccount {
        id: currentAccount
        onWorkplaceIdChanged: page.fillFromAccount()
        onAvatarUpdatingCompleted: editWorkplace.showRateAppScreenDelayed()
    }

    EditWorkplaceViewModel {
        id: editWorkplace

        onDefinedNumbersLoaded: {
            if (page.step !== "loadingNumbers")
                return
            page.step = "input"
            page.chooseAccountNumber()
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
            editWorkplace.trackEvent("profile", ["change_data"])
            editWorkplace.popAllFromStack()
        }
    }

    Attention2View {
        id: connectionErrorDialog
        objectName: "workplaceConnectionError"
        title: qsTr("Conection error")
        text: qsTr("Network connection aborted")
        iconName: "cloud_off"
        holdToActMs: 0
    }

    header: PageHeader {
        title: qsTr("My workplace")
        backName: "editOwnWorkplaceBackButton"
        // As the back key: back to the tabs.
        onBack: editWorkplace.popAllFromStack()
    }

    // The form's button stays in sight however long the form.
    footer: Pane {
        visible: !page.loading && !page.noWorkplace
        padding: Style.spacingMedium
        background: Rectangle { color: Style.surface }

        Button {
            objectName: "workplaceNextButton"
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(parent.width, Style.contentMaxWidth)
            highlighted: true
            enabled: page.step === "input"
            text: page.step === "sending" ? "" : qsTr("Save")
            Accessible.name: qsTr("Save")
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
            text: qsTr("Loading...")
            color: Style.textSecondary
        }
    }

    Label {
        objectName: "noWorkplaceNote"
        anchors.centerIn: parent
        width: Math.min(parent.width - 2 * Style.spacingLarge, Style.contentMaxWidth)
        visible: page.noWorkplace
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: qsTr("This account has no workplace to change. A business account has one.")
        color: Style.textSecondary
    }

    ScrollView {
        id: scroller
        anchors.fill: parent
        contentWidth: availableWidth
        visible: !page.loading && !page.noWorkplace

        ColumnLayout {
            width: Math.min(scroller.availableWidth - 2 * Style.spacingLarge, Style.contentMaxWidth)
            x: (scroller.availableWidth - width) / 2
            spacing: Style.spacingLarge

            OwnAvatarEditor {
                Layout.fillWidth: true
                Layout.topMargin: Style.spacingLarge
                account: currentAccount
            }

            WorkplaceForm {
                Layout.fillWidth: true
                enabled: page.step === "input"
                viewModel: editWorkplace
                withCredentials: false
                onSubmitted: page.send()
            }

            ProfileInfoRow {
                objectName: "ownWorkplaceEmail"
                Layout.leftMargin: 0
                Layout.rightMargin: 0
                iconName: "email"
                caption: qsTr("E-mail")
                value: currentAccount.email
            }

            Item { Layout.preferredHeight: Style.spacingLarge }
        }
    }
}
