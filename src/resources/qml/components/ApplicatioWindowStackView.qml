import QtQuick
import QtQuick.Controls
import "../styles"

// The window's page stack: one page at a time, replaced as the start state
// changes. A new page fades in while the old one fades out growing.
StackView {
    id: stack

    property bool effectsEnabled: true

    function showPage(item, properties) {
        const props = properties ? properties : {}
        if (depth === 0)
            return push(item, props, StackView.Immediate)
        return replace(null, item, props, effectsEnabled ? StackView.ReplaceTransition : StackView.Immediate)
    }

    replaceEnter: Transition {
        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: Style.durationNormal }
    }
    replaceExit: Transition {
        NumberAnimation { property: "opacity"; from: 1; to: 0; duration: Style.durationNormal }
        NumberAnimation { property: "scale"; from: 1; to: 2; duration: Style.durationNormal }
    }
}
