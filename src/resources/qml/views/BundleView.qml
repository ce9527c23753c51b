import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zel.ViewModel 3.0
import "../components"
import "../styles"

// The customer's current bundle: its title, its prices and what it includes.
Page {
    id: page

    readonly property alias viewModel: bundle

    objectName: "bundlePage"
    background: Rectangle { color: Style.windowBackground }

    BundleViewModel {
        id: bundle
        onBackKey: bundle.hideMe()
    }

    header: PageHeader {
        title: bundle.bundleName
        backName: "bundleBackButton"
        onBack: bundle.hideMe()
    }

    Flickable {
        id: scroll
        anchors.fill: parent
        contentWidth: width
        contentHeight: content.implicitHeight + 2 * Style.spacingLarge
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: content
            width: Math.min(scroll.width - 2 * Style.spacingLarge, Style.contentMaxWidth)
            x: (scroll.width - width) / 2
            y: Style.spacingLarge
            spacing: Style.spacingLarge

            LoadingRow {
                objectName: "bundleLoading"
                visible: bundle.loading
            }

            SettingsSection {
                objectName: "pricesSection"
                title: qsTr("Prices")
                visible: bundle.subscriptionFeeValue.length > 0 || bundle.mgpValue.length > 0

                BundleValueRow {
                    objectName: "feeRow"
                    visible: bundle.subscriptionFeeValue.length > 0
                    name: bundle.subscriptionFeeName
                    value: bundle.subscriptionFeeValue
                }
                BundleValueRow {
                    objectName: "mgpRow"
                    visible: bundle.mgpValue.length > 0
                    name: bundle.mgpName
                    value: bundle.mgpValue
                }
            }

            SettingsSection {
                objectName: "includedSection"
                title: qsTr("Included")
                visible: includedLines.count > 0

                Repeater {
                    id: includedLines
                    model: bundle.bundleDescriptionModel
                    delegate: BundleValueRow {
                        required property string roleName
                        required property var roleValue
                        required property string roleUnitName
                        name: roleName
                        value: String(roleValue)
                        unit: roleUnitName
                    }
                }
            }

            EmptyState {
                objectName: "bundleEmpty"
                Layout.fillWidth: true
                Layout.topMargin: Style.spacingHuge
                visible: !bundle.loading && includedLines.count === 0
                iconName: "inventory_2"
                title: qsTr("Nothing more is included")
                hint: qsTr("The bundle has no included minutes, numbers or workplaces.")
            }
        }
    }
}
