/*
 * Drives the services overview from three sources queued at construction. A bundles-manager
 * subscription supplies the current and scheduled bundles, a charges request supplies the monthly
 * fee and its breakdown, and a remains request supplies the minutes and messages left. The last
 * bundle report is kept so that a language change can rebuild the title and the scheduled-change
 * text from it. Property setters here emit only on a real change. A bundle change or restore sets
 * loading, which a failure clears. Otherwise the next bundles report clears it, once its state is
 * neither Empty nor Loading.
 */
#include "servicesviewmodel.h"

#include "bundlechange.h"
#include "connectors/servicesconnector.h"
#include "getcustomercharges.h"
#include "getcustomeroptionsremains.h"
#include "languagechangenotifier.h"
#include "mybundleconnector.h"
#include "restorecustomerbundle.h"
#include "setbundlecustomer.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QVariantMap>

namespace ViewModel {

namespace {

// A count that changed is stored and announced; an equal one is left alone.
template<typename Notify> void assign(int &member, int value, Services *screen, Notify notify)
{
    if (member == value)
        return;
    member = value;
    Q_EMIT(screen->*notify)(value);
}

} // namespace

Services::Services(QObject *parent)
    : Base(parent)
    , m_currentBundleTitle(QCoreApplication::translate("QObject", "Loading..."))
{
    WireFrameConnector::Services connector(this);
    using namespace Interactor::Action;
    Q_EMIT inqueueAction(new IA_MyBundleConnector(
        this, [this](Bundle::BundlePtr current, Bundle::BundlePtr next, BundlesManager::State state) {
            onBundles(current, next, state);
        }));
    // Charges and remains are requested only here, so a later bundle change does not refresh them.
    auto *charges = new IA_GetCustomerCharges;
    connect(charges, &IA_GetCustomerCharges::finished, this, &Services::updateChargeList);
    Q_EMIT inqueueAction(charges);
    auto *remains = new IA_GetCustomerOptionsRemains;
    connect(remains, &IA_GetCustomerOptionsRemains::finished, this, &Services::onRemains);
    Q_EMIT inqueueAction(remains);
    LanguageChangeNotifier::onChange(this, [this] { retranslate(); });
}

void Services::retranslate()
{
    // onBundles() never touches the title without a current bundle, so the placeholder is
    // translated again here.
    if (!m_current) {
        m_currentBundleTitle = QCoreApplication::translate("QObject", "Loading...");
        Q_EMIT currentBundleTitleChanged(m_currentBundleTitle);
    }
    // Replaying the stored report rebuilds the scheduled-change text through tr() in the new
    // language.
    onBundles(m_current, m_next, m_bundlesState);
}

bool Services::backKeyPressed()
{
    Q_EMIT backKey();
    return true;
}

void Services::setBundle(const QString &name)
{
    if (name.isEmpty())
        return;
    TariffScreens::queueBundleChange(
        this, new Interactor::Action::IA_SetBundleCustomer(name), [this] { Q_EMIT bundleSetSuccess(); },
        [this] { onChangeFailed(); });
    // Loading is set once the change is queued. A failure clears it in onChangeFailed(); on
    // success it waits for the next bundles report.
    setLoading(true);
}

void Services::restoreBundle()
{
    TariffScreens::queueBundleChange(
        this, new Interactor::Action::IA_RestoreCustomerBundle, [this] { Q_EMIT bundleSetSuccess(); },
        [this] { onChangeFailed(); });
    setLoading(true);
}

void Services::showSubscriptionFeeSlot()
{
    // Nothing is pushed until the charges report a non-empty total.
    if (m_subscriptionFee.isEmpty())
        return;
    // The pushed page receives the stored total and the full charge list as its properties.
    const QVariantMap properties {{QStringLiteral("subscriptionFee"), QVariant::fromValue(m_subscriptionFee)},
                                  {QStringLiteral("chargeList"), QVariant::fromValue(m_chargeList)}};
    Q_EMIT pushPageToStack(QStringLiteral("qrc:/qml/views/SubscriptionFeeView.qml"), properties);
}

void Services::trackEvent(const QVariant &data)
{
    Base::trackEvent(QStringLiteral("services"), data.toList(), false);
}

void Services::updateChargeList(const Charge::ChargeList &chargeList, const Money &total)
{
    // Only the total is announced. The charge list is replaced on every report, even when the
    // total is unchanged.
    if (total != m_subscriptionFee) {
        m_subscriptionFee = total;
        Q_EMIT subscriptionFeeChanged(m_subscriptionFee);
    }
    m_chargeList = chargeList;
}

void Services::onBundles(const Bundle::BundlePtr &current, const Bundle::BundlePtr &next,
                         BundlesManager::State state)
{
    // These are stored first so that retranslate() can replay this exact report.
    m_current = current;
    m_next = next;
    m_bundlesState = state;
    // For example, state Loaded gives loading false, while Empty or Loading gives true.
    setLoading(state == BundlesManager::Empty || state == BundlesManager::Loading);
    // A report without a current bundle keeps the title and name as they were.
    if (current) {
        if (m_currentBundleTitle != current->title()) {
            m_currentBundleTitle = current->title();
            Q_EMIT currentBundleTitleChanged(m_currentBundleTitle);
        }
        if (m_currentBundleName != current->name()) {
            m_currentBundleName = current->name();
            Q_EMIT currentBundleNameChanged(m_currentBundleName);
        }
    }
    // Without a scheduled bundle, the explanation is left as it was.
    if (next) {
        m_nextBundleName = next->name();
        // Without a known date the change is still announced, only undated:
        // a change time of 0 would read as 01.01.1970.
        if (next->changeTime() > 0) {
            // The change time is taken as seconds since the epoch, turned into a local date and
            // printed as dd.MM.yyyy.
            const QDate changeDate = QDateTime::fromSecsSinceEpoch(next->changeTime()).date();
            setNextBundleExplanation(
                tr("The transition to the package '%1' will be implemented from %2")
                    .arg(next->title(), changeDate.toString(QStringLiteral("dd.MM.yyyy"))));
        } else {
            setNextBundleExplanation(
                tr("The transition to the package '%1' is scheduled").arg(next->title()));
        }
    }
    // A scheduled bundle with exactly the current bundle's name means no change is pending. The
    // text set just above is therefore cleared.
    if (current && next && current->name().compare(next->name(), Qt::CaseSensitive) == 0)
        setNextBundleExplanation(QString());
}

void Services::onRemains(int minutesThreshold, int minutesRemaining, int messagesThreshold,
                         int messagesRemaining)
{
    // The report gives the thresholds before the remaining counts. Each of the four values is
    // compared and announced on its own.
    assign(m_availableMinutes, minutesRemaining, this, &Services::availableMinutesChanged);
    assign(m_maxMinutes, minutesThreshold, this, &Services::maxMinutesChanged);
    assign(m_availableMessages, messagesRemaining, this, &Services::availableMessagesChanged);
    assign(m_maxMessages, messagesThreshold, this, &Services::maxMessagesChanged);
}

void Services::onChangeFailed()
{
    // Nothing was changed and the manager is not asked again: the bundle
    // shown is still the current one, so the screen stops waiting.
    setLoading(false);
    Q_EMIT bundleSetError();
}

void Services::setLoading(bool loading)
{
    // This guard keeps repeated states from re-emitting, for example two Loaded reports in a row.
    if (m_loading == loading)
        return;
    m_loading = loading;
    Q_EMIT loadingChanged();
}

void Services::setNextBundleExplanation(const QString &text)
{
    // An unchanged text emits nothing, so clearing an already empty explanation is silent.
    if (m_nextBundleExplanation == text)
        return;
    m_nextBundleExplanation = text;
    Q_EMIT nextBundleExplanationChanged();
}

} // namespace ViewModel
