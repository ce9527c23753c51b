#pragma once

#include "safethreadabstractlistmodel.h"
#include "servicephonenumber.h"

#include <QSet>
#include <QString>

// The customer's service numbers as the numbers screen lists them, with the
// numbers whose deletion the user asked for and the server has not yet
// confirmed. Filled in the screen's thread from the list action's result.
class ServicePhoneNumbersModel : public SafeThreadAbstractListModel
{
    Q_OBJECT

public:
    enum Roles {
        roleNumber = Qt::UserRole + 1,
        roleCost,
        roleDescription,
        roleStatus,
        roleDeleating,
        roleDeleateTime,
        roleForSection,
        roleStatusText,
    };

    explicit ServicePhoneNumbersModel(QObject *parent = nullptr);

    Q_INVOKABLE int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    Q_INVOKABLE QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

public Q_SLOTS:
    // A number keeps its deletion mark only while the new list still has it
    // and not as deleted.
    void update(const ServicePhoneNumber::ServicePhoneNumberList &phoneNumbers);
    void setDeleatingNumber(const QString &number);
    // Kept for the purchase screen; no role reads it.
    void setAddingNumber(const QString &number);

private:
    static QString statusText(const ServicePhoneNumber &number);

    ServicePhoneNumber::ServicePhoneNumberList m_numbers;
    QSet<QString> m_deleatingNumbers;
    QSet<QString> m_addingNumbers;
};
