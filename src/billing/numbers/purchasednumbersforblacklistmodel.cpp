/*
 * Keeps the active entries of the customer's numbers as JSON objects, each with its own "selected"
 * flag, and serves them by role. setPurchasedNumbers filters and flags a new array. selectNumber
 * toggles entries and recomputes both hasSelected and hasDeselected in one pass. selectedNumbers
 * and purchasedNumbers read the number text back out. Numbers are compared through numberText, so
 * an entry holds the same number whether the server sent it as text or as a JSON number.
 */
#include "purchasednumbersforblacklistmodel.h"

#include "currentnumberlistmodel.h"

#include <QJsonObject>

namespace {
const QString kBlacklistNumberKey = QStringLiteral("number");
const QString kSelected = QStringLiteral("selected");
const QString kStatus = QStringLiteral("status");
} // namespace

PurchasedNumbersForBlacklistModel::PurchasedNumbersForBlacklistModel(QObject *parent)
    : QAbstractListModel(parent)
{ }

QString PurchasedNumbersForBlacklistModel::numberText(const QJsonObject &entry)
{
    const QJsonValue number = entry.value(kBlacklistNumberKey);
    // A JSON number prints with no decimals. For example, 79001234567 becomes "79001234567"
    // instead of an exponent form. A text number passes through unchanged.
    if (number.isDouble())
        return QString::number(number.toDouble(), 'f', 0);
    return number.toString();
}

int PurchasedNumbersForBlacklistModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_numbers.size());
}

QVariant PurchasedNumbersForBlacklistModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_numbers.size())
        return {};
    // The entry is copied out of the array by value.
    const QJsonObject entry = m_numbers.at(index.row()).toObject();
    switch (role) {
    case DefinedNumberNameRole:
        return CurrentNumberListModel::displayName(numberText(entry));
    case DefinedNumberValueRole:
        return numberText(entry);
    case DefinedNumberTypeRole:
        // Going through toVariant lets a value that is not a string still show as text.
        return entry.value(QLatin1String("ctype")).toVariant().toString();
    case DefinedNumberStatusRole:
        return entry.value(kStatus).toVariant().toString();
    case DefinedNumberDataRole:
        return QVariant::fromValue(QJsonValue(entry));
    case DefinedNumberSelectedRole:
        // An entry without the flag reads as not selected.
        return entry.value(kSelected).toBool(false);
    default:
        return {};
    }
}

QHash<int, QByteArray> PurchasedNumbersForBlacklistModel::roleNames() const
{
    return {{DefinedNumberNameRole, "defined_number_name"},
            {DefinedNumberValueRole, "defined_number_value"},
            {DefinedNumberTypeRole, "defined_number_type"},
            {DefinedNumberStatusRole, "defined_number_status"},
            {DefinedNumberDataRole, "defined_number_data"},
            {DefinedNumberSelectedRole, "defined_number_selected"}};
}

void PurchasedNumbersForBlacklistModel::setPurchasedNumbers(const PurchasedNumbersType &purchasedNumbers)
{
    // The input is compared with m_received, not m_numbers, because m_numbers holds the filtered
    // entries with an added flag and would never equal the input.
    if (purchasedNumbers == m_received)
        return;
    m_received = purchasedNumbers;
    beginResetModel();
    m_numbers = QJsonArray();
    for (const QJsonValue &value : purchasedNumbers) {
        QJsonObject entry = value.toObject();
        // Only entries whose status is exactly "active" are kept.
        if (entry.value(kStatus).toString() != QLatin1String("active"))
            continue;
        entry.insert(kSelected, true);
        m_numbers.append(entry);
    }
    endResetModel();
    // Every kept entry starts selected, so hasSelected goes true; hasDeselected is not touched
    // here.
    setHasSelected(true);
}

void PurchasedNumbersForBlacklistModel::selectNumber(const QString &number)
{
    bool someSelected = false;
    bool someDeselected = false;
    // Every row is visited so that both flags cover the whole list after one pass. For example,
    // with A and B both selected, toggling B gives someSelected true and someDeselected true.
    for (int row = 0; row < m_numbers.size(); ++row) {
        QJsonObject entry = m_numbers.at(row).toObject();
        bool selected = entry.value(kSelected).toBool(false);
        // Matching on numberText lets a caller's text match an entry stored as a JSON number; each
        // matching row is toggled.
        if (numberText(entry) == number) {
            selected = !selected;
            entry.insert(kSelected, selected);
            // QJsonArray holds values, so the edited copy has to be written back before the change
            // is signalled.
            m_numbers.replace(row, entry);
            const QModelIndex changed = index(row);
            Q_EMIT dataChanged(changed, changed, {DefinedNumberSelectedRole});
        }
        someSelected = someSelected || selected;
        someDeselected = someDeselected || !selected;
    }
    // Both flags are set from the totals over all rows, not just from the toggled row.
    setHasDeselected(someDeselected);
    setHasSelected(someSelected);
}

QList<QString> PurchasedNumbersForBlacklistModel::selectedNumbers() const
{
    QList<QString> selected;
    for (const QJsonValue &value : m_numbers) {
        const QJsonObject entry = value.toObject();
        if (entry.value(kSelected).toBool(false))
            selected.append(numberText(entry));
    }
    return selected;
}

QList<QString> PurchasedNumbersForBlacklistModel::purchasedNumbers() const
{
    QList<QString> numbers;
    for (const QJsonValue &value : m_numbers)
        numbers.append(numberText(value.toObject()));
    return numbers;
}

void PurchasedNumbersForBlacklistModel::setHasSelected(bool hasSelected)
{
    // The signal goes out only on a real change.
    if (m_hasSelected == hasSelected)
        return;
    m_hasSelected = hasSelected;
    Q_EMIT hasSelectedChanged(hasSelected);
}

void PurchasedNumbersForBlacklistModel::setHasDeselected(bool hasDeselected)
{
    if (m_hasDeselected == hasDeselected)
        return;
    m_hasDeselected = hasDeselected;
    Q_EMIT hasDeselectedChanged(hasDeselected);
}
