#pragma once

#include "bundle.h"
#include "bundlesmanager.h"
#include "charge.h"
#include "money.h"
#include "viewmodelbase.h"

#include <QString>
#include <QVariant>

namespace ViewModel {

// The services overview: the customer's current bundle and a scheduled
// change of it, the monthly fee with its breakdown, and what remains of the
// bundle's minutes and messages. Changing or taking back a scheduled change
// of bundle starts here.
class Services : public Base
{
    Q_OBJECT
    Q_PROPERTY(QString currentBundleTitle READ currentBundleTitle NOTIFY currentBundleTitleChanged)
    Q_PROPERTY(QString currentBundleName READ currentBundleName NOTIFY currentBundleNameChanged)
    Q_PROPERTY(QString nextBundleExplanation READ nextBundleExplanation NOTIFY nextBundleExplanationChanged)
    Q_PROPERTY(int availableMinutes READ availableMinutes NOTIFY availableMinutesChanged)
    Q_PROPERTY(int maxMinutes READ maxMinutes NOTIFY maxMinutesChanged)
    Q_PROPERTY(int availableMessages READ availableMessages NOTIFY availableMessagesChanged)
    Q_PROPERTY(int maxMessages READ maxMessages NOTIFY maxMessagesChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    Q_PROPERTY(Money subscriptionFee READ subscriptionFee NOTIFY subscriptionFeeChanged)

public:
    explicit Services(QObject *parent = nullptr);

    QString currentBundleTitle() const { return m_currentBundleTitle; }
    QString currentBundleName() const { return m_currentBundleName; }
    QString nextBundleExplanation() const { return m_nextBundleExplanation; }
    int availableMinutes() const { return m_availableMinutes; }
    int maxMinutes() const { return m_maxMinutes; }
    int availableMessages() const { return m_availableMessages; }
    int maxMessages() const { return m_maxMessages; }
    bool loading() const { return m_loading; }
    Money subscriptionFee() const { return m_subscriptionFee; }

    // Emits backKey(); the page closes what it shows and hides itself.
    bool backKeyPressed() override;

    // Switches the customer to the bundle of this name; an empty name does
    // nothing.
    Q_INVOKABLE void setBundle(const QString &name);
    // Takes back the scheduled change of bundle.
    Q_INVOKABLE void restoreBundle();
    // Opens the fee's breakdown, once the fee is known.
    Q_INVOKABLE void showSubscriptionFeeSlot();
    Q_INVOKABLE void trackEvent(const QVariant &data);

Q_SIGNALS:
    void currentBundleTitleChanged(const QString &currentBundleTitle);
    void currentBundleNameChanged(const QString &currentBundleName);
    void nextBundleExplanationChanged();
    void availableMinutesChanged(int availableMinutes);
    void maxMinutesChanged(int maxMinutes);
    void availableMessagesChanged(int availableMessages);
    void maxMessagesChanged(int maxMessages);
    void loadingChanged();
    void subscriptionFeeChanged(const Money &subscriptionFee);
    void hideMe();
    void backKey();
    void showWorkplaces();
    void bundleSetSuccess();
    void bundleSetError();

private Q_SLOTS:
    void updateChargeList(const Charge::ChargeList &chargeList, const Money &total);

private:
    // The texts made here, in the language now in force.
    void retranslate();
    void onBundles(const Bundle::BundlePtr &current, const Bundle::BundlePtr &next,
                   BundlesManager::State state);
    void onRemains(int minutesThreshold, int minutesRemaining, int messagesThreshold, int messagesRemaining);
    void onChangeFailed();
    void setLoading(bool loading);
    void setNextBundleExplanation(const QString &text);

    QString m_currentBundleTitle;
    // The last bundles announced, for translating what was said of them again.
    Bundle::BundlePtr m_current;
    Bundle::BundlePtr m_next;
    BundlesManager::State m_bundlesState = BundlesManager::Empty;
    QString m_currentBundleName;
    QString m_nextBundleName;
    QString m_nextBundleExplanation;
    int m_availableMinutes = 0;
    int m_maxMinutes = 0;
    int m_availableMessages = 0;
    int m_maxMessages = 0;
    // Until the bundles manager's first report, which comes right after
    // construction.
    bool m_loading = true;
    Money m_subscriptionFee;
    Charge::ChargeList m_chargeList;
};

} // namespace ViewModel
