#pragma once

#include "currentnumberlistmodel.h"

#include <QJsonArray>
#include <QString>
#include <QVariant>

// The customer's numbers, each entry as the server sent it, with the one the
// user picked as the current row, and the changes the numbers screen makes
// to an entry after its own edits succeeded.
class PurchasedNumbersModel : public CurrentNumberListModel
{
    Q_OBJECT

public:
    enum Roles {
        DefinedNumberNameRole = Qt::UserRole + 1,
        DefinedNumberValueRole,
        DefinedNumberTypeRole,
        DefinedNumberDataRole,
    };
    using PurchasedNumbersType = QJsonArray;

    explicit PurchasedNumbersModel(QObject *parent = nullptr);

    Q_INVOKABLE int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    Q_INVOKABLE QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;
    Q_INVOKABLE QJsonArray purchasedNumbers() const { return m_numbers; }

    // The first entry with this number; an unknown number changes nothing.
    void setCurrentNumberValue(const QString &value) override;

    // The number's deletion is due at secsSinceEpoch.
    void setDeletionDateForNumber(const QString &number, qint64 secsSinceEpoch);
    // No deletion is due any more: null, as the server writes it.
    void resetDeletionDateForNumber(const QString &number);
    void updateDescriptionForNumber(const QString &number, const QString &description);
    // Sets key of the first entry of number; an invalid value gives null.
    void updateFieldForNumber(const QString &number, const QString &key, const QVariant &value);
    // info: a map of a whole entry. It replaces the entry of its number, and
    // the objects it lists leave every other number: an object uses one
    // number at a time. Rows are never added or removed.
    void updateNumberInfo(const QVariant &info);

public Q_SLOTS:
    // An equal array changes nothing; the current row stays as it was.
    void setPurchasedNumbers(const PurchasedNumbersType &purchasedNumbers);

protected:
    // The "number" of row, empty when it is not a text.
    QString numberAt(int row) const override;

private:
    int rowOf(const QString &number) const;
    void replaceRow(int row, const QJsonObject &entry);

    QJsonArray m_numbers;
};
