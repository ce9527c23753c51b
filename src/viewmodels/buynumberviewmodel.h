#pragma once

#include "connectionerrors.h"
#include "newnumber.h"
#include "numbercodesregions.h"
#include "pauseseam.h"
#include "viewmodelbase.h"

#include <QAbstractItemModel>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

class NewNumbersModel;

namespace ViewModel {

// Buying a number: the regions in which numbers of the kind are sold, the
// numbers on offer in the chosen region with their prices, and the purchase
// of the chosen one. A purchase is told as done a few seconds after the
// server took it, when the number has had time to appear in the lists, which
// are then all asked to load again.
class BuyNumber : public Base
{
    Q_OBJECT
    Q_PROPERTY(QStringList regionsModel READ regionsModel NOTIFY regionsModelChanged)
    Q_PROPERTY(QAbstractItemModel *phonesModel READ phonesModel NOTIFY phonesModelChanged)
    Q_PROPERTY(
        QString selectedRegion READ selectedRegion WRITE setSelectedRegion NOTIFY selectedRegionChanged)
    Q_PROPERTY(int selectedPhoneIndex READ selectedPhoneIndex WRITE setSelectedPhoneIndex NOTIFY
                   selectedPhoneIndexChanged)
    Q_PROPERTY(QString selectedPhone READ selectedPhone NOTIFY selectedPhoneIndexChanged)
    Q_PROPERTY(bool loadingRegions READ loadingRegions NOTIFY loadingRegionsChanged)
    Q_PROPERTY(bool loadingPhones READ loadingPhones NOTIFY loadingPhonesChanged)
    Q_PROPERTY(bool buyingNumberInProgress READ buyingNumberInProgress NOTIFY buyingNumberInProgressChanged)

public:
    // How long after the server's answer the purchase is told as done.
    static constexpr int SuccessDelayMs = 4000;
    static constexpr unsigned int OffersWanted = 10;

    explicit BuyNumber(QObject *parent = nullptr);

    bool backKeyPressed() override;

    QStringList regionsModel() const { return m_regions; }
    QAbstractItemModel *phonesModel() const;
    QString selectedRegion() const { return m_selectedRegion; }
    int selectedPhoneIndex() const { return m_selectedPhoneIndex; }
    QString selectedPhone() const;
    bool loadingRegions() const { return m_loadingRegions; }
    bool loadingPhones() const { return m_loadingPhones; }
    bool buyingNumberInProgress() const { return m_buying; }

    Q_INVOKABLE void buyPhone();
    // type: a JsonRpcApi::NumberTypeCode; Undefined takes the kind from the
    // customer's bundle.
    Q_INVOKABLE void updateData(int type);
    Q_INVOKABLE void requestPhones();
    Q_INVOKABLE void trackEvent(const QVariant &data);
    Q_INVOKABLE void trackRegistrationEvent(const QVariant &data);

    // The pause before the purchase is told as done; empty: the product's timer.
    void setSuccessTimer(Platform::PauseSeam timer) { m_successTimer = std::move(timer); }

Q_SIGNALS:
    void regionsModelChanged();
    void phonesModelChanged();
    void selectedRegionChanged(const QString &selectedRegion);
    void selectedPhoneIndexChanged();
    void connectionError(ConnectionErrors::Type error);
    void backKey();
    void hideMe();
    void loadingRegionsChanged();
    void loadingPhonesChanged();
    void buyingNumberInProgressChanged();
    void requestCustomerNumbers();
    void pushSuccessPage(const QString &title, const QString &firstLabel, const QString &secondLabel);

public Q_SLOTS:
    void setSelectedRegion(const QString &selectedRegion);
    void setSelectedPhoneIndex(int selectedPhoneIndex);

private:
    void resolveTypeFromBundle();
    void regionsReceived(const JsonRpcApi::KovNumberCodesRegions &regions);
    void purchaseConfirmed(const QString &number);
    void setLoadingRegions(bool loading);
    void setLoadingPhones(bool loading);
    void setBuying(bool buying);

    QStringList m_regions;
    NewNumbersModel *m_phonesModel;
    NewNumber::NewNumberList m_phones;
    QString m_selectedRegion;
    int m_selectedPhoneIndex = 0;
    QHash<QString, QString> m_regionCodes;
    Platform::PauseSeam m_successTimer;
    bool m_loadingRegions = false;
    bool m_loadingPhones = false;
    bool m_buying = false;
    bool m_followingBundle = false;
};

} // namespace ViewModel
