import QtQuick
import "../styles"

// The direction of a call at a glance: missed in red, received in green,
// dialled in the brand colour.
Icon {
    // CallEvent::CallKind: 0 missed, 1 received, 2 dialled.
    property int kind: -1

    name: kind === 0 ? "call_missed" : kind === 1 ? "call_received" : "call_made"
    color: kind === 0 ? Style.danger : kind === 1 ? Style.callGreen : Style.brand
    size: Style.iconSizeSmall
}
