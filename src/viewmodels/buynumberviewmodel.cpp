/*
 * Drives the number-purchase page through three requests queued with inqueueAction: the regions
 * for a number kind, then the priced offers in the selected region, then the purchase of the
 * selected offer. Each answer feeds the next step. regionsReceived picks a region and calls
 * requestPhones, and a finished purchase waits SuccessDelayMs before purchaseConfirmed reports it.
 * The loading and buying flags are set before each request and cleared on its answer or its error.
 * m_phones and m_selectedPhoneIndex are shared by selectedPhone and buyPhone, which both check the
 * index against the current list.
 */
#include "buynumberviewmodel.h"

#include "addadditionalnumbertocustomer.h"
#include "bundle.h"
#include "bundlesmanager.h"
#include "connectors/buynumberconnector.h"
#include "getnewnumberlistwhithprice.h"
#include "getnumbercodesregions.h"
#include "mybundleconnector.h"
#include "newnumbersmodel.h"
#include "numberformatter.h"
#include "viewmodelslog.h"

namespace ViewModel {

using namespace Interactor::Action;

BuyNumber::BuyNumber(QObject *parent)
    : Base(parent)
    , m_phonesModel(new NewNumbersModel(this))
{
    // The connector is a local object, so it is destroyed when the constructor returns; only what
    // it does to this object while it exists is kept.
    WireFrameConnector::BuyNumber connector(this);
}

bool BuyNumber::backKeyPressed()
{
    Q_EMIT backKey();
    return true;
}

QAbstractItemModel *BuyNumber::phonesModel() const
{
    return m_phonesModel;
}

QString BuyNumber::selectedPhone() const
{
    // Both bounds are checked because the page can set the index before any offers arrive, or keep
    // one from a longer earlier list. An index out of range yields an empty string.
    if (m_selectedPhoneIndex < 0 || m_selectedPhoneIndex >= m_phones.size()) {
        qCWarning(lcViewModels) << Q_FUNC_INFO << "invalid phone index";
        return {};
    }
    return m_phones.at(m_selectedPhoneIndex)->number();
}

void BuyNumber::setSelectedRegion(const QString &selectedRegion)
{
    // The setters emit only on a real change, so a binding that writes back the same value stops
    // here.
    if (m_selectedRegion == selectedRegion)
        return;
    m_selectedRegion = selectedRegion;
    Q_EMIT selectedRegionChanged(selectedRegion);
}

void BuyNumber::setSelectedPhoneIndex(int selectedPhoneIndex)
{
    if (m_selectedPhoneIndex == selectedPhoneIndex)
        return;
    m_selectedPhoneIndex = selectedPhoneIndex;
    Q_EMIT selectedPhoneIndexChanged();
}

void BuyNumber::updateData(int type)
{
    // Undefined requests nothing itself: resolveTypeFromBundle later calls back into updateData
    // with a concrete kind.
    if (type == JsonRpcApi::Undefined) {
        resolveTypeFromBundle();
        return;
    }
    setLoadingRegions(true);
    auto *request = new IA_GetNumberCodesRegions(JsonRpcApi::NumberTypeCode(type));
    connect(request, &IA_GetNumberCodesRegions::received, this, &BuyNumber::regionsReceived);
    // The page offers to ask again; it must not keep spinning meanwhile.
    connect(request, &IA_GetNumberCodesRegions::error, this, [this](ConnectionErrors::Type error) {
        setLoadingRegions(false);
        Q_EMIT connectionError(error);
    });
    Q_EMIT inqueueAction(request);
}

void BuyNumber::resolveTypeFromBundle()
{
    // The onboarding opens the page without a kind: the customer's bundle
    // tells it, now and at every later reload of the bundle.
    if (m_followingBundle)
        return;
    // The flag is set before the request, so a second Undefined call subscribes nothing new, even
    // before the bundle has arrived.
    m_followingBundle = true;
    Q_EMIT inqueueAction(new IA_MyBundleConnector(
        this,
        [this](const Bundle::BundlePtr &current, const Bundle::BundlePtr &, BundlesManager::State state) {
            // States other than Loaded, or a null bundle, are skipped. Each later Loaded state
            // with a bundle asks for regions again.
            if (state != BundlesManager::Loaded || !current)
                return;
            // A bundle with exactly that name asks for Free numbers; any other name asks for DID.
            updateData(current->name() == QLatin1String("only_800_2.0") ? JsonRpcApi::Free : JsonRpcApi::DID);
        }));
}

void BuyNumber::regionsReceived(const JsonRpcApi::KovNumberCodesRegions &regions)
{
    QStringList labels;
    // Entries are added to the existing hash rather than replacing it, so a label seen again takes
    // its newest code.
    for (const auto &[code, label] : regions) {
        labels << label;
        m_regionCodes.insert(label, code);
    }
    m_regions = labels;
    setLoadingRegions(false);
    // The region the user chose stays while it is still offered; otherwise
    // the first one offered, in the server's order.
    if (!m_regions.contains(m_selectedRegion))
        setSelectedRegion(m_regions.isEmpty() ? QString() : m_regions.first());
    Q_EMIT regionsModelChanged();
    requestPhones();
}

void BuyNumber::requestPhones()
{
    setLoadingPhones(true);
    // The region's code is looked up by its label; a label missing from the hash gives an empty
    // code. OffersWanted (10) is passed as the number of offers.
    auto *request = new IA_GetNewNumberListWhithPrice(m_regionCodes.value(m_selectedRegion), OffersWanted);
    connect(request, &IA_GetNewNumberListWhithPrice::finished, this,
            [this](const NewNumber::NewNumberList &list) {
                // The list, the model and the index signal change together, so selectedPhone,
                // which reads m_phones, matches the model. The index itself is kept, not reset.
                m_phones = list;
                m_phonesModel->update(list);
                setLoadingPhones(false);
                Q_EMIT phonesModelChanged();
                Q_EMIT selectedPhoneIndexChanged();
            });
    // Without offers there is nothing to choose: the page says so and offers
    // to ask again instead of waiting for ever.
    connect(request, &IA_GetNewNumberListWhithPrice::error, this, [this] {
        setLoadingPhones(false);
        Q_EMIT connectionError(ConnectionErrors::UnknownError);
    });
    Q_EMIT inqueueAction(request);
}

void BuyNumber::buyPhone()
{
    // With the index outside the current offers nothing is sent, and the buying flag stays as it
    // was.
    if (m_selectedPhoneIndex < 0 || m_selectedPhoneIndex >= m_phones.size()) {
        qCWarning(lcViewModels) << "Incorrect selected phone index";
        return;
    }
    // A second tap while one purchase runs would buy a second number.
    if (m_buying)
        return;
    setBuying(true);
    // The number is captured by value now, because a new offer list may replace m_phones before
    // the answer comes.
    const QString number = m_phones.at(m_selectedPhoneIndex)->number();
    auto *request = new IA_AddAdditionalNumberToCustomer(number);
    connect(request, &IA_AddAdditionalNumberToCustomer::finished, this, [this, number] {
        // m_buying stays true through the pause, so the guard above also blocks taps during these
        // 4000 ms. purchaseConfirmed clears it.
        Platform::startPause(m_successTimer, std::chrono::milliseconds(SuccessDelayMs), Qt::CoarseTimer, this,
                             this, [this, number] { purchaseConfirmed(number); });
    });
    connect(request, &IA_AddAdditionalNumberToCustomer::error, this, [this] {
        // An error clears the flag at once, so the user can tap again.
        setBuying(false);
        Q_EMIT connectionError(ConnectionErrors::UnknownError);
    });
    Q_EMIT inqueueAction(request);
}

void BuyNumber::purchaseConfirmed(const QString &number)
{
    setBuying(false);
    Q_EMIT requestCustomerNumbers();
    const QString title = tr("The phone number is reserved!");
    const QString firstLabel =
        tr("We have reserved the number\n%1\nfor your account").arg(NumberFormatter().format(number));
    const QString secondLabel = tr("Number will be available within a few minutes");
    Q_EMIT pushSuccessPage(title, firstLabel, secondLabel);
    // The region is read at confirmation time, so a region changed during the pause is the one
    // that gets tracked.
    trackEvent(QVariantList {QStringLiteral("done"), m_selectedRegion});
}

void BuyNumber::trackEvent(const QVariant &data)
{
    // Both tracking methods pass the page's list to Base under their own category.
    Base::trackEvent(QStringLiteral("number_choice"), data.toList(), false);
}

void BuyNumber::trackRegistrationEvent(const QVariant &data)
{
    Base::trackEvent(QStringLiteral("registration"), data.toList(), false);
}

void BuyNumber::setLoadingRegions(bool loading)
{
    // Because these setters emit only on a change, both the success path and the error path can
    // clear the flag without causing a duplicate notification.
    if (m_loadingRegions == loading)
        return;
    m_loadingRegions = loading;
    Q_EMIT loadingRegionsChanged();
}

void BuyNumber::setLoadingPhones(bool loading)
{
    if (m_loadingPhones == loading)
        return;
    m_loadingPhones = loading;
    Q_EMIT loadingPhonesChanged();
}

void BuyNumber::setBuying(bool buying)
{
    if (m_buying == buying)
        return;
    m_buying = buying;
    Q_EMIT buyingNumberInProgressChanged();
}

} // namespace ViewModel
