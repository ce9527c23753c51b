/*
 * Feeds the bundle-list page two chains of models. The first holds the bundles on offer, filtered
 * to hide the customer's current bundle. The second holds the lines of one chosen bundle, sorted
 * by group name and shown without the price. Bundles from a queued requestor are stored both in
 * the model and as a plain list, and loadDescriptionForBundle() searches that list by name. The
 * name of the current bundle comes from a bundles-manager subscription and is handed to the
 * filter.
 */
#include "bundlelistviewmodel.h"

#include "bundlechange.h"
#include "bundlesmodel.h"
#include "bundlesmodelrequestor.h"
#include "connectors/bundlelistconnector.h"
#include "filteredbundlesmodel.h"
#include "mybundleconnector.h"
#include "setbundlecustomer.h"
#include "valuesofbundlemodel.h"
#include "valuesofbundlemodelwhithoutprice.h"

namespace ViewModel {

BundleList::BundleList(QObject *parent)
    : Base(parent)
    , m_bundles(new BundlesModel(this))
    , m_filteredBundles(new FilteredBundlesModel(this))
    , m_values(new ValuesOfBundleModel(this))
    , m_valuesWithoutPrice(new ValuesOfBundleModelWhithoutPrice(this))
{
    // Each proxy gets its source model here, in the constructor, and keeps it for the view model's
    // life.
    m_valuesWithoutPrice->setSourceModel(m_values);
    m_valuesWithoutPrice->setSortRole(ValuesOfBundleModel::roleGroupName);
    m_filteredBundles->setSourceModel(m_bundles);
    WireFrameConnector::BundleList connector(this);

    using namespace Interactor::Action;
    requestBundles();
    Q_EMIT inqueueAction(new IA_MyBundleConnector(
        this, [this](Bundle::BundlePtr current, Bundle::BundlePtr, BundlesManager::State) {
            // A report without a current bundle keeps whatever name was excluded before.
            if (current)
                m_filteredBundles->setExcludeBundleName(current->name());
        }));
}

QAbstractItemModel *BundleList::bundlesModel() const
{
    return m_filteredBundles;
}

QAbstractItemModel *BundleList::bundleDescriptionModel() const
{
    return m_valuesWithoutPrice;
}

bool BundleList::backKeyPressed()
{
    Q_EMIT backKey();
    return true;
}

void BundleList::loadDescriptionForBundle(const QString &name)
{
    // Every bundle with a matching name is loaded in turn. With duplicate names, the lines of the
    // last match are the ones left shown.
    for (const Bundle::BundlePtr &bundle : std::as_const(m_bundleList)) {
        if (bundle && bundle->name() == name)
            m_values->update(bundle->values());
    }
}

void BundleList::requestBundles()
{
    using Interactor::Action::IA_BundlesModelRequestor;
    auto *offer = new IA_BundlesModelRequestor(thread());
    connect(offer, &IA_BundlesModelRequestor::bundlesReady, this, &BundleList::updateModel);
    connect(offer, &IA_BundlesModelRequestor::error, this, &BundleList::bundlesError);
    Q_EMIT inqueueAction(offer);
}

void BundleList::setBundle(const QString &name)
{
    // Both handlers only turn the outcome into a signal for the page. The shown bundles change
    // through the re-read that the helper queues.
    TariffScreens::queueBundleChange(
        this, new Interactor::Action::IA_SetBundleCustomer(name), [this] { Q_EMIT bundleSetSuccess(); },
        [this] { Q_EMIT bundleSetError(); });
}

void BundleList::trackEvent(const QVariant &data)
{
    Base::trackEvent(QStringLiteral("services"), data.toList(), false);
}

void BundleList::updateModel(const Bundle::BundleList &bundles)
{
    // The model and the stored list are replaced together, so a later lookup by name searches the
    // same bundles the page shows.
    m_bundles->update(bundles);
    m_bundleList = bundles;
}

} // namespace ViewModel
