import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zel.Model 3.0
import Zel.ViewModel 3.0
import "../styles"

// The tariff bundles a new customer chooses from before the registration:
// each card with its monthly fee, what it includes on request, and the
// button that takes it.
Page {
    id: page

    // The bundle chosen before, marked on its card.
    property string chosenName
    readonly property alias viewModel: bundles
    readonly property alias list: offers
    property string openBundle
    property string failure

    signal chosen(string name, string title)
    signal backRequested()
    signal closeRequested()

    objectName: "registrationPackages"
    background: Rectangle { color: Style.windowBackground }

    function showDescription(name) {
        openBundle = openBundle === name ? "" : name
        if (openBundle.length > 0)
            bundles.loadDescriptionForBundle(name)
    }

    function retry() {
        failure = ""
        bundles.requestBundles()
    }

    BundleListViewModel {
        id: bundles

        onBackKey: page.backRequested()
        onBundlesError: error => page.failure = error === ConnectionErrors.NoNetworkError
                                  ? qsTr("No network connection. Check it and try again.")
                                  : qsTr("The bundles could not be loaded. Try again.")
    }

    header: PopupPageHeader {
        title: qsTr("Choose a bundle")
        onBack: page.backRequested()
        onClose: page.closeRequested()
    }

    ListView {
        id: offers
        objectName: "packageList"
        anchors.fill: parent
        topMargin: Style.spacingLarge
        bottomMargin: Style.spacingLarge
        model: bundles.bundlesModel
        spacing: Style.spacingMedium
        clip: true
        reuseItems: true
        ScrollBar.vertical: ScrollBar {}

        header: Label {
            x: Style.spacingLarge
            width: offers.width - 2 * Style.spacingLarge
            bottomPadding: Style.spacingMedium
            text: qsTr("The bundle sets the monthly fee and what your company gets for it. You can change it later.")
            wrapMode: Text.Wrap
            font.pixelSize: Style.fontSizeNormal
            color: Style.textSecondary
        }

        delegate: Rectangle {
            id: card

            required property string roleName
            required property string roleTitle
            required property string roleDescription
            required property string roleSubscriptionFeeValue
            required property string roleSubscriptionFeeUnit
            readonly property bool open: page.openBundle === roleName
            readonly property bool isChosen: page.chosenName === roleName

            objectName: "packageCard_" + roleName
            x: Style.spacingLarge
            width: offers.width - 2 * Style.spacingLarge
            implicitHeight: body.implicitHeight + 2 * Style.spacingLarge
            radius: Style.radiusMedium
            color: Style.surface
            border.color: isChosen ? Style.brand : Style.divider
            border.width: isChosen ? 2 * Style.dividerWidth : Style.dividerWidth

            ColumnLayout {
                id: body
                anchors.fill: parent
                anchors.margins: Style.spacingLarge
                spacing: Style.spacingSmall

                RowLayout {
                    Layout.fillWidth: true
                    Label {
                        Layout.fillWidth: true
                        text: card.roleTitle
                        wrapMode: Text.Wrap
                        textFormat: Text.PlainText
                        font.pixelSize: Style.fontSizeMedium
                        font.weight: Font.DemiBold
                        color: Style.textPrimary
                    }
                    Label {
                        visible: card.roleSubscriptionFeeValue.length > 0
                        text: card.roleSubscriptionFeeValue + " " + card.roleSubscriptionFeeUnit
                        textFormat: Text.PlainText
                        font.pixelSize: Style.fontSizeNormal
                        font.weight: Font.DemiBold
                        color: Style.brand
                    }
                }
                Label {
                    Layout.fillWidth: true
                    visible: text.length > 0
                    text: card.roleDescription
                    wrapMode: Text.Wrap
                    textFormat: Text.PlainText
                    font.pixelSize: Style.fontSizeSmall
                    color: Style.textSecondary
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    visible: card.open
                    spacing: 0
                    Repeater {
                        model: card.open ? bundles.bundleDescriptionModel : null
                        delegate: BundleValueRow {
                            required property string roleName
                            required property var roleValue
                            required property string roleUnitName
                            Layout.leftMargin: 0
                            Layout.rightMargin: 0
                            name: roleName
                            value: String(roleValue)
                            unit: roleUnitName
                        }
                    }
                }
                RowLayout {
                    Layout.fillWidth: true
                    spacing: Style.spacingSmall
                    Button {
                        objectName: "packageDetails_" + card.roleName
                        text: card.open ? qsTr("Hide details") : qsTr("Details")
                        flat: true
                        Accessible.name: qsTr("Details of %1").arg(card.roleTitle)
                        onClicked: page.showDescription(card.roleName)
                    }
                    Item { Layout.fillWidth: true }
                    Button {
                        objectName: "packageChoose_" + card.roleName
                        text: qsTr("Choose")
                        highlighted: true
                        Accessible.name: qsTr("Choose %1").arg(card.roleTitle)
                        onClicked: page.chosen(card.roleName, card.roleTitle)
                    }
                }
            }
        }
    }

    // Loading, or the failure with a way to try again.
    ColumnLayout {
        anchors.centerIn: parent
        width: parent.width - 2 * Style.spacingHuge
        visible: offers.count === 0
        spacing: Style.spacingMedium

        Spinner {
            Layout.alignment: Qt.AlignHCenter
            visible: page.failure.length === 0
            running: visible && page.visible
            Accessible.name: qsTr("Loading bundles")
        }
        Label {
            objectName: "packageFailure"
            Layout.fillWidth: true
            visible: page.failure.length > 0
            text: page.failure
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            color: Style.danger
        }
        Button {
            objectName: "packageRetry"
            Layout.alignment: Qt.AlignHCenter
            visible: page.failure.length > 0
            text: qsTr("Try again")
            Accessible.name: text
            onClicked: page.retry()
        }
    }
}
