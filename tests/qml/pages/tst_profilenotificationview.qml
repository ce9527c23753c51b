import QtQuick
import QtQuick.Controls
import QtTest
import Zel.Test 1.0
import Zel.ViewModel 3.0
import "qrc:/qml/views"

// The notifications page over its real view model and the facade's card
// list: its empty text, a card of every kind with its picture, and a card's
// button reaching the view model.
PageTestCase {
    id: testCase
    name: "ProfileNotificationView"
    width: 400
    height: 700
    visible: true
    when: windowShown

    Component { id: pageComponent; ProfileNotificationView { anchors.fill: parent } }
    NotificationFixture { id: cards }

    // What the page asks the main window for, through the router.
    MainViewModel { id: mainWindow }
    property var pushedPages: []
    Connections {
        target: mainWindow
        function onPushPageToMainStack(qmlUrl, properties) {
            testCase.pushedPages.push({ url: qmlUrl, properties: properties })
        }
    }

    // Emptied before each test, and left empty for the pages tested next.
    function init() {
        cards.clear()
    }

    function cleanupTestCase() {
        cards.clear()
    }

    function create() {
        const page = createTemporaryObject(pageComponent, testCase)
        verify(page)
        verify(Frames.drawn(page))
        return page
    }

    // The card of each kind, by its header.
    function cardNamed(page, header) {
        const list = page.list
        for (let row = 0; row < list.count; ++row) {
            list.positionViewAtIndex(row, ListView.Contain)
            const card = list.itemAtIndex(row)
            if (card && findChild(card, "notificationHeader").text === header)
                return card
        }
        return null
    }

    function test_emptyPageSaysSo() {
        cards.clear()
        const page = create()
        const empty = findChild(page, "notificationsEmpty")
        tryVerify(() => empty.visible)
        compare(empty.title, "There's no notifications here yet")
        compare(page.list.count, 0)
    }

    function test_everyKindShowsItsPicture_data() {
        return [
            { tag: "welcome", header: "Welcome!", action: "Run guide" },
            { tag: "balance", header: "Your balance is low", action: "Top up" },
            { tag: "contract", header: "Sign a contract", action: "Sign" },
            { tag: "new user", header: "New user added", action: "More about" },
            { tag: "feature", header: "New functional is ready", action: "More about" },
            { tag: "number", header: "Choose number", action: "Choose number" },
            { tag: "account required", header: "Create Account", action: "Create Account" },
            { tag: "battery help", header: "Communication stability", action: "Set up" },
            { tag: "update", header: "Time to update!", action: "UPDATE APP" },
            { tag: "background mode", header: "Enable Background Mode", action: "Go to Settings" },
            { tag: "low-end device", header: "Simplified UI is on", action: "Go to Settings" },
            { tag: "runtime", header: "Notifications disabled!", action: "Go to Settings" },
            { tag: "custom", header: "Office closed on Monday", action: "" }
        ]
    }

    function test_everyKindShowsItsPicture(data) {
        cards.showEveryKind()
        const page = create()
        // The list's own card of what is new may be there besides.
        tryVerify(() => page.list.count >= 13)
        verify(!findChild(page, "notificationsEmpty").visible)
        let card = null
        tryVerify(() => (card = cardNamed(page, data.header)) !== null)
        const picture = findChild(card, "notificationPicture")
        verify(String(picture.source).startsWith("qrc:/icons/"))
        // The picture the card names is among the program's resources.
        tryCompare(picture, "status", Image.Ready)
        verify(findChild(card, "notificationContent").text.length > 0)
        const button = findChild(card, "notificationAction" + card.index)
        compare(button.visible, data.action.length > 0)
        if (data.action.length > 0)
            compare(button.text, data.action)
    }

    function test_aCardsButtonReachesTheViewModel() {
        cards.showEveryKind()
        const page = create()
        tryVerify(() => page.list.count >= 13)
        const shown = page.list.count
        pushedPages = []
        let card = null
        tryVerify(() => (card = cardNamed(page, "Your balance is low")) !== null)
        verify(Frames.drawn(card))
        mouseClick(findChild(card, "notificationAction" + card.index))
        tryVerify(() => pushedPages.length === 1)
        compare(pushedPages[0].url, "qrc:/qml/views/PaymentsView.qml")

        // The new colleague's card opens their contact card and goes.
        tryVerify(() => (card = cardNamed(page, "New user added")) !== null)
        verify(Frames.drawn(card))
        mouseClick(findChild(card, "notificationAction" + card.index))
        tryVerify(() => pushedPages.length === 2)
        compare(pushedPages[1].url, "qrc:/qml/views/ContactProfileView.qml")
        compare(pushedPages[1].properties.fromScreen, "profile_notification")
        tryCompare(page.list, "count", shown - 1)
    }
}
