import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zel.ViewModel.Utility 3.0
import "../styles"

// What the three alerts share: a title, a text, an optional picture and one
// button per action. A chosen button runs its action and closes the alert;
// with executeActionOnClose the action runs once the alert has closed. The
// back key closes the alert and goes no further.
Popup {
    id: alert

    property string title
    property string text
    property string imageURL
    property var actions: []
    property bool executeActionOnClose: false
    property bool showImage: imageURL.length > 0
    property bool colouredButtons: false
    property int holdToActMs: 0
    property var pendingAction: null
    // Told when the alert has closed (alertClosed(alert)); the alert then
    // destroys itself.
    property QtObject owner: null

    // The button chosen: the alert's way to say what it did, for tests and
    // for the usage report.
    signal actionChosen(var action)

    padding: Style.spacingHuge
    focus: true
    // Open, it covers what lies beneath it.
    Cover.active: true

    background: Rectangle {
        color: Style.surface
        radius: Style.radiusLarge
    }

    function choose(choice) {
        actionChosen(choice)
        if (executeActionOnClose) {
            pendingAction = choice
            close()
            return
        }
        close()
        run(choice)
    }

    function run(choice) {
        if (choice && typeof choice.action === "function")
            choice.action()
    }

    onClosed: {
        if (pendingAction) {
            const choice = pendingAction
            pendingAction = null
            run(choice)
        }
        if (owner) {
            owner.alertClosed(alert)
            // Each action was made for this alert alone (with the page, the
            // window or the tour as its parent, which live far longer).
            for (const choice of actions) {
                if (choice && typeof choice.destroy === "function")
                    choice.destroy()
            }
            alert.destroy()
        }
    }

    BackKeyInterceptor {
        enabled: alert.opened
        onBackKeyPressed: alert.close()
    }

    // Shown above the title when the alert has no picture; empty for none.
    property string iconName

    contentItem: Item {
        implicitWidth: column.implicitWidth
        implicitHeight: column.implicitHeight

        ColumnLayout {
            id: column

            anchors.verticalCenter: parent.verticalCenter
            width: parent.width
            spacing: Style.spacingMedium

            Image {
                Layout.alignment: Qt.AlignHCenter
                Layout.maximumWidth: Style.alertImageMaxSize
                Layout.maximumHeight: Style.alertImageMaxSize
                visible: alert.showImage && status === Image.Ready
                source: alert.imageURL
                fillMode: Image.PreserveAspectFit
                asynchronous: true
                sourceSize.width: Style.alertImageMaxSize
                sourceSize.height: Style.alertImageMaxSize
            }

            Rectangle {
                Layout.alignment: Qt.AlignHCenter
                visible: alert.iconName.length > 0 && !(alert.showImage && alert.imageURL.length > 0)
                implicitWidth: Style.iconSizeHuge + Style.spacingHuge
                implicitHeight: implicitWidth
                radius: implicitWidth / 2
                color: Style.brandBackground

                Icon {
                    anchors.centerIn: parent
                    name: alert.iconName
                    size: Style.iconSizeLarge
                    color: Style.brand
                }
            }

            Label {
                Layout.fillWidth: true
                visible: text.length > 0
                textFormat: Text.PlainText
                text: alert.title
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                font.pixelSize: Style.fontSizeLarge
                font.weight: Font.DemiBold
                color: Style.textPrimary
                Accessible.role: Accessible.Heading
            }

            Label {
                Layout.fillWidth: true
                visible: text.length > 0
                text: alert.text
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                font.pixelSize: Style.fontSizeNormal
                color: Style.textSecondary
                textFormat: Text.PlainText
            }

            AlertButtons {
                Layout.fillWidth: true
                Layout.topMargin: Style.spacingSmall
                actions: alert.actions
                colouredByAction: alert.colouredButtons
                holdToActMs: alert.holdToActMs
                onChosen: choice => alert.choose(choice)
            }
        }
    }
}
