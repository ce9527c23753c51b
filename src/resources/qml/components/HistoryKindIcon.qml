import QtQuick
import ZEL.ViewModel 1.0
import "../styles"

// The direction of a call at a glance: missed in red, received in green,
// dialled in the brand colour.
Icon {
    // A CallEvent.CallKind.
    property int kind: -1

    name: kind === CallEvent.Missed ? "call_missed" : kind === CallEvent.Received ? "call_received" : "call_made"
    color: kind === CallEvent.Missed ? Style.danger : kind === CallEvent.Received ? Style.callGreen : Style.brand
    size: Style.iconSizeSmall
}
