import QtQuick
import QtQuick.Controls
import QtTest
import Zel.ViewModel 3.0
import Zel.Test 1.0
import "qrc:/qml/views"
import "qrc:/qml/components"

// The company's numbers pages, each over its real view model without a
// signed-in account: what the controls ask of the view model and what the
// page shows of the numbers put into its list.
PageTestCase {
    id: testCase
    name: "NumbersViews"
    width: 400
    height: 700
    visible: true
    when: windowShown

    // What an administrator of a company billed "zel" is granted: every
    // feature these pages offer.
    GrantFixture { id: grants }

    function initTestCase() {
        RoleSeparation.informator = grants.informator("admin", "zel")
    }

    Component { id: numbersComponent; NumbersView { anchors.fill: parent } }
    Component { id: editComponent; EditNumberView { anchors.fill: parent } }
    Component { id: buyComponent; BuyNumberView { anchors.fill: parent } }
    Component { id: cityComponent; ServiceCityNumbers { anchors.fill: parent } }
    Component { id: tollFreeComponent; Service8800Numbers { anchors.fill: parent } }
    Component { id: mobileComponent; ServiceMobileNumbers { anchors.fill: parent } }
    Component { id: profileComponent; ProfileExtView { anchors.fill: parent } }

    SignalSpy { id: pushed; signalName: "pushPageToStack" }
    // Page tests before this one may have left an account current.
    HistoryFixture { id: accounts }
    SignalSpy { id: hidden; signalName: "hideMe" }

    function create(component, properties) {
        const page = createTemporaryObject(component, testCase, properties ? properties : {})
        verify(page)
        verify(Frames.drawn(page))
        return page
    }

    function entry(number, type, extra) {
        return Object.assign({ number: number, name: "Office", ctype: type, description: "", status: "active" },
                             extra ? extra : {})
    }

    function companyNumbers() {
        return [entry("74951230301", "DID", { description: "Reception" }),
                entry("74951230302", "DIDGOLD", { delete_timestamp: 1785531599 }),
                entry("88001230100", "Free")]
    }

    function test_numbersByKind() {
        const page = create(numbersComponent)
        page.viewModel.allNumbersModel.setPurchasedNumbers(companyNumbers())
        const list = findChild(page, "numbersList")
        tryCompare(list, "count", 2)
        verify(findChild(page, "landlineTab"))
        verify(findChild(page, "tollfreeTab"))
        // Mobile numbers are for customers on credit only.
        verify(!findChild(page, "mobileTab"))
        // The list makes its rows in the frame after its count has changed.
        tryVerify(() => findChild(list, "numberRow_74951230302") && findChild(list, "numberRow_74951230301"))
        const due = findChild(list, "numberRow_74951230302")
        verify(findChild(due, "restoreNumber_74951230302").visible)
        verify(!findChild(due, "deleteNumber_74951230302").visible)
        verify(findChild(list, "deleteNumber_74951230301").visible)

        mouseClick(findChild(page, "tollfreeTab"))
        tryCompare(list, "count", 1)
        pushed.target = page.viewModel
        pushed.clear()
        mouseClick(findChild(page, "buyNumberButton"))
        compare(pushed.count, 1)
        compare(pushed.signalArguments[0][0], "qrc:/qml/views/BuyNumberView.qml")

        mouseClick(findChild(page, "numberFees"))
        compare(pushed.signalArguments[1][0], "qrc:/qml/views/Service8800Numbers.qml")
    }

    function test_deletionWithoutAccountEndsBusy() {
        accounts.useNoAccount()
        const page = create(numbersComponent)
        page.viewModel.allNumbersModel.setPurchasedNumbers(companyNumbers())
        const button = findChild(page, "deleteNumber_74951230301")
        tryVerify(() => button && button.visible)
        mouseClick(button)
        verify(page.viewModel.busy)
        verify(findChild(page, "numbersBusy").visible)
        tryCompare(page.viewModel, "busy", false, 10000)
        verify(!findChild(page, "numbersBusy").visible)
    }

    // The last number cannot go.
    function test_lastNumberCannotBeDeleted() {
        const page = create(numbersComponent)
        page.viewModel.allNumbersModel.setPurchasedNumbers([entry("74951230301", "DID")])
        const list = findChild(page, "numbersList")
        tryCompare(list, "count", 1)
        tryVerify(() => findChild(list, "deleteNumber_74951230301"))
        verify(!findChild(list, "deleteNumber_74951230301").visible)
        verify(findChild(page, "numbersEmpty").visible === false)
    }

    function test_editingOpensTheForm() {
        const page = create(numbersComponent)
        page.viewModel.allNumbersModel.setPurchasedNumbers(companyNumbers())
        const list = findChild(page, "numbersList")
        tryCompare(list, "count", 2)
        tryVerify(() => findChild(list, "numberRow_74951230301"))
        const row = findChild(list, "numberRow_74951230301")
        compare(row.description, "Reception")
        pushed.target = page.viewModel
        pushed.clear()
        mouseClick(row)
        compare(pushed.count, 1)
        compare(pushed.signalArguments[0][0], "qrc:/qml/views/EditNumberView.qml")
        // What the form hands back replaces the entry.
        page.viewModel.updateNumberInfo(entry("74951230301", "DID", { description: "Sales" }))
        compare(row.description, "Sales")
    }

    function test_editForm() {
        const page = create(editComponent, { numberInfo: entry("74951230301", "DID", { description: "Reception" }) })
        compare(page.viewModel.description, "Reception")
        compare(findChild(page, "editedNumber").text, "+7 (495) 123-03-01")
        const field = findChild(page, "descriptionField").field
        field.forceActiveFocus()
        field.selectAll()
        keyClick(Qt.Key_S)
        compare(page.viewModel.description, "s")
        mouseClick(findChild(page, "saveDescription"))
        verify(!page.viewModel.saving)
        hidden.target = page.viewModel
        hidden.clear()
        mouseClick(findChild(page, "editNumberBackButton"))
        compare(hidden.count, 1)
    }

    // Without an account the regions cannot be loaded: the page says so and
    // asks again on request.
    function test_purchaseTellsAFailedLoad() {
        const page = create(buyComponent, { type: 0 })
        const banner = findChild(page, "buyNumberFailure")
        tryCompare(banner, "visible", true, 15000)
        verify(!page.viewModel.loadingRegions)
        verify(!findChild(page, "buySelectedNumber").enabled)
        clickWhenPlaced(findChild(page, "retryBuyNumber"))
        verify(!banner.visible)
        tryCompare(banner, "visible", true, 15000)
        hidden.target = page.viewModel
        hidden.clear()
        mouseClick(findChild(page, "buyNumberBackButton"))
        compare(hidden.count, 1)
    }

    function test_serviceNumberPages_data() {
        return [
            { tag: "city", component: cityComponent, type: 0 },
            { tag: "toll-free", component: tollFreeComponent, type: 1 },
            { tag: "mobile", component: mobileComponent, type: 2 }
        ]
    }

    function test_serviceNumberPages(data) {
        // Without an account the list cannot load; an account left by an
        // earlier test would have the page wait for its token instead.
        accounts.useNoAccount()
        const page = create(data.component)
        compare(page.viewModel.numberType, data.type)
        tryCompare(findChild(page, "serviceNumbersFailed"), "visible", true, 15000)
        pushed.target = page.viewModel
        pushed.clear()
        clickWhenPlaced(findChild(page, "buyServiceNumber"))
        compare(pushed.count, 1)
        compare(pushed.signalArguments[0][0], "qrc:/qml/views/BuyNumberView.qml")
        clickWhenPlaced(findChild(page, "retryServiceNumbers"))
        verify(page.viewModel.loading)
    }

    function test_profileOpensTheBusinessPages_data() {
        return [
            { tag: "numbers", entry: "numbersEntry", url: "qrc:/qml/views/NumbersView.qml" },
            { tag: "payments", entry: "paymentsEntry", url: "qrc:/qml/views/PaymentsView.qml" }
        ]
    }

    function test_profileOpensTheBusinessPages(data) {
        const page = create(profileComponent)
        const section = findChild(page, "businessSection")
        // Only administrators see it, as the grants say.
        RoleSeparation.informator = grants.informator("employee", "zel")
        verify(!section.visible)
        RoleSeparation.informator = grants.informator("admin", "zel")
        verify(section.visible)
        verify(Frames.drawn(page))
        pushed.target = page.viewModel
        pushed.clear()
        mouseClick(findChild(page, data.entry))
        compare(pushed.count, 1)
        compare(pushed.signalArguments[0][0], data.url)
    }
}
