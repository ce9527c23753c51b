import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import "../styles"

// One step of the self-registration: what is asked and why, the step's own
// inputs, the server's objection and the button that moves on.
ColumnLayout {
    id: step

    property string iconName
    property string title
    property string hint
    property string errorText
    property alias nextText: nextButton.text
    property bool nextEnabled: true
    // A request of the step is under way.
    property bool busy: false
    default property alias content: inputs.data

    signal next()

    function tryNext() {
        if (nextButton.enabled)
            step.next()
    }

    spacing: Style.spacingLarge

    Rectangle {
        Layout.alignment: Qt.AlignHCenter
        implicitWidth: Style.logoSize * 3 / 4
        implicitHeight: implicitWidth
        radius: width / 2
        color: Style.brandBackground

        Icon {
            anchors.centerIn: parent
            name: step.iconName
            size: Style.iconSizeLarge
            color: Style.brand
        }
    }

    ColumnLayout {
        Layout.fillWidth: true
        spacing: Style.spacingTiny

        Label {
            Layout.fillWidth: true
            textFormat: Text.PlainText
            text: step.title
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            font.pixelSize: Style.fontSizeTitle
            font.weight: Font.DemiBold
            color: Style.textPrimary
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        Label {
            Layout.fillWidth: true
            visible: text.length > 0
            textFormat: Text.PlainText
            text: step.hint
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            font.pixelSize: Style.fontSizeNormal
            color: Style.textSecondary
        }
    }

    ColumnLayout {
        id: inputs
        Layout.fillWidth: true
        spacing: Style.spacingMedium
    }

    Label {
        objectName: "errorText"
        Layout.fillWidth: true
        visible: text.length > 0
        textFormat: Text.PlainText
        text: step.errorText
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        padding: Style.spacingSmall
        color: Style.danger
        font.pixelSize: Style.fontSizeNormal
        background: Rectangle {
            color: Style.dangerBackground
            radius: Style.radiusSmall
        }
        Accessible.role: Accessible.AlertMessage
        Accessible.name: text
    }

    Button {
        id: nextButton
        objectName: "nextButton"
        Layout.fillWidth: true
        Layout.preferredHeight: Style.buttonHeight
        highlighted: true
        enabled: step.nextEnabled && !step.busy
        Accessible.name: text
        onClicked: step.next()

        Spinner {
            anchors.verticalCenter: parent.verticalCenter
            anchors.left: parent.left
            anchors.leftMargin: Style.spacingMedium
            height: parent.height * 0.6
            width: height
            visible: step.busy
            running: visible
        }
    }
}
