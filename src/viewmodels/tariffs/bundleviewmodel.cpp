/*
 * Describes the customer's current bundle from a bundles-manager subscription. Each report
 * replaces the held bundle, refills the line model and announces the fee and MGP texts again.
 * Those texts are computed on demand from the held bundle by fixed line keys. Until the manager
 * reports the Loaded state, the name shown is a translated placeholder and loading stays true.
 */
#include "bundleviewmodel.h"

#include "connectors/bundleconnector.h"
#include "languagechangenotifier.h"
#include "mybundleconnector.h"
#include "valuesofbundlemodel.h"
#include "valuesofbundlemodelwhithoutprice.h"

#include <QCoreApplication>

namespace ViewModel {

namespace {

// Keys of the bundle lines that the fee and MGP properties look up.
constexpr char kSubscriptionFee[] = "license_fee";
constexpr char kMgp[] = "mgp";

} // namespace

BundleModel::BundleModel(QObject *parent)
    : Base(parent)
    , m_values(new ValuesOfBundleModel(this))
    , m_valuesWithoutPrice(new ValuesOfBundleModelWhithoutPrice(this))
    , m_bundleName(QCoreApplication::translate("QObject", "Loading..."))
{
    m_valuesWithoutPrice->setSourceModel(m_values);
    m_valuesWithoutPrice->setSortRole(ValuesOfBundleModel::roleGroupName);
    WireFrameConnector::Bundle connector(this);
    // Only the current bundle of each report is used; the scheduled one is ignored.
    Q_EMIT inqueueAction(new Interactor::Action::IA_MyBundleConnector(
        this, [this](Bundle::BundlePtr current, Bundle::BundlePtr, BundlesManager::State state) {
            onBundles(current, state);
        }));
    // Only the placeholder is this screen's text; the bundle's own lines are
    // named when the bundle is read again.
    LanguageChangeNotifier::onChange(this, [this] {
        if (!m_loading)
            return;
        m_bundleName = QCoreApplication::translate("QObject", "Loading...");
        Q_EMIT bundleNameChanged();
    });
}

QAbstractItemModel *BundleModel::bundleDescriptionModel() const
{
    return m_valuesWithoutPrice;
}

QString BundleModel::subscriptionFeeValue() const
{
    return valueText(kSubscriptionFee);
}

QString BundleModel::subscriptionFeeName() const
{
    return valueName(kSubscriptionFee);
}

QString BundleModel::mgpValue() const
{
    return valueText(kMgp);
}

QString BundleModel::mgpName() const
{
    return valueName(kMgp);
}

bool BundleModel::backKeyPressed()
{
    Q_EMIT backKey();
    return true;
}

void BundleModel::updateModel(const Bundle::BundlePtr &bundle)
{
    m_bundle = bundle;
    // The bundle must not be null here; onBundles() checks this before calling.
    m_values->update(bundle->values());
    // All four notifications fire on every update, even when the texts are unchanged, because they
    // are derived from the held bundle.
    Q_EMIT subscriptionFeeValueChanged();
    Q_EMIT subscriptionFeeNameChanged();
    Q_EMIT mgpValueChanged();
    Q_EMIT mgpNameChanged();
}

void BundleModel::onBundles(const Bundle::BundlePtr &current, BundlesManager::State state)
{
    // A report without a current bundle changes nothing, not even the loading flag.
    if (!current)
        return;
    updateModel(current);
    const bool loaded = state == BundlesManager::Loaded;
    const QString name = loaded ? current->title() : QCoreApplication::translate("QObject", "Loading...");
    // Equal values mean the flag is stale. For example, loading true with state Loaded sets
    // loading to false and emits loadingChanged(). Loading false with state Loaded leaves the flag
    // alone.
    if (m_loading == loaded) {
        m_loading = !loaded;
        Q_EMIT loadingChanged();
    }
    if (m_bundleName != name) {
        m_bundleName = name;
        Q_EMIT bundleNameChanged();
    }
}

QString BundleModel::valueText(const char *srcName) const
{
    if (!m_bundle)
        return {};
    const ValueOfBundle::ValueOfBundlePtr value = m_bundle->value(QLatin1String(srcName));
    if (!value)
        return QStringLiteral("");
    // The amount and unit are joined by one space, so the value 300 with unit "min" gives "300
    // min".
    return value->value().toString() + QLatin1Char(' ') + value->unitName();
}

QString BundleModel::valueName(const char *srcName) const
{
    if (!m_bundle)
        return {};
    const ValueOfBundle::ValueOfBundlePtr value = m_bundle->value(QLatin1String(srcName));
    return value ? value->name() : QStringLiteral("");
}

} // namespace ViewModel
