import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zel.Model 3.0
import Zel.ViewModel 3.0
import "../components"
import "../styles"
import "../utils.js" as Utils

// Buying a number: the region, the numbers on offer there with their
// prices, and the purchase of the chosen one. The onboarding opens it with
// type 3, and the customer's bundle then tells the kind.
Page {
    id: page

    // 0 landline, 1 toll-free, 2 mobile, 3 from the bundle.
    property int type: 0
    property bool isRegistering: false

    readonly property alias viewModel: buyNumber
    // What went wrong last; empty while all is well.
    property string failure

    function retry() {
        page.failure = ""
        if (buyNumber.regionsModel.length > 0)
            buyNumber.requestPhones()
        else
            buyNumber.updateData(page.type)
    }

    objectName: "buyNumberPage"
    background: Rectangle { color: Style.windowBackground }

    function close() {
        if (page.isRegistering)
            buyNumber.trackRegistrationEvent(["number_paid", "cancel"])
        buyNumber.hideMe()
    }

    Component.onCompleted: {
        buyNumber.trackEvent(["open_section"])
        buyNumber.updateData(page.type)
    }

    BuyNumberModel {
        id: buyNumber

        onBackKey: page.close()
        onConnectionError: error => page.failure = error === ConnectionErrors.NoNetworkError
                                   ? qsTr("No network connection. Check it and try again.")
                                   : qsTr("Something went wrong at the operator. Try again.")
        // The main window takes this page away and shows the success page.
        onPushSuccessPage: {
            if (page.isRegistering)
                buyNumber.trackRegistrationEvent(["number_paid", "success"])
        }
    }

    header: PageHeader {
        title: page.type === 1 ? qsTr("New toll-free number")
             : page.type === 2 ? qsTr("New mobile number") : qsTr("New number")
        backName: "buyNumberBackButton"
        onBack: page.close()
    }

    ColumnLayout {
        width: Math.min(parent.width - 2 * Style.spacingLarge, Style.contentMaxWidth)
        height: parent.height
        x: (parent.width - width) / 2
        spacing: Style.spacingMedium

        ErrorBanner {
            objectName: "buyNumberFailure"
            Layout.fillWidth: true
            Layout.topMargin: Style.spacingLarge
            visible: page.failure.length > 0
            text: page.failure
            retryName: "retryBuyNumber"
            onRetry: page.retry()
        }
        Label {
            Layout.topMargin: Style.spacingLarge
            text: qsTr("Region")
            font.pixelSize: Style.fontSizeSmall
            color: Style.textSecondary
        }
        ComboBox {
            id: regions
            objectName: "regionChoice"
            Layout.fillWidth: true
            model: buyNumber.regionsModel
            delegate: ChoiceMenuItem { comboBox: regions }
            enabled: !buyNumber.loadingRegions && !buyNumber.buyingNumberInProgress && count > 0
            currentIndex: Math.max(0, buyNumber.regionsModel.indexOf(buyNumber.selectedRegion))
            displayText: buyNumber.loadingRegions ? qsTr("Loading regions...")
                       : count === 0 ? qsTr("No regions offered") : currentText
            Accessible.name: qsTr("Region")
            onActivated: index => {
                buyNumber.setSelectedRegion(buyNumber.regionsModel[index])
                buyNumber.trackEvent(["city_tapped", buyNumber.selectedRegion])
                buyNumber.setSelectedPhoneIndex(0)
                buyNumber.requestPhones()
            }
        }

        Label {
            Layout.topMargin: Style.spacingSmall
            text: qsTr("Numbers on offer")
            font.pixelSize: Style.fontSizeSmall
            color: Style.textSecondary
        }
        Rectangle {
            Layout.fillWidth: true
            Layout.fillHeight: true
            radius: Style.radiusLarge
            color: Style.surface
            border.color: Style.divider
            border.width: Style.dividerWidth
            clip: true

            ListView {
                id: offers
                objectName: "offerList"
                anchors.fill: parent
                anchors.margins: Style.dividerWidth
                model: buyNumber.phonesModel
                reuseItems: true
                visible: !buyNumber.loadingPhones
                ScrollBar.vertical: ScrollBar {}

                delegate: ItemDelegate {
                    id: offer

                    required property int index
                    required property string roleNumber
                    required property var roleLicenseFee
                    required property var roleInitialPayment

                    readonly property bool chosen: index === buyNumber.selectedPhoneIndex

                    objectName: "offer_" + roleNumber
                    width: ListView.view.width
                    highlighted: chosen
                    enabled: !buyNumber.buyingNumberInProgress
                    Accessible.name: context.formatter.number.format(roleNumber)
                    onClicked: {
                        buyNumber.setSelectedPhoneIndex(index)
                        buyNumber.trackEvent(["number_tapped", roleNumber])
                    }

                    contentItem: RowLayout {
                        spacing: Style.spacingMedium
                        Icon {
                            name: offer.chosen ? "radio_button_checked" : "radio_button_unchecked"
                            color: offer.chosen ? Style.brand : Style.textDisabled
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 0
                            Label {
                                Layout.fillWidth: true
                                textFormat: Text.PlainText
                                text: context.formatter.number.format(offer.roleNumber)
                                font.pixelSize: Style.fontSizeMedium
                                font.weight: Font.DemiBold
                                color: Style.textPrimary
                            }
                            Label {
                                Layout.fillWidth: true
                                text: qsTr("Connection %1, then %2 a month")
                                    .arg(context.formatter.money.format("%1", offer.roleInitialPayment))
                                    .arg(context.formatter.money.format("%1", offer.roleLicenseFee))
                                elide: Text.ElideRight
                                font.pixelSize: Style.fontSizeSmall
                                color: Style.textSecondary
                            }
                        }
                    }
                }
            }
            Spinner {
                objectName: "offersLoading"
                anchors.centerIn: parent
                visible: buyNumber.loadingPhones || buyNumber.loadingRegions
                running: visible
            }
            EmptyState {
                objectName: "noOffers"
                anchors.centerIn: parent
                width: parent.width - 2 * Style.spacingLarge
                visible: offers.count === 0 && !buyNumber.loadingPhones && !buyNumber.loadingRegions
                         && page.failure.length === 0
                iconName: "search_off"
                title: qsTr("No numbers on offer")
                hint: qsTr("Choose another region or try again later.")
            }
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.bottomMargin: Style.spacingLarge
            spacing: Style.spacingMedium

            Button {
                objectName: "reloadOffers"
                text: qsTr("Other numbers")
                flat: true
                Accessible.name: text
                enabled: !buyNumber.loadingPhones && !buyNumber.buyingNumberInProgress
                onClicked: page.retry()
            }
            Button {
                objectName: "buySelectedNumber"
                Layout.fillWidth: true
                highlighted: true
                enabled: offers.count > 0 && !buyNumber.buyingNumberInProgress && !buyNumber.loadingPhones
                text: buyNumber.buyingNumberInProgress ? qsTr("Reserving...") : qsTr("Buy the number")
                Accessible.name: qsTr("Buy the number")
                onClicked: {
                    page.failure = ""
                    buyNumber.buyPhone()
                }
            }
        }
    }
}
