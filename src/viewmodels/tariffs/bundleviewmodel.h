#pragma once

#include "bundle.h"
#include "bundlesmanager.h"
#include "viewmodelbase.h"

#include <QAbstractItemModel>

class ValuesOfBundleModel;
class ValuesOfBundleModelWhithoutPrice;

namespace ViewModel {

// The description of the customer's current bundle: its title, its monthly
// fee and MGP price, and what it includes.
class BundleModel : public Base
{
    Q_OBJECT
    Q_PROPERTY(QAbstractItemModel *bundleDescriptionModel READ bundleDescriptionModel NOTIFY
                   bundleDescriptionModelChanged)
    Q_PROPERTY(QString subscriptionFeeValue READ subscriptionFeeValue NOTIFY subscriptionFeeValueChanged)
    Q_PROPERTY(QString subscriptionFeeName READ subscriptionFeeName NOTIFY subscriptionFeeNameChanged)
    Q_PROPERTY(QString mgpValue READ mgpValue NOTIFY mgpValueChanged)
    Q_PROPERTY(QString mgpName READ mgpName NOTIFY mgpNameChanged)
    Q_PROPERTY(QString bundleName READ bundleName NOTIFY bundleNameChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)

public:
    explicit BundleModel(QObject *parent = nullptr);

    QAbstractItemModel *bundleDescriptionModel() const;
    // The value of a line as "<amount> <unit>" and its name: null texts
    // without a bundle, empty ones for a bundle without that line.
    QString subscriptionFeeValue() const;
    QString subscriptionFeeName() const;
    QString mgpValue() const;
    QString mgpName() const;
    QString bundleName() const { return m_bundleName; }
    bool loading() const { return m_loading; }

    bool backKeyPressed() override;

Q_SIGNALS:
    void bundleDescriptionModelChanged();
    void subscriptionFeeValueChanged();
    void subscriptionFeeNameChanged();
    void mgpValueChanged();
    void mgpNameChanged();
    void bundleNameChanged();
    void loadingChanged();
    void hideMe();
    void backKey();

private Q_SLOTS:
    void updateModel(const Bundle::BundlePtr &bundle);

private:
    void onBundles(const Bundle::BundlePtr &current, BundlesManager::State state);
    QString valueText(const char *srcName) const;
    QString valueName(const char *srcName) const;

    Bundle::BundlePtr m_bundle;
    ValuesOfBundleModel *m_values;
    ValuesOfBundleModelWhithoutPrice *m_valuesWithoutPrice;
    bool m_loading = true;
    QString m_bundleName;
};

} // namespace ViewModel
