import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import "../components"
import "../styles"

// The keypad of a running call: each key pressed (or typed on the keyboard)
// goes to the other party as a DTMF tone at once; the digits sent so far
// stand above the keys.
FocusScope {
    id: pad

    property string text

    signal send(string key)
    signal close()

    objectName: "dtmfNumberPadView"
    implicitWidth: keys.implicitWidth
    implicitHeight: column.implicitHeight

    readonly property var keyRows: [
        [{ key: "1", letters: " " }, { key: "2", letters: "ABC" }, { key: "3", letters: "DEF" }],
        [{ key: "4", letters: "GHI" }, { key: "5", letters: "JKL" }, { key: "6", letters: "MNO" }],
        [{ key: "7", letters: "PQRS" }, { key: "8", letters: "TUV" }, { key: "9", letters: "WXYZ" }],
        [{ key: "*", letters: " " }, { key: "0", letters: "+" }, { key: "#", letters: " " }]
    ]

    // A key of the keyboard that is a DTMF key, or an empty text.
    function dtmfKeyOf(event) {
        const text = event.text
        return text.length === 1 && "0123456789*#".indexOf(text) >= 0 ? text : ""
    }

    Keys.onPressed: event => {
        const key = dtmfKeyOf(event)
        if (key.length > 0) {
            pad.send(key)
            event.accepted = true
        }
    }

    ColumnLayout {
        id: column
        anchors.fill: parent
        spacing: Style.spacingMedium

        Label {
            objectName: "dtmfText"
            Layout.fillWidth: true
            Layout.preferredHeight: Style.buttonHeight
            textFormat: Text.PlainText
            text: pad.text
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideLeft
            color: Style.textOnBrand
            font.pixelSize: Style.fontSizeTitle
            font.letterSpacing: 2
        }

        GridLayout {
            id: keys
            Layout.alignment: Qt.AlignHCenter
            columns: 3
            rowSpacing: Style.spacingMedium
            columnSpacing: Style.spacingHuge

            Repeater {
                model: [].concat(...pad.keyRows)

                delegate: AbstractButton {
                    id: keyButton
                    required property var modelData
                    objectName: "dtmfKey" + modelData.key
                    text: modelData.key
                    focusPolicy: Qt.StrongFocus
                    Accessible.name: modelData.key
                    implicitWidth: Style.buttonHeight + Style.spacingHuge
                    implicitHeight: implicitWidth
                    onClicked: pad.send(modelData.key)

                    background: Rectangle {
                        radius: width / 2
                        color: Qt.rgba(1, 1, 1, keyButton.down ? 0.3 : (keyButton.hovered ? 0.2 : 0.12))
                        border.width: keyButton.visualFocus ? 2 : 0
                        border.color: Style.textOnBrand
                    }
                    contentItem: Column {
                        topPadding: Style.spacingSmall
                        Label {
                            width: parent.width
                            textFormat: Text.PlainText
                            text: keyButton.modelData.key
                            horizontalAlignment: Text.AlignHCenter
                            color: Style.textOnBrand
                            font.pixelSize: Style.fontSizeTitle
                        }
                        Label {
                            width: parent.width
                            textFormat: Text.PlainText
                            text: keyButton.modelData.letters
                            horizontalAlignment: Text.AlignHCenter
                            color: Style.textOnBrand
                            opacity: 0.6
                            font.pixelSize: Style.fontSizeSmall
                            font.letterSpacing: 1
                        }
                    }
                }
            }
        }

        Button {
            objectName: "hideKeypadButton"
            Layout.alignment: Qt.AlignHCenter
            flat: true
            text: qsTr("Hide keypad")
            Accessible.name: text
            Material.foreground: Style.textOnBrand
            onClicked: pad.close()
        }
    }
}
