import QtQuick
import QtQuick.Controls
import QtQuick.Dialogs
import QtQuick.Layouts
import Zel.ViewModel 3.0
import Zel.ViewModel.Utility 3.0
import "../components"
import "../styles"
import "../utils.js" as Utils

// The problem report: an address to answer to, what happened, optional
// screenshots; the program's logs travel with it. It shows its progress, then
// "Sent" (and closes) or why it was not sent.
Popup {
    id: popup

    property string predefinedReportText
    property bool callReport: false
    property bool sendAttachments: true
    // "edit", "sending", "sent" or "failed".
    property string stage: "edit"
    property bool triedToSend: false
    readonly property alias viewModel: report
    readonly property bool emailValid: popup.isEmail(emailField.text.trim())
    readonly property bool messageValid: messageArea.text.trim().length > 0

    // An e-mail address: a local part of letters, digits and "._%+-", "@",
    // a domain of letters, digits, dots and hyphens, and a top-level part of
    // at least two letters.
    function isEmail(text) {
        return /^[A-Za-z0-9._%+-]+@[A-Za-z0-9.-]+\.[A-Za-z]{2,}$/.test(text)
    }

    function send() {
        popup.triedToSend = true
        if (!popup.emailValid || !popup.messageValid)
            return
        popup.stage = "sending"
        report.sendProblemReport(emailField.text.trim(), messageArea.text)
    }

    function attach(urls) {
        if (!report.photosModel.addUrls(urls))
            report.attention(qsTr("File size"), qsTr("The size of one file should not exceed 3 MB"), "",
                             [Utils.alertAction(popup, qsTr("OK"))])
    }

    objectName: "reportProblemPopup"
    parent: Overlay.overlay
    anchors.centerIn: parent
    width: parent ? Math.min(parent.width - 2 * Style.spacingLarge, Style.alertMaxWidth) : implicitWidth
    height: parent ? Math.min(parent.height - 2 * Style.spacingLarge, implicitHeight) : implicitHeight
    modal: true
    dim: true
    padding: Style.spacingLarge
    closePolicy: Popup.CloseOnEscape

    background: Rectangle {
        color: Style.surface
        radius: Style.radiusLarge
    }

    ReportProblemViewModel {
        id: report
        callReport: popup.callReport
        onSendFailed: popup.stage = "failed"
        onBusyChanged: busy => {
            if (!busy && popup.stage === "sending") {
                popup.stage = "sent"
                closeLater.start()
            }
        }
    }

    CurrentAccount { id: account }

    Timer {
        id: closeLater
        interval: 1500
        onTriggered: popup.close()
    }

    // Sent while it stood aside for a call: "Sent" shows once more, then it goes.
    onOpened: {
        if (stage === "sent")
            closeLater.restart()
    }

    FileDialog {
        id: pictures
        title: qsTr("Attach screenshots")
        fileMode: FileDialog.OpenFiles
        nameFilters: [qsTr("Images (*.png *.jpg *.jpeg *.bmp *.gif *.webp)")]
        onAccepted: popup.attach(selectedFiles)
    }

    contentItem: ColumnLayout {
        spacing: Style.spacingMedium

        RowLayout {
            Layout.fillWidth: true
            spacing: Style.spacingSmall

            IconButton {
                objectName: "reportBackButton"
                iconName: "arrow_back"
                toolTipText: qsTr("Back")
                enabled: popup.stage !== "sending"
                onClicked: popup.close()
            }
            Label {
                Layout.fillWidth: true
                text: qsTr("Report a problem")
                font.pixelSize: Style.fontSizeLarge
                font.weight: Font.DemiBold
                color: Style.textPrimary
                Accessible.role: Accessible.Heading
            }
        }

        // The outcome, in place of the form.
        EmptyState {
            objectName: "reportOutcome"
            Layout.fillWidth: true
            Layout.topMargin: Style.spacingLarge
            Layout.bottomMargin: Style.spacingLarge
            visible: popup.stage === "sent" || popup.stage === "failed"
            iconName: popup.stage === "sent" ? "check_circle" : "error_outline"
            title: popup.stage === "sent" ? qsTr("Sent") : qsTr("Not sent")
            hint: popup.stage === "sent" ? qsTr("Thank you! We will answer by e-mail.")
                                         : qsTr("The report could not be sent. Check the connection and try again.")
        }

        ScrollView {
            id: form
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: popup.stage === "edit" || popup.stage === "sending"
            enabled: popup.stage === "edit"
            contentWidth: availableWidth
            implicitHeight: fields.implicitHeight

            ColumnLayout {
                id: fields
                width: form.availableWidth
                spacing: Style.spacingMedium

                FormField {
                    id: emailField
                    objectName: "reportEmailField"
                    Layout.fillWidth: true
                    label: qsTr("Email to which we will answer you")
                    text: account.email
                    field.inputMethodHints: Qt.ImhEmailCharactersOnly
                }
                Label {
                    objectName: "reportEmailError"
                    visible: popup.triedToSend && !popup.emailValid
                    textFormat: Text.PlainText
                    text: emailField.text.trim().length > 0 ? qsTr("Invalid e-mail") : qsTr("Enter a valid e-mail address")
                    font.pixelSize: Style.fontSizeSmall
                    color: Style.danger
                }
                Label {
                    text: qsTr("Your message")
                    font.pixelSize: Style.fontSizeSmall
                    color: Style.textSecondary
                }
                TextArea {
                    id: messageArea
                    objectName: "reportMessageArea"
                    Layout.fillWidth: true
                    Layout.minimumHeight: Style.buttonHeight * 3
                    text: popup.predefinedReportText
                    placeholderText: qsTr("Describe your problem")
                    wrapMode: TextEdit.Wrap
                    selectByMouse: true
                    Accessible.name: qsTr("Your message")
                }
                Label {
                    objectName: "reportMessageError"
                    visible: popup.triedToSend && !popup.messageValid
                    text: qsTr("Please fill in the field")
                    font.pixelSize: Style.fontSizeSmall
                    color: Style.danger
                }

                Repeater {
                    model: report.photosModel

                    ReportPhotoRow {
                        Layout.fillWidth: true
                        onRemoveClicked: path => report.photosModel.remove(path)
                    }
                }
                Button {
                    objectName: "attachButton"
                    visible: popup.sendAttachments
                    enabled: report.photosModel.count < 5
                    flat: true
                    text: report.photosModel.count > 0 ? qsTr("Attach screenshots (%1 of 5)").arg(report.photosModel.count)
                                                       : qsTr("Attach screenshots")
                    Accessible.name: qsTr("Attach screenshots")
                    onClicked: pictures.open()
                }
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: Style.spacingSmall

            Spinner {
                objectName: "reportProgress"
                visible: popup.stage === "sending"
                running: visible
                implicitWidth: Style.buttonHeight
                implicitHeight: Style.buttonHeight
            }
            Item { Layout.fillWidth: true }
            Button {
                objectName: "reportCloseButton"
                visible: popup.stage === "failed"
                text: qsTr("Close")
                flat: true
                Accessible.name: text
                onClicked: popup.close()
            }
            Button {
                objectName: "reportSendButton"
                visible: popup.stage === "edit" || popup.stage === "failed"
                text: popup.stage === "failed" ? qsTr("Try again") : qsTr("Send")
                highlighted: true
                Accessible.name: text
                onClicked: {
                    if (popup.stage === "failed")
                        popup.stage = "edit"
                    popup.send()
                }
            }
        }
    }
}
