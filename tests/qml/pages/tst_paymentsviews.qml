import QtQuick
import QtQuick.Controls
import QtTest
import Zel.ViewModel 3.0
import "qrc:/qml/views"

// The payments page and the card-payment page over their real view models
// without a signed-in account.
TestCase {
    id: testCase
    name: "PaymentsViews"
    width: 400
    height: 700
    visible: true
    when: windowShown

    Component { id: paymentsComponent; PaymentsView { anchors.fill: parent } }
    Component { id: cardComponent; PaymentsCardView { anchors.fill: parent } }

    SignalSpy { id: hidden; signalName: "hideMe" }
    SignalSpy { id: alerts; signalName: "attention2" }
    SignalSpy { id: busy; signalName: "busyChanged" }

    function create(component, properties) {
        const page = createTemporaryObject(component, testCase, properties ? properties : {})
        verify(page)
        waitForRendering(page)
        return page
    }

    function test_amountStartsWithinTheLimits_data() {
        return [
            { tag: "opened without amount", amount: 0, shown: "100" },
            { tag: "opened with an amount", amount: 700, shown: "700" },
            { tag: "above one payment", amount: 20000, shown: "15000" }
        ]
    }

    function test_amountStartsWithinTheLimits(data) {
        const page = create(paymentsComponent, { amount: data.amount })
        compare(findChild(page, "paymentAmount").text, data.shown)
        compare(page.viewModel.currency, "RUB")
    }

    // Without an account the contract cannot be checked: the failure is
    // told with a retry, and the history is empty once it stopped loading.
    function test_payByCardWithoutAccount() {
        const page = create(paymentsComponent)
        alerts.target = page.viewModel
        busy.target = page.viewModel
        tryCompare(page.viewModel, "historyLoading", false, 15000)
        verify(findChild(page, "noPaymentHistory").visible)
        alerts.clear()
        busy.clear()
        const amount = findChild(page, "paymentAmount")
        amount.forceActiveFocus()
        amount.selectAll()
        keyClick(Qt.Key_5)
        keyClick(Qt.Key_0)
        keyClick(Qt.Key_0)
        compare(page.enteredAmount, 500)
        mouseClick(findChild(page, "payByCard"))
        verify(busy.count >= 1)
        tryCompare(page.viewModel, "busy", false, 15000)
        tryVerify(() => alerts.count >= 1, 15000)
        const actions = alerts.signalArguments[alerts.count - 1][3]
        compare(actions.length, 2)
        compare(actions[0].text, "Retry")
    }

    // A failure of the history alone offers no payment to retry.
    function test_historyFailureOffersNoRetry() {
        const page = create(paymentsComponent)
        alerts.target = page.viewModel
        alerts.clear()
        page.viewModel.noNetworkErr()
        compare(alerts.count, 1)
        compare(alerts.signalArguments[0][3].length, 1)
    }

    function test_backButtonCloses() {
        const page = create(paymentsComponent)
        hidden.target = page.viewModel
        hidden.clear()
        mouseClick(findChild(page, "paymentsBackButton"))
        compare(hidden.count, 1)
    }

    function test_cardPageClosesOnceThePaymentIsDone() {
        const page = create(cardComponent, { webUrl: "https://secure.payonline.invalid/pay" })
        hidden.target = page.viewModel
        hidden.clear()
        page.viewModel.checkUrl("https://secure.payonline.invalid/pay?OrderId=1")
        compare(hidden.count, 0)
        page.viewModel.checkUrl("https://secure.payonline.invalid/pay?OrderId=1&returnUrl=https://business.zel.invalid/ok")
        verify(page.viewModel.paymentDone)
        compare(hidden.count, 1)
        mouseClick(findChild(page, "closePaymentPage"))
        compare(hidden.count, 2)
    }
}
