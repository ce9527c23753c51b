import QtQuick
import QtQuick.Controls
import QtTest
import "qrc:/qml/views"
import "qrc:/qml/js/DateStringUtils.js" as DateStringUtils
import "../pages"

// The user picks Russian on the settings page while the main window's tabs
// are open: every open page reads Russian at once, without a restart, the
// texts that view models make in C++ included, dates follow, and the choice
// is remembered for the next start. Picking English brings it all back.
PageTestCase {
    id: testCase
    name: "LanguageSwitch"
    width: 400
    height: 700
    visible: true
    when: windowShown

    Component { id: mainViewComponent; MainView { anchors.fill: parent } }
    Component { id: settingsComponent; SettingsView { anchors.fill: parent } }

    readonly property var cyrillic: /[\u0400-\u04FF]/

    function tabName(view, name) {
        const tab = findChild(view, name)
        verify(tab, name)
        return tab.Accessible.name
    }

    // Chooses a language the way a user does: opens the drop-down and
    // clicks the language's row.
    function chooseLanguage(settingsPage, displayName) {
        const combo = findChild(settingsPage, "languageRowCombo")
        verify(combo)
        const index = combo.find(displayName)
        verify(index >= 0, "no row " + displayName)
        // The page's rows take their places in its first frame; until then
        // they lie over each other, and a click would open another row's list.
        clickWhenPlaced(combo)
        tryVerify(() => combo.popup.opened)
        const list = combo.popup.contentItem
        tryVerify(() => list.itemAtIndex(index) !== null)
        mouseClick(list.itemAtIndex(index))
        tryVerify(() => !combo.popup.visible)
    }

    function fourDaysAgoKey() {
        const day = new Date()
        day.setDate(day.getDate() - 4)
        return Qt.formatDate(day, "yyyy-MM-dd")
    }

    function test_switchingRetranslatesOpenPagesAndIsRemembered() {
        const main = createTemporaryObject(mainViewComponent, testCase)
        verify(main)
        const settings = createTemporaryObject(settingsComponent, testCase)
        verify(settings)

        compare(tabName(main, "callsTab"), "Calls")
        compare(tabName(main, "contactsTab"), "Contacts")
        compare(tabName(main, "profileTab"), "Profile")
        const gain = findChild(settings, "micGainRowCombo")
        verify(gain)
        compare(gain.textAt(0), "-15 dB")

        chooseLanguage(settings, "Русский")

        tryVerify(() => tabName(main, "callsTab") === "Звонки")
        compare(tabName(main, "contactsTab"), "Контакты")
        compare(tabName(main, "profileTab"), "Профиль")
        // The settings page itself, and a list its view model made in C++.
        compare(findChild(settings, "languageRow").title, "Язык")
        compare(gain.textAt(0), "-15 дБ")
        const noise = findChild(settings, "noiseSuppressionRowCombo")
        compare(noise.textAt(0), "Выключено")
        // Dates and their names follow the language.
        compare(Qt.locale().name, "ru_RU")
        verify(cyrillic.test(DateStringUtils.fromDateStringToSection(fourDaysAgoKey())))
        // Remembered for the next start.
        compare(languageSetup.storedLanguage(), "ru_RU")

        chooseLanguage(settings, "English")
        tryVerify(() => tabName(main, "callsTab") === "Calls")
        compare(gain.textAt(0), "-15 dB")
        compare(noise.textAt(0), "Disabled")
        compare(Qt.locale().name, "en_US")
        verify(!cyrillic.test(DateStringUtils.fromDateStringToSection(fourDaysAgoKey())))
        compare(languageSetup.storedLanguage(), "en_US")
    }
}
