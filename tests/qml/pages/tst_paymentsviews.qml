import QtQuick
import QtQuick.Controls
import QtTest
import QtWebView
import Zel.ViewModel 3.0
import Zel.Test 1.0
import "qrc:/qml/views"

// The payments page and the card-payment page over their real view models
// without a signed-in account.
PageTestCase {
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
    HistoryFixture { id: accounts }

    function create(component, properties) {
        const page = createTemporaryObject(component, testCase, properties ? properties : {})
        verify(page)
        verify(Frames.drawn(page))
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
        accounts.useNoAccount()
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

    // A payment that went through is told with a check mark, not the
    // warning sign of the failures.
    function test_paymentSuccessShowsACheckMark() {
        const page = create(paymentsComponent)
        page.viewModel.paySuccess()
        const dialog = findChild(page, "paymentSuccessful")
        verify(dialog)
        tryCompare(dialog, "opened", true)
        compare(dialog.title, "Payment successful!")
        compare(dialog.iconName, "task_alt")
        compare(dialog.actions.length, 1)
        compare(dialog.actions[0].text, "Great")
        verify(Frames.drawn(dialog.contentItem))
        mouseClick(findChild(dialog.contentItem, "alertButton0"))
        tryCompare(dialog, "visible", false)
    }

    function test_backButtonCloses() {
        const page = create(paymentsComponent)
        hidden.target = page.viewModel
        hidden.clear()
        mouseClick(findChild(page, "paymentsBackButton"))
        compare(hidden.count, 1)
    }

    // The gateway's pages in the card page's web view.
    readonly property string formPage: "data:text/html,cardform"
    readonly property string declinedPage: "data:text/html,declined"
    // The gateway's own page after a payment, which hands the customer back
    // to the operator's return page.
    readonly property string paidPage: "data:text/html,paid?TransactionId=7&returnUrl=https%3A%2F%2Fbusiness.zel.invalid%2Fsuccessful_payment.html"

    // The addresses the web view finished loading. Its address and its
    // loading flag change before a load starts, so only a finished load tells
    // that the page is in the view's history. The load's request lives only
    // while its signal is handled: its address is written down then.
    property var finishedLoads: []
    Connections {
        id: loads
        target: null
        function onLoadingChanged(request) {
            if (request.status === WebView.LoadSucceededStatus)
                testCase.finishedLoads = testCase.finishedLoads.concat([request.url.toString()])
        }
    }

    function waitForLoad(address) {
        tryVerify(() => testCase.finishedLoads.indexOf(address) >= 0, 15000, "the web view loaded " + address)
    }

    function openCard(address) {
        // The view starts its first load once the page is made: the spy is
        // on it before the events that carry the load are handled.
        const page = createTemporaryObject(cardComponent, testCase, { webUrl: address })
        verify(page)
        verify(page.web.webView)
        finishedLoads = []
        loads.target = page.web.webView
        hidden.target = page.viewModel
        hidden.clear()
        waitForLoad(address)
        return page
    }

    function goTo(page, address) {
        finishedLoads = []
        page.web.webView.url = address
        waitForLoad(address)
    }

    // The back key and the header's back button step back through the
    // gateway's pages first, then leave them.
    function test_cardPageBacksThroughTheGateway() {
        const page = openCard(formPage)
        goTo(page, declinedPage)
        tryVerify(() => page.web.canGoBack)
        mouseClick(findChild(page, "paymentsCardBackButton"))
        tryVerify(() => page.web.webView.url.toString() === formPage, 15000)
        compare(hidden.count, 0)
        tryVerify(() => !page.web.canGoBack)
        page.viewModel.backKey()
        compare(hidden.count, 1)
        verify(!page.viewModel.paymentDone)
    }

    // Every address reaches the view model: the gateway's hand-back closes
    // the page, once, whatever the user does next.
    function test_cardPageClosesOnceThePaymentIsDone() {
        const page = openCard(formPage)
        goTo(page, declinedPage)
        verify(!page.viewModel.paymentDone)
        compare(hidden.count, 0)
        page.web.webView.url = paidPage
        tryVerify(() => page.viewModel.paymentDone, 15000)
        compare(hidden.count, 1)
        verify(!page.web.visible)
        mouseClick(findChild(page, "paymentsCardCloseButton"))
        page.viewModel.backKey()
        compare(hidden.count, 1)
    }

    function test_cardPageCanBeClosed() {
        const page = openCard(formPage)
        mouseClick(findChild(page, "paymentsCardCloseButton"))
        compare(hidden.count, 1)
        verify(!page.viewModel.paymentDone)
    }

    // A page that cannot be reached is told in place with a way to try
    // again, never a spinner for good; the engine's words come as plain text.
    function test_cardPageTellsAFailedLoad() {
        const page = create(cardComponent, { webUrl: "http://127.0.0.1:9/payment/?Amount=500.00" })
        hidden.target = page.viewModel
        hidden.clear()
        tryVerify(() => page.web.failed, 15000)
        const failure = findChild(page, "webFailure")
        verify(failure.visible)
        verify(!findChild(page, "webLoading").visible)
        const detail = findChild(page, "webFailureDetail")
        compare(detail.textFormat, Text.PlainText)
        verify(detail.text.length > 0)
        mouseClick(findChild(page, "webRetry"))
        tryVerify(() => page.web.failed, 15000)
        compare(hidden.count, 0)
    }
}
