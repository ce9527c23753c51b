#pragma once

#include "numbercodesregions.h"
#include "servicephonenumber.h"
#include "viewmodelbase.h"

#include <QAbstractItemModel>
#include <QString>

#include <memory>

class ServicePhoneNumbersModel;
class SortedPhoneNumberModel;

namespace ViewModel {

// The customer's service numbers of one kind, sorted for the page, with
// deleting a number, taking a deletion back and opening the purchase of a
// number of the kind. The three kinds are the subclasses below.
class ServiceNumbers : public Base
{
    Q_OBJECT
    Q_PROPERTY(QAbstractItemModel *numbersModel READ numbersModel NOTIFY numbersModelChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    Q_PROPERTY(int numberType READ numberType CONSTANT)

public:
    ~ServiceNumbers() override;

    bool backKeyPressed() override;

    QAbstractItemModel *numbersModel() const;
    bool loading() const { return m_loading; }
    int numberType() const { return m_type; }

    Q_INVOKABLE void requestNumbers();
    Q_INVOKABLE void showBuyNumberView();
    Q_INVOKABLE void deletePhoneNumber(const QString &phoneNumber);
    Q_INVOKABLE void restorePhoneNumber(const QString &phoneNumber);

Q_SIGNALS:
    void hideMe();
    void backKey();
    void numbersModelChanged();
    // The last list request failed; the list shows what it held before.
    void error();
    void loadingChanged(bool loading);

public Q_SLOTS:
    void setLoading(bool loading);

protected:
    ServiceNumbers(JsonRpcApi::NumberTypeCode type, QObject *parent);

private:
    const JsonRpcApi::NumberTypeCode m_type;
    ServicePhoneNumbersModel *m_numbers;
    ServicePhoneNumber::ServicePhoneNumberList m_lastList;
    std::unique_ptr<SortedPhoneNumberModel> m_sorted;
    bool m_loading = false;
};

// Toll-free 8-800 numbers.
class Service8800Numbers : public ServiceNumbers
{
    Q_OBJECT
public:
    explicit Service8800Numbers(QObject *parent = nullptr);
};

// Landline (city) numbers.
class ServiceCityNumbers : public ServiceNumbers
{
    Q_OBJECT
public:
    explicit ServiceCityNumbers(QObject *parent = nullptr);
};

// Mobile numbers.
class ServiceMobileNumbers : public ServiceNumbers
{
    Q_OBJECT
public:
    explicit ServiceMobileNumbers(QObject *parent = nullptr);
};

} // namespace ViewModel
