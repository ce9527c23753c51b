import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import "../styles"

// An entry of the profile's list: an icon, a title, an optional hint or
// count, and an arrow when it opens a page. An entry may carry a tutorial
// hint about its section: it appears once the entry is on screen and
// tutorialHintShown holds.
ItemDelegate {
    id: row

    property string iconName
    property string title
    property string hint
    // The hint's key in the account's record of hints seen; a section that
    // has a hint names it.
    property string tutorialHintName: "profileSectionDelegate"
    property string tutorialHintText
    property bool tutorialHintShown: true
    readonly property alias tutorialHint: sectionHint
    property int count: 0
    property color iconColor: Style.brand
    property bool opensPage: true

    Layout.fillWidth: true
    Accessible.name: title

    contentItem: RowLayout {
        spacing: Style.spacingMedium

        Icon {
            name: row.iconName
            color: row.iconColor
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 0
            Label {
                Layout.fillWidth: true
                textFormat: Text.PlainText
                text: row.title
                elide: Text.ElideRight
                font.pixelSize: Style.fontSizeNormal
                color: Style.textPrimary
            }
            Label {
                Layout.fillWidth: true
                visible: text.length > 0
                textFormat: Text.PlainText
                text: row.hint
                wrapMode: Text.Wrap
                font.pixelSize: Style.fontSizeSmall
                color: Style.warning
            }
        }
        Badge {
            count: row.count
        }
        Icon {
            visible: row.opensPage
            name: "chevron_right"
            size: Style.iconSizeSmall
            color: Style.textDisabled
        }
    }

    TutorialHintBubble {
        id: sectionHint
        hintName: row.tutorialHintName
        target: row
        condition: row.tutorialHintText.length > 0 && row.tutorialHintShown
        text: row.tutorialHintText
    }
}
