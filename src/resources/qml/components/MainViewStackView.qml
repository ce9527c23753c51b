import QtQuick
import QtQuick.Controls

// The main window's page stack. Transitions play only while effects are on.
StackView {
    id: stack

    property bool effectsEnabled: true

    function operation(kind) {
        return effectsEnabled ? kind : StackView.Immediate
    }

    function pushPage(item, properties) {
        return push(item, properties ? properties : {}, operation(StackView.PushTransition))
    }

    function popPage() {
        if (depth > 1)
            pop(operation(StackView.PopTransition))
    }

    function popPageImmediately() {
        if (depth > 1)
            pop(StackView.Immediate)
    }

    function popToRoot() {
        if (depth > 1)
            pop(null, operation(StackView.PopTransition))
    }

    // Pushes item unless the top page already carries objectName; with
    // replaceIfExists such a top page is replaced instead. The page on top is
    // labelled objectName afterwards, so the next call recognises it.
    function pushOnceWithObjectName(objectName, replaceIfExists, item, properties) {
        const props = properties ? properties : {}
        if (currentItem && currentItem.objectName === objectName) {
            if (!replaceIfExists)
                return currentItem
            replace(currentItem, item, props, operation(StackView.ReplaceTransition))
        } else {
            push(item, props, operation(StackView.PushTransition))
        }
        if (currentItem)
            currentItem.objectName = objectName
        return currentItem
    }
}
