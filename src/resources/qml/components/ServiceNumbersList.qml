import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import "../styles"

// The customer's service numbers of one kind, as its view model sorts them:
// the number, its fee and status; deleting a number, keeping one whose
// deletion is due, and buying another of the kind.
ColumnLayout {
    id: list

    // A ServiceNumbers view model of one kind.
    required property var screen
    property string emptyTitle
    property string buyText
    property bool failed: false

    spacing: 0

    Connections {
        target: list.screen
        function onError() { list.failed = true }
        function onLoadingChanged(loading) { if (loading) list.failed = false }
    }

    BusyStrip {
        objectName: "serviceNumbersLoading"
        Layout.fillWidth: true
        Layout.margins: Style.spacingSmall
        visible: list.screen.loading
        text: qsTr("Updating numbers list...")
    }
    ErrorBanner {
        objectName: "serviceNumbersFailed"
        Layout.fillWidth: true
        Layout.margins: Style.spacingMedium
        visible: list.failed && !list.screen.loading
        text: qsTr("The list of numbers could not be updated.")
        retryName: "retryServiceNumbers"
        onRetry: list.screen.requestNumbers()
    }

    ListView {
        id: rows
        objectName: "serviceNumbers"
        Layout.fillWidth: true
        Layout.fillHeight: true
        clip: true
        reuseItems: true
        model: list.screen.numbersModel
        ScrollBar.vertical: ScrollBar {}

        delegate: ItemDelegate {
            id: row

            required property string roleNumber
            required property string roleCost
            required property string roleDescription
            required property int roleStatus
            required property bool roleDeleating
            required property string roleStatusText

            // Status 4 is a number whose deletion is due.
            readonly property bool deletionDue: roleStatus === 4

            objectName: "serviceNumber_" + roleNumber
            width: ListView.view.width
            enabled: !roleDeleating
            Accessible.name: context.formatter.number.format(roleNumber)

            contentItem: RowLayout {
                spacing: Style.spacingMedium
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 0
                    TextEdit {
                        Layout.fillWidth: true
                        text: context.formatter.number.format(row.roleNumber)
                        readOnly: true
                        selectByMouse: true
                        font.pixelSize: Style.fontSizeMedium
                        font.weight: Font.DemiBold
                        color: row.enabled ? Style.textPrimary : Style.textDisabled
                    }
                    Label {
                        Layout.fillWidth: true
                        visible: text.length > 0
                        textFormat: Text.PlainText
                        text: row.roleDeleating ? qsTr("Deleting...")
                            : row.roleStatusText.length > 0 ? row.roleStatusText : row.roleDescription
                        wrapMode: Text.Wrap
                        font.pixelSize: Style.fontSizeSmall
                        color: row.deletionDue ? Style.danger : Style.textSecondary
                    }
                }
                Label {
                    visible: text.length > 0
                    // The fee as the model writes it, per month.
                    textFormat: Text.PlainText
                    text: row.roleCost
                    font.pixelSize: Style.fontSizeSmall
                    color: Style.textSecondary
                }
                IconButton {
                    objectName: "restore_" + row.roleNumber
                    visible: row.deletionDue
                    iconName: "restore"
                    iconColor: Style.brand
                    toolTipText: qsTr("Keep the number")
                    onClicked: list.screen.restorePhoneNumber(row.roleNumber)
                }
                IconButton {
                    objectName: "delete_" + row.roleNumber
                    visible: !row.deletionDue
                    iconName: "delete_outline"
                    toolTipText: qsTr("Delete the number")
                    onClicked: list.screen.deletePhoneNumber(row.roleNumber)
                }
            }
        }

        EmptyState {
            anchors.centerIn: parent
            width: Math.min(parent.width - 2 * Style.spacingHuge, Style.contentMaxWidth)
            visible: rows.count === 0 && !list.screen.loading && !list.failed
            iconName: "dialpad"
            title: list.emptyTitle
            hint: qsTr("Buy a number and it will appear here.")
        }
    }

    Button {
        objectName: "buyServiceNumber"
        Layout.fillWidth: true
        Layout.maximumWidth: Style.contentMaxWidth
        Layout.alignment: Qt.AlignHCenter
        Layout.margins: Style.spacingLarge
        highlighted: true
        text: list.buyText
        Accessible.name: text
        onClicked: list.screen.showBuyNumberView()
    }
}
