import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zel.ViewModel 3.0
import "../components"
import "../styles"
import "../utils.js" as Utils

// The bundles the company can switch to. A card opens to show what its
// bundle includes; switching asks for a confirmation first and closes the
// page once the server took the change.
Page {
    id: page

    readonly property alias viewModel: bundles
    readonly property alias list: offers
    // The bundle whose description is open; empty when none is.
    property string openBundle

    objectName: "bundleListPage"
    background: Rectangle { color: Style.windowBackground }

    function showDescription(name) {
        openBundle = openBundle === name ? "" : name
        if (openBundle.length > 0)
            bundles.loadDescriptionForBundle(name)
    }

    function confirmSwitch(name, title) {
        bundles.trackEvent(["confirm_change", name])
        bundles.attention(qsTr("Change bundle"),
                          qsTr("Switch the company to the bundle \"%1\"? The change takes effect from the next billing period.").arg(title),
                          "", [Utils.alertAction(page, qsTr("Cancel")),
                               Utils.alertAction(page, qsTr("Switch"), () => bundles.setBundle(name))])
    }

    BundleListViewModel {
        id: bundles

        onBackKey: bundles.hideMe()
        onBundleSetSuccess: bundles.hideMe()
        onBundleSetError: bundles.attention(qsTr("Bundle not changed"),
                                            qsTr("The server did not take the change. Check the connection and try again."),
                                            "", [Utils.alertAction(page, qsTr("OK"))])
    }

    header: PageHeader {
        title: qsTr("Change bundle")
        backName: "bundleListBackButton"
        onBack: bundles.hideMe()
    }

    ListView {
        id: offers
        objectName: "bundleOffers"
        anchors.fill: parent
        anchors.topMargin: Style.spacingLarge
        model: bundles.bundlesModel
        spacing: Style.spacingMedium
        clip: true
        reuseItems: true
        ScrollBar.vertical: ScrollBar {}

        delegate: Rectangle {
            id: card

            required property string roleName
            required property string roleTitle
            required property string roleDescription
            required property string roleSubscriptionFeeValue
            required property string roleSubscriptionFeeUnit
            readonly property bool open: page.openBundle === roleName

            x: (offers.width - width) / 2
            width: Math.min(offers.width - 2 * Style.spacingLarge, Style.contentMaxWidth)
            implicitHeight: body.implicitHeight + 2 * Style.spacingLarge
            radius: Style.radiusMedium
            color: Style.surface
            border.color: open ? Style.accent : Style.divider
            border.width: Style.dividerWidth

            ColumnLayout {
                id: body
                anchors.fill: parent
                anchors.margins: Style.spacingLarge
                spacing: Style.spacingSmall

                RowLayout {
                    Layout.fillWidth: true
                    Label {
                        Layout.fillWidth: true
                        textFormat: Text.PlainText
                        text: card.roleTitle
                        wrapMode: Text.Wrap
                        font.pixelSize: Style.fontSizeMedium
                        font.weight: Font.DemiBold
                        color: Style.textPrimary
                    }
                    Label {
                        visible: card.roleSubscriptionFeeValue.length > 0
                        textFormat: Text.PlainText
                        text: card.roleSubscriptionFeeValue + " " + card.roleSubscriptionFeeUnit
                        font.pixelSize: Style.fontSizeNormal
                        font.weight: Font.DemiBold
                        color: Style.brand
                    }
                }
                Label {
                    Layout.fillWidth: true
                    visible: text.length > 0
                    textFormat: Text.PlainText
                    text: card.roleDescription
                    wrapMode: Text.Wrap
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
                        objectName: "detailsButton_" + card.roleName
                        text: card.open ? qsTr("Hide details") : qsTr("Details")
                        flat: true
                        Accessible.name: qsTr("Details of %1").arg(card.roleTitle)
                        onClicked: page.showDescription(card.roleName)
                    }
                    Item { Layout.fillWidth: true }
                    Button {
                        objectName: "switchButton_" + card.roleName
                        text: qsTr("Switch")
                        highlighted: true
                        Accessible.name: qsTr("Switch to %1").arg(card.roleTitle)
                        onClicked: page.confirmSwitch(card.roleName, card.roleTitle)
                    }
                }
            }
        }
    }

    EmptyState {
        objectName: "offersEmpty"
        anchors.centerIn: parent
        width: parent.width - 2 * Style.spacingHuge
        visible: offers.count === 0
        iconName: "inventory_2"
        title: qsTr("No other bundles on offer")
        hint: qsTr("When the operator offers other bundles, they are listed here.")
    }
}
