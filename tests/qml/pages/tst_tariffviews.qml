import QtQuick
import QtQuick.Controls
import QtTest
import Zel.Test 1.0
import Zel.ViewModel 3.0
import "qrc:/qml/views"
import "qrc:/qml/components"

// The tariff pages over their real view models with nobody signed in: what
// the pages show while nothing is known, and what their controls ask of the
// view models.
PageTestCase {
    id: testCase
    name: "TariffViews"
    width: 400
    height: 700
    visible: true
    when: windowShown

    Component { id: servicesComponent; ServicesView { anchors.fill: parent } }
    Component { id: bundleComponent; BundleView { anchors.fill: parent } }
    Component { id: bundleListComponent; BundleListView { anchors.fill: parent } }
    Component { id: feeComponent; SubscriptionFeeView { anchors.fill: parent } }
    Component { id: profileComponent; ProfileExtView { anchors.fill: parent } }
    Component {
        id: informerComponent
        Item {
            width: 300
            height: 80
            property alias informer: informer
            Column {
                anchors.fill: parent
                QuotaInformer { id: informer; width: parent.width; caption: "Minutes"; unit: "min" }
            }
        }
    }

    SignalSpy { id: pushed; signalName: "pushPageToStack" }
    SignalSpy { id: hidden; signalName: "hideMe" }
    SignalSpy { id: workplaces; signalName: "showWorkplaces" }
    SignalSpy { id: attention; signalName: "attention" }

    function create(component) {
        const page = createTemporaryObject(component, testCase)
        verify(page)
        verify(Frames.drawn(page))
        return page
    }

    function test_servicesWhileNothingIsKnown() {
        // As made, before the bundles' state arrives: the shared manager may
        // have failed and be waiting to try again by the next frame.
        const page = createTemporaryObject(servicesComponent, testCase)
        verify(page)
        const services = page.viewModel
        compare(findChild(page, "currentBundleTitle").text, "Loading...")
        verify(findChild(page, "bundleBusy").visible)
        verify(Frames.drawn(page))
        verify(!findChild(page, "nextBundleNotice").visible)
        verify(!findChild(page, "feeEntry").enabled)
        compare(findChild(findChild(page, "minutesInformer"), "quotaValue").text, "Not included")
        verify(!findChild(findChild(page, "minutesInformer"), "quotaBar").visible)
        verify(!page.changeFailed)
    }

    function test_servicesOpenTheirPages() {
        const page = create(servicesComponent)
        pushed.target = page.viewModel
        pushed.clear()
        mouseClick(findChild(page, "bundleDetailsEntry"))
        compare(pushed.count, 1)
        compare(pushed.signalArguments[0][0], "qrc:/qml/views/BundleView.qml")
        // No fee known: the breakdown stays closed.
        page.viewModel.showSubscriptionFeeSlot()
        compare(pushed.count, 1)
        workplaces.target = page.viewModel
        workplaces.clear()
        mouseClick(findChild(page, "workplacesEntry"))
        compare(workplaces.count, 1)
        hidden.target = page.viewModel
        hidden.clear()
        mouseClick(findChild(page, "servicesBackButton"))
        compare(hidden.count, 1)
        // The back key closes the page the same way.
        page.viewModel.backKey()
        compare(hidden.count, 2)
    }

    // A failed change offers its retry, which takes the change back.
    function test_servicesOfferARetryAfterAFailedChange() {
        const page = create(servicesComponent)
        page.viewModel.bundleSetError()
        const banner = findChild(page, "bundleErrorBanner")
        verify(banner.visible)
        clickWhenPlaced(findChild(page, "retryButton"))
        verify(!banner.visible)
        page.viewModel.bundleSetError()
        verify(banner.visible)
        page.viewModel.bundleSetSuccess()
        verify(!banner.visible)
    }

    function test_quotaInformer_data() {
        return [
            { tag: "part left", available: 30, total: 100, text: "30 of 100 min", bar: true },
            { tag: "all used", available: 0, total: 100, text: "0 of 100 min", bar: true },
            { tag: "none included", available: 0, total: 0, text: "Not included", bar: false }
        ]
    }

    function test_quotaInformer(data) {
        const holder = create(informerComponent)
        holder.informer.available = data.available
        holder.informer.total = data.total
        compare(findChild(holder.informer, "quotaValue").text, data.text)
        const bar = findChild(holder.informer, "quotaBar")
        compare(bar.visible, data.bar)
        compare(bar.max, data.total)
        compare(bar.diagramItems.length, 1)
        compare(bar.diagramItems[0].to, data.available)
    }

    function test_bundlePageWhileLoading() {
        const page = create(bundleComponent)
        compare(page.viewModel.bundleName, "Loading...")
        verify(page.viewModel.loading)
        verify(findChild(page, "bundleLoading").visible)
        verify(!findChild(page, "pricesSection").visible)
        verify(!findChild(page, "bundleEmpty").visible)
        hidden.target = page.viewModel
        hidden.clear()
        mouseClick(findChild(page, "bundleBackButton"))
        compare(hidden.count, 1)
    }

    function test_bundleListWithoutOffers() {
        const page = create(bundleListComponent)
        compare(page.list.count, 0)
        verify(findChild(page, "offersEmpty").visible)
        hidden.target = page.viewModel
        hidden.clear()
        page.viewModel.bundleSetSuccess()
        compare(hidden.count, 1)
        // A failed change is told through the application's alert.
        attention.target = page.viewModel
        attention.clear()
        page.viewModel.bundleSetError()
        compare(attention.count, 1)
        compare(attention.signalArguments[0][0], "Bundle not changed")
        // Asking for a switch goes through a confirmation first.
        page.confirmSwitch("pro", "PRO")
        compare(attention.count, 2)
        compare(attention.signalArguments[1][3].length, 2)
    }

    function test_feePageWithoutCharges() {
        const page = create(feeComponent)
        verify(findChild(page, "chargesEmpty").visible)
        verify(!findChild(page, "chargesSection").visible)
        compare(findChild(page, "feeTotal").text, "")
        hidden.target = page.viewModel
        hidden.clear()
        mouseClick(findChild(page, "feeBackButton"))
        compare(hidden.count, 1)
    }

    // The services are the company's: only an administrator's profile leads
    // to them.
    function test_profileLeadsAdministratorsToServices() {
        const page = create(profileComponent)
        verify(!page.viewModel.isAdmin)
        verify(!findChild(page, "servicesEntry").visible)
    }
}
