import QtQuick
import QtQuick.Controls
import QtQml.Models
import Zel.ViewModel.Utility 3.0

// The product's server zones, for developers.
Menu {
    id: menu
    // Open, it covers what lies beneath it.
    Cover.active: true

    readonly property var zones: typeof productApplicationSettings !== "undefined"
                                 ? productApplicationSettings.zones : []

    signal zoneChosen(int index)

    function zoneName(index) {
        if (index < 0 || index >= zones.length)
            return ""
        return zones[index][productApplicationSettings.zoneNameKey]
    }

    Instantiator {
        model: menu.zones.length

        delegate: MenuItem {
            required property int index
            text: menu.zoneName(index)
            onTriggered: menu.zoneChosen(index)
        }
        onObjectAdded: (index, item) => menu.insertItem(index, item)
        onObjectRemoved: (index, item) => menu.removeItem(item)
    }
}
