import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import "../styles"

// One kind of the company's numbers on the blacklist page: in the add mode
// each row is a choice for the new mask, otherwise it opens the number's
// blacklist.
Item {
    id: list

    property var model
    property bool addMode: false
    property bool loading: false
    property string emptyText
    readonly property alias count: view.count
    readonly property alias view: view

    signal numberClicked(string number)

    ListView {
        id: view
        objectName: "numberList"
        anchors.fill: parent
        clip: true
        reuseItems: true
        model: list.model
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        delegate: ItemDelegate {
            id: row

            required property string defined_number_name
            required property string defined_number_value
            required property bool defined_number_selected

            width: ListView.view.width
            height: Style.buttonHeight + Style.spacingMedium
            leftPadding: Style.spacingLarge
            rightPadding: Style.spacingLarge
            focusPolicy: Qt.StrongFocus
            Accessible.name: defined_number_value
            onClicked: list.numberClicked(defined_number_value)

            contentItem: RowLayout {
                spacing: Style.spacingMedium

                Icon {
                    name: "call"
                    color: Style.brand
                }
                Label {
                    objectName: "numberLabel"
                    Layout.fillWidth: true
                    textFormat: Text.PlainText
                    text: row.defined_number_name
                    elide: Text.ElideRight
                    font.pixelSize: Style.fontSizeNormal
                    color: Style.textPrimary
                }
                CheckBox {
                    objectName: "selectedBox"
                    visible: list.addMode
                    checked: row.defined_number_selected
                    focusPolicy: Qt.NoFocus
                    Accessible.name: qsTr("Selected")
                    // The row's click toggles it, so the model stays the one truth.
                    onClicked: {
                        checked = Qt.binding(() => row.defined_number_selected)
                        list.numberClicked(row.defined_number_value)
                    }
                }
                Icon {
                    visible: !list.addMode
                    name: "chevron_right"
                    color: Style.textDisabled
                }
            }
        }
    }

    ColumnLayout {
        objectName: "emptyState"
        anchors.centerIn: parent
        width: Math.min(parent.width - 2 * Style.spacingHuge, Style.contentMaxWidth)
        visible: view.count === 0
        spacing: Style.spacingMedium

        Spinner {
            Layout.alignment: Qt.AlignHCenter
            visible: list.loading
            running: visible
        }
        EmptyState {
            Layout.fillWidth: true
            iconName: list.loading ? "" : "phone_disabled"
            title: list.loading ? qsTr("Updating numbers list...") : list.emptyText
        }
    }
}
