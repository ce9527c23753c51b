import QtQuick
import Zel.Model 3.0
import Zel.ViewModel.Utility 3.0

// The pop-ups a page opens over itself, each made for one showing and
// destroyed once the user closes it. The call screen lies beneath every
// pop-up, so while a call rings or the call screen covers the window they
// step aside: hidden, not closed, with what they hold (typed text, a request
// under way and the view model that waits for its answer). They come back,
// oldest first, once the call screen has gone. Nothing of it shows.
//
// A pop-up that can end by itself, as a request for the microphone ends once
// the microphone is allowed, tells so with a bool property `done`. Closing
// itself while it stands aside would change nothing, it is closed already,
// and it would come back after the call: the keeper ends it instead.
Item {
    id: keeper

    visible: false

    // The item the pop-ups belong to: they go with it.
    required property Item host
    // The window whose call screen covers the page, when it tells; a page
    // shown on its own counts every call as covering it.
    property var window: null
    // Open or stepped aside, oldest first.
    readonly property var openPopUps: []
    // Hidden while the call screen covers them, oldest first.
    readonly property var setAside: []
    // The page is going: its pop-ups go with it, and nothing is left to keep.
    property bool ending: false
    readonly property bool callScreenCovers: calls.incomingPendingVoiceLinesCount > 0
                                             || (window && window.callScreenShown !== undefined
                                                 ? window.callScreenShown === true
                                                 : calls.allVoiceLinesCount > 0)

    VoiceLinesModels {
        id: calls
    }

    Component.onDestruction: ending = true

    onCallScreenCoversChanged: {
        if (callScreenCovers)
            stepAside()
        else
            bringBack()
    }

    // Makes the pop-up and shows it, or keeps it aside until the call screen
    // has gone; returns it.
    function open(component, properties) {
        const popup = component.createObject(host, properties ? properties : {})
        if (!popup) {
            console.warn("PopUpKeeper:", component.errorString())
            return null
        }
        // The lists are changed in place, from what the handler holds
        // itself: a pop-up also closes while the page is being torn down.
        const open = openPopUps
        const aside = setAside
        popup.closed.connect(() => {
            // Stepped aside, shown again before its exit ended, or going
            // with the page.
            if (!keeper || keeper.ending || aside.indexOf(popup) >= 0 || popup.visible)
                return
            const index = open.indexOf(popup)
            if (index >= 0)
                open.splice(index, 1)
            popup.destroy()
        })
        if (typeof popup.done === "boolean") {
            popup.doneChanged.connect(() => {
                if (keeper && popup.done)
                    keeper.finish(popup)
            })
        }
        // Open, it covers the page beneath it.
        Covers.watch(popup)
        open.push(popup)
        if (callScreenCovers)
            aside.push(popup)
        else
            popup.open()
        return popup
    }

    function stepAside() {
        openPopUps.forEach(popup => {
            if (setAside.indexOf(popup) >= 0)
                return
            setAside.push(popup)
            popup.close()
        })
    }

    function bringBack() {
        setAside.splice(0, setAside.length).forEach(popup => {
            if (popup.done === true)
                drop(popup)
            else
                popup.open()
        })
    }

    // A pop-up that has ended by itself: closed where it shows, thrown away
    // where it stands aside.
    function finish(popup) {
        const aside = setAside.indexOf(popup)
        if (aside < 0) {
            popup.close()
            return
        }
        setAside.splice(aside, 1)
        drop(popup)
    }

    function drop(popup) {
        const index = openPopUps.indexOf(popup)
        if (index >= 0)
            openPopUps.splice(index, 1)
        popup.destroy()
    }
}
