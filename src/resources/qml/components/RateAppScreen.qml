import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zel.ViewModel 3.0
import Zel.ViewModel.Utility 3.0
import ZEL.ViewHelpers.ProductApplicationSettings 1.1
import "../styles"

// Asks for a rating. Opening it counts as an offer; a smile records the
// rating and opens the product's rating page where there is one.
Popup {
    id: popup
    // Open, it covers what lies beneath it.
    Cover.active: true

    readonly property string ratingPage: typeof productApplicationSettings !== "undefined"
        ? productApplicationSettings.pValueP(ProductApplicationSettings.RateUs, "").toString() : ""

    objectName: "rateAppScreen"
    parent: Overlay.overlay
    anchors.centerIn: parent
    width: parent ? Math.min(parent.width - 2 * Style.alertSideMargin, Style.alertMaxWidth) : implicitWidth

    modal: true
    dim: true
    padding: Style.spacingHuge
    closePolicy: Popup.NoAutoClose

    background: Rectangle {
        color: Style.surface
        radius: Style.radiusLarge
    }

    RateAppModel {
        id: rateApp
    }

    BackKeyInterceptor {
        enabled: popup.opened
        onBackKeyPressed: popup.close()
    }

    function rate(smile) {
        if (ratingPage.length > 0) {
            rateApp.rated(smile)
            Qt.openUrlExternally(ratingPage)
        }
        close()
    }

    contentItem: ColumnLayout {
        spacing: Style.spacingMedium

        Label {
            Layout.fillWidth: true
            text: qsTr("How would you rate us?")
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            font.pixelSize: Style.fontSizeLarge
            font.weight: Font.DemiBold
            color: Style.textPrimary
        }
        Label {
            Layout.fillWidth: true
            text: qsTr("Please, take 5 seconds to rate our app")
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            color: Style.textSecondary
        }
        RowLayout {
            Layout.alignment: Qt.AlignHCenter
            spacing: Style.spacingTiny

            Repeater {
                model: [
                    { smile: "Crying", icon: "sentiment_very_dissatisfied", name: qsTr("Very bad") },
                    { smile: "Dizzy", icon: "sentiment_dissatisfied", name: qsTr("Bad") },
                    { smile: "Smiling", icon: "sentiment_satisfied", name: qsTr("Good") },
                    { smile: "Sunglasses", icon: "sentiment_very_satisfied", name: qsTr("Very good") },
                    { smile: "Heart", icon: "favorite", name: qsTr("Excellent") }
                ]

                delegate: IconButton {
                    required property var modelData
                    objectName: "smile" + modelData.smile
                    iconName: modelData.icon
                    iconColor: Style.brand
                    toolTipText: modelData.name
                    onClicked: popup.rate(modelData.smile)
                }
            }
        }
        Button {
            objectName: "rateLater"
            Layout.alignment: Qt.AlignHCenter
            flat: true
            text: qsTr("Do this later")
            onClicked: popup.close()
        }
    }
}
