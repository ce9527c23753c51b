#pragma once

#include <QAbstractListModel>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

// The customer's active numbers, each entry as the server sent it with a
// "selected" flag of its own: the numbers a new blacklist mask goes to. Every
// number starts selected. Made, filled and read in its view model's thread,
// so it takes no lock.
class PurchasedNumbersForBlacklistModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(bool hasDeselected READ hasDeselected NOTIFY hasDeselectedChanged)
    Q_PROPERTY(bool hasSelected READ hasSelected NOTIFY hasSelectedChanged)

public:
    enum Roles {
        DefinedNumberNameRole = Qt::UserRole + 1,
        DefinedNumberValueRole,
        DefinedNumberTypeRole,
        DefinedNumberStatusRole,
        DefinedNumberDataRole,
        DefinedNumberSelectedRole,
    };
    using PurchasedNumbersType = QJsonArray;

    explicit PurchasedNumbersForBlacklistModel(QObject *parent = nullptr);

    Q_INVOKABLE int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    Q_INVOKABLE QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    bool hasDeselected() const { return m_hasDeselected; }
    bool hasSelected() const { return m_hasSelected; }

    // Toggles the entries of this number, written as text or as a JSON
    // number, and tells again whether some are chosen and some are not.
    void selectNumber(const QString &number);
    QList<QString> selectedNumbers() const;
    QList<QString> purchasedNumbers() const;
    void setHasSelected(bool hasSelected);
    void setHasDeselected(bool hasDeselected);

    // The number text of an entry: a JSON number in its digits.
    static QString numberText(const QJsonObject &entry);

Q_SIGNALS:
    void currentIndexChanged();
    void hasDeselectedChanged(bool hasDeselected);
    void hasSelectedChanged(bool hasSelected);

public Q_SLOTS:
    // Keeps the active entries, all selected; an equal array changes nothing.
    void setPurchasedNumbers(const PurchasedNumbersType &purchasedNumbers);

private:
    QJsonArray m_numbers;
    // What was last handed over, to tell an equal array.
    QJsonArray m_received;
    bool m_hasDeselected = false;
    bool m_hasSelected = false;
};
