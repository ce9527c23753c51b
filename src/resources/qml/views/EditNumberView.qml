import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zel.ViewModel 3.0
import "../components"
import "../styles"
import "../utils.js" as Utils

// The description of one of the company's numbers. Once saved, the number
// goes back to the page that opened the form through callBack.
Page {
    id: page

    // The number's entry as the numbers list holds it.
    property var numberInfo: ({})
    property var callBack: null

    readonly property alias viewModel: editNumber
    readonly property string number: numberInfo && numberInfo.number ? numberInfo.number : ""

    objectName: "editNumberPage"
    background: Rectangle { color: Style.windowBackground }
    enabled: !editNumber.saving

    function save() {
        editNumber.save(page.number, editNumber.description)
    }

    Component.onCompleted: editNumber.description = numberInfo && numberInfo.description ? numberInfo.description : ""

    EditNumberViewModel {
        id: editNumber

        onBackKey: editNumber.hideMe()
        onSaved: {
            const info = Object.assign({}, page.numberInfo)
            info.description = editNumber.description
            if (typeof page.callBack === "function")
                page.callBack(info)
            editNumber.hideMe()
        }
        onSaveError: editNumber.attention2(qsTr("Edit Number"), qsTr("Error occured while updating number description"), "",
            [Utils.alertAction(page, qsTr("Try again"), () => page.save()), Utils.alertAction(page, qsTr("Close"))])
    }

    header: PageHeader {
        title: qsTr("Edit number")
        backName: "editNumberBackButton"
        onBack: editNumber.hideMe()
    }

    ColumnLayout {
        width: Math.min(parent.width - 2 * Style.spacingLarge, Style.contentMaxWidth)
        x: (parent.width - width) / 2
        y: Style.spacingLarge
        spacing: Style.spacingLarge

        TextEdit {
            objectName: "editedNumber"
            Layout.fillWidth: true
            text: context.formatter.number.format(page.number)
            readOnly: true
            selectByMouse: true
            font.pixelSize: Style.fontSizeTitle
            font.weight: Font.DemiBold
            color: Style.textPrimary
        }
        FormField {
            id: descriptionField
            objectName: "descriptionField"
            Layout.fillWidth: true
            label: qsTr("Description")
            placeholderText: qsTr("Reception, sales, support...")
            text: editNumber.description
            onAccepted: page.save()
        }
        Connections {
            target: descriptionField.field
            function onTextEdited() { editNumber.description = descriptionField.text }
        }
        Button {
            objectName: "saveDescription"
            Layout.fillWidth: true
            highlighted: true
            text: qsTr("Save")
            Accessible.name: text
            enabled: !editNumber.saving
            onClicked: page.save()
        }
        Spinner {
            Layout.alignment: Qt.AlignHCenter
            visible: editNumber.saving
            running: visible
        }
    }
}
