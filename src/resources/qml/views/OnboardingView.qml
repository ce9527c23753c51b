import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zel.ViewModel.Utility 3.0
import "../components"
import "../styles"

// The short tour a newcomer is shown once: what the three tabs are for.
// Closing it, by its last button or by skipping, marks the tour as seen.
Popup {
    id: tour

    readonly property alias slides: slides

    objectName: "onboardingView"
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

    BackKeyInterceptor {
        enabled: tour.opened
        onBackKeyPressed: tour.close()
    }

    component Slide: ColumnLayout {
        property alias iconName: glyph.name
        property alias title: heading.text
        property alias text: body.text

        spacing: Style.spacingMedium

        Rectangle {
            Layout.alignment: Qt.AlignHCenter
            implicitWidth: Style.logoSize
            implicitHeight: implicitWidth
            radius: width / 2
            color: Style.brandBackground

            Icon {
                id: glyph
                anchors.centerIn: parent
                size: Style.iconSizeHuge
                color: Style.brand
            }
        }
        Label {
            id: heading
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            font.pixelSize: Style.fontSizeLarge
            font.weight: Font.DemiBold
            color: Style.textPrimary
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        Label {
            id: body
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            font.pixelSize: Style.fontSizeNormal
            color: Style.textSecondary
        }
        Item { Layout.fillHeight: true }
    }

    contentItem: ColumnLayout {
        spacing: Style.spacingLarge

        SwipeView {
            id: slides
            objectName: "onboardingSlides"
            Layout.fillWidth: true
            Layout.preferredHeight: Style.logoSize * 3
            clip: true

            Slide {
                iconName: "history"
                title: qsTr("Your calls")
                text: qsTr("Every call of yours, and the ones you missed, in the first tab. Call back with one click.")
            }
            Slide {
                iconName: "contacts"
                title: qsTr("Your colleagues")
                text: qsTr("The company's workplaces are your contacts: calls between them are free.")
            }
            Slide {
                iconName: "account_circle"
                title: qsTr("Your company")
                text: qsTr("The profile keeps your numbers, the balance, the bundle and the settings.")
            }
        }
        PageIndicator {
            Layout.alignment: Qt.AlignHCenter
            count: slides.count
            currentIndex: slides.currentIndex
        }
        RowLayout {
            Layout.fillWidth: true
            Button {
                objectName: "onboardingSkip"
                flat: true
                visible: slides.currentIndex < slides.count - 1
                text: qsTr("Skip")
                Accessible.name: text
                onClicked: tour.close()
            }
            Item { Layout.fillWidth: true }
            Button {
                objectName: "onboardingNext"
                highlighted: true
                text: slides.currentIndex < slides.count - 1 ? qsTr("Next") : qsTr("Start")
                Accessible.name: text
                onClicked: {
                    if (slides.currentIndex < slides.count - 1)
                        slides.incrementCurrentIndex()
                    else
                        tour.close()
                }
            }
        }
    }
}
