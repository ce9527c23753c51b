#pragma once

#include "phonenumber.h"

#include <QAbstractListModel>

// The phone numbers of one contact, for its profile page: a row per number,
// in the contact's order. Reads the records only. Lives in the GUI thread and
// is used only there.
class PhoneNumbersModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(int count READ rowCount CONSTANT)

public:
    enum Roles {
        // The row number, not the number's stored id.
        PhoneIdRole = Qt::UserRole + 1,
        PhoneNumberRole,
        PhoneDescriptionRole,
        PhoneTypeRole,
    };

    using Numbers = QList<PhoneNumberConstPtr>;

    explicit PhoneNumbersModel(QObject *parent = nullptr);
    explicit PhoneNumbersModel(const Numbers &numbers, QObject *parent = nullptr);

    Q_INVOKABLE int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    Q_INVOKABLE QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    void setNumbers(const Numbers &numbers);
    void addNumber(const PhoneNumberConstPtr &number);

private:
    Numbers m_numbers;
};
