#pragma once

#include "bundle.h"
#include "connectionerrors.h"
#include "viewmodelbase.h"

#include <QAbstractItemModel>
#include <QVariant>

class BundlesModel;
class FilteredBundlesModel;
class ValuesOfBundleModel;
class ValuesOfBundleModelWhithoutPrice;

namespace ViewModel {

// The bundles the customer can switch to (all on offer but the current one)
// and the description of the one the user opened. The page asks for a
// confirmation through attention() before it calls setBundle().
class BundleList : public Base
{
    Q_OBJECT
    Q_PROPERTY(QAbstractItemModel *bundlesModel READ bundlesModel NOTIFY bundlesModelChanged)
    Q_PROPERTY(QAbstractItemModel *bundleDescriptionModel READ bundleDescriptionModel NOTIFY
                   bundleDescriptionModelChanged)

public:
    explicit BundleList(QObject *parent = nullptr);

    QAbstractItemModel *bundlesModel() const;
    QAbstractItemModel *bundleDescriptionModel() const;

    bool backKeyPressed() override;

    // Shows the lines of the bundle of this name; an unknown name leaves the
    // description as it is.
    Q_INVOKABLE void loadDescriptionForBundle(const QString &name);
    // Asks for the bundles on offer again (the view model asks once when it
    // is made); a failure comes back as bundlesError().
    Q_INVOKABLE void requestBundles();
    Q_INVOKABLE void setBundle(const QString &name);
    Q_INVOKABLE void trackEvent(const QVariant &data);

Q_SIGNALS:
    // The models are made with the view model and never replaced.
    void bundlesModelChanged();
    void bundleDescriptionModelChanged(QAbstractItemModel *bundleDescriptionModel);
    void hideMe();
    void backKey();
    void bundleSetSuccess();
    void bundleSetError();
    void bundlesError(ConnectionErrors::Type error);
    void attention(const QString &title, const QString &text, const QString &imageURL,
                   const QVariant &actions);

private Q_SLOTS:
    void updateModel(const Bundle::BundleList &bundles);

private:
    BundlesModel *m_bundles;
    FilteredBundlesModel *m_filteredBundles;
    ValuesOfBundleModel *m_values;
    ValuesOfBundleModelWhithoutPrice *m_valuesWithoutPrice;
    Bundle::BundleList m_bundleList;
};

} // namespace ViewModel
