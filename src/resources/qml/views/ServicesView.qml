import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zel.ViewModel 3.0
import "../components"
import "../styles"

// The company's services: the current bundle and a scheduled change of it,
// the monthly fee (its breakdown a tap away), and what remains of the
// bundle's minutes and messages.
Page {
    id: page

    readonly property alias viewModel: services
    readonly property bool changeFailed: errorBanner.visible
    readonly property string feeText: context.formatter.money.format("%1", services.subscriptionFee)

    objectName: "servicesPage"
    background: Rectangle { color: Style.windowBackground }

    function open(name) {
        services.pushPageToStack("qrc:/qml/views/" + name, undefined)
    }

    Component.onCompleted: services.trackEvent(["open"])

    ServicesViewModel {
        id: services

        onBackKey: services.hideMe()
        onBundleSetError: errorBanner.visible = true
        onBundleSetSuccess: errorBanner.visible = false
    }

    header: PageHeader {
        title: qsTr("Services")
        backName: "servicesBackButton"
        onBack: services.hideMe()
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

            // A failed change or cancellation, with its retry.
            Rectangle {
                id: errorBanner
                objectName: "bundleErrorBanner"
                Layout.fillWidth: true
                visible: false
                implicitHeight: errorRow.implicitHeight + 2 * Style.spacingMedium
                radius: Style.radiusMedium
                color: Style.dangerBackground

                RowLayout {
                    id: errorRow
                    anchors.fill: parent
                    anchors.margins: Style.spacingMedium
                    spacing: Style.spacingMedium
                    Icon { name: "error_outline"; color: Style.danger }
                    Label {
                        Layout.fillWidth: true
                        text: qsTr("The bundle could not be changed. Check the connection and try again.")
                        wrapMode: Text.Wrap
                        font.pixelSize: Style.fontSizeNormal
                        color: Style.danger
                    }
                    Button {
                        objectName: "retryButton"
                        text: qsTr("Retry")
                        flat: true
                        Accessible.name: text
                        onClicked: {
                            errorBanner.visible = false
                            services.restoreBundle()
                        }
                    }
                }
            }

            SettingsSection {
                title: qsTr("My bundle")

                RowLayout {
                    Layout.fillWidth: true
                    Layout.margins: Style.spacingMedium
                    spacing: Style.spacingMedium

                    Icon { name: "card_membership"; color: Style.brand; size: Style.iconSizeLarge }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: Style.spacingTiny
                        Label {
                            objectName: "currentBundleTitle"
                            Layout.fillWidth: true
                            textFormat: Text.PlainText
                            text: services.currentBundleTitle
                            wrapMode: Text.Wrap
                            font.pixelSize: Style.fontSizeMedium
                            font.weight: Font.DemiBold
                            color: Style.textPrimary
                        }
                        Label {
                            objectName: "feeLabel"
                            Layout.fillWidth: true
                            visible: page.feeText.length > 0
                            textFormat: Text.PlainText
                            text: qsTr("%1 a month").arg(page.feeText)
                            font.pixelSize: Style.fontSizeNormal
                            color: Style.textSecondary
                        }
                    }
                    Spinner {
                        objectName: "bundleBusy"
                        visible: services.loading
                        running: visible
                        implicitWidth: Style.iconSizeLarge
                        implicitHeight: Style.iconSizeLarge
                    }
                }

                // The scheduled change, and the way to take it back.
                Rectangle {
                    objectName: "nextBundleNotice"
                    Layout.fillWidth: true
                    Layout.leftMargin: Style.spacingMedium
                    Layout.rightMargin: Style.spacingMedium
                    Layout.bottomMargin: Style.spacingSmall
                    visible: services.nextBundleExplanation.length > 0
                    implicitHeight: notice.implicitHeight + 2 * Style.spacingSmall
                    radius: Style.radiusSmall
                    color: Style.warningBackground

                    RowLayout {
                        id: notice
                        anchors.fill: parent
                        anchors.margins: Style.spacingSmall
                        spacing: Style.spacingSmall
                        Icon { name: "schedule"; color: Style.warning; size: Style.iconSizeSmall }
                        Label {
                            Layout.fillWidth: true
                            textFormat: Text.PlainText
                            text: services.nextBundleExplanation
                            wrapMode: Text.Wrap
                            font.pixelSize: Style.fontSizeSmall
                            color: Style.textPrimary
                        }
                        Button {
                            objectName: "cancelTransitionButton"
                            text: qsTr("Cancel")
                            flat: true
                            enabled: !services.loading
                            Accessible.name: qsTr("Cancel the transition")
                            onClicked: services.restoreBundle()
                        }
                    }
                }

                ProfileMenuRow {
                    objectName: "bundleDetailsEntry"
                    iconName: "info"
                    title: qsTr("What my bundle includes")
                    onClicked: page.open("BundleView.qml")
                }
                ProfileMenuRow {
                    objectName: "feeEntry"
                    iconName: "receipt_long"
                    title: qsTr("Monthly fee")
                    tutorialHintName: "monthlyFeeHint"
                    tutorialHintText: qsTr("What the monthly fee is made of")
                    hint: page.feeText.length > 0 ? "" : qsTr("Not known yet")
                    enabled: page.feeText.length > 0
                    onClicked: services.showSubscriptionFeeSlot()
                }
                ProfileMenuRow {
                    objectName: "changeBundleEntry"
                    iconName: "swap_horiz"
                    title: qsTr("Change bundle")
                    enabled: !services.loading
                    onClicked: page.open("BundleListView.qml")
                }
            }

            SettingsSection {
                title: qsTr("Remaining this month")

                QuotaInformer {
                    objectName: "minutesInformer"
                    caption: qsTr("Minutes")
                    unit: qsTr("min")
                    available: services.availableMinutes
                    total: services.maxMinutes
                }
                QuotaInformer {
                    objectName: "messagesInformer"
                    caption: qsTr("Messages")
                    unit: qsTr("SMS")
                    available: services.availableMessages
                    total: services.maxMessages
                }
            }

            ProfileMenuRow {
                objectName: "workplacesEntry"
                iconName: "groups"
                title: qsTr("Workplaces")
                onClicked: services.showWorkplaces()
            }
        }
    }
}
