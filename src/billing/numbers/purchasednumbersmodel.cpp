/*
 * Holds the server's array of numbers unaltered and reads each role straight from its entry. The
 * current row comes from the CurrentNumberListModel base, which this class reaches through
 * numberAt and setCurrentIndex. Edits find the first entry by its "number" text, write a changed
 * copy back, and signal only the data role. updateNumberInfo replaces one entry whole and removes
 * the objects it lists from every other entry, matching objects by id.
 */
#include "purchasednumbersmodel.h"

#include <QJsonObject>
#include <QSet>

namespace {
const QString kPurchasedNumberKey = QStringLiteral("number");
const QString kObjects = QStringLiteral("objects");
const QString kId = QStringLiteral("id");

// Ids come as texts; one that comes as a number is the same object.
QString idOf(const QJsonValue &object)
{
    const QJsonValue id = object.toObject().value(kId);
    // A numeric id is cut to its integer part, so 42 as a JSON number yields "42" and equals the
    // text id "42".
    return id.isDouble() ? QString::number(qint64(id.toDouble())) : id.toString();
}
} // namespace

PurchasedNumbersModel::PurchasedNumbersModel(QObject *parent)
    : CurrentNumberListModel(parent)
{ }

int PurchasedNumbersModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_numbers.size());
}

QVariant PurchasedNumbersModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_numbers.size())
        return {};
    const QJsonValue entry = m_numbers.at(index.row());
    switch (role) {
    case DefinedNumberNameRole:
        return displayName(numberAt(index.row()));
    case DefinedNumberValueRole:
        return numberAt(index.row());
    case DefinedNumberTypeRole:
        // A non-text ctype gives an empty string.
        return entry.toObject().value(QLatin1String("ctype")).toString();
    case DefinedNumberDataRole:
        return QVariant::fromValue(entry);
    default:
        return {};
    }
}

QHash<int, QByteArray> PurchasedNumbersModel::roleNames() const
{
    return {{DefinedNumberNameRole, "defined_number_name"},
            {DefinedNumberValueRole, "defined_number_value"},
            {DefinedNumberTypeRole, "defined_number_type"},
            {DefinedNumberDataRole, "defined_number_data"}};
}

QString PurchasedNumbersModel::numberAt(int row) const
{
    return m_numbers.at(row).toObject().value(kPurchasedNumberKey).toString();
}

int PurchasedNumbersModel::rowOf(const QString &number) const
{
    // The search is linear and returns the first match, or -1 when there is none.
    for (int row = 0; row < m_numbers.size(); ++row) {
        if (numberAt(row) == number)
            return row;
    }
    return -1;
}

void PurchasedNumbersModel::setCurrentNumberValue(const QString &value)
{
    const int row = rowOf(value);
    if (row >= 0)
        setCurrentIndex(row);
}

void PurchasedNumbersModel::setPurchasedNumbers(const PurchasedNumbersType &purchasedNumbers)
{
    // The comparison is deep, so an unchanged list from the server resets nothing and the current
    // row keeps its place.
    if (purchasedNumbers == m_numbers)
        return;
    beginResetModel();
    m_numbers = purchasedNumbers;
    endResetModel();
    // The current row may now name another number.
    Q_EMIT currentIndexChanged();
}

void PurchasedNumbersModel::replaceRow(int row, const QJsonObject &entry)
{
    // The array holds values, so the new object replaces the stored one outright.
    m_numbers.replace(row, entry);
    const QModelIndex changed = index(row);
    Q_EMIT dataChanged(changed, changed, {DefinedNumberDataRole});
}

void PurchasedNumbersModel::updateFieldForNumber(const QString &number, const QString &key,
                                                 const QVariant &value)
{
    const int row = rowOf(number);
    if (row < 0)
        return;
    QJsonObject entry = m_numbers.at(row).toObject();
    // resetDeletionDateForNumber relies on this conversion to store a null under the key instead
    // of dropping the key.
    entry.insert(key, QJsonValue::fromVariant(value));
    replaceRow(row, entry);
}

void PurchasedNumbersModel::setDeletionDateForNumber(const QString &number, qint64 secsSinceEpoch)
{
    // The date is stored as whole seconds, the form the field is read back in.
    updateFieldForNumber(number, QStringLiteral("delete_timestamp"), QVariant::fromValue(secsSinceEpoch));
}

void PurchasedNumbersModel::resetDeletionDateForNumber(const QString &number)
{
    updateFieldForNumber(number, QStringLiteral("delete_timestamp"), QVariant());
}

void PurchasedNumbersModel::updateDescriptionForNumber(const QString &number, const QString &description)
{
    updateFieldForNumber(number, QStringLiteral("description"), description);
}

void PurchasedNumbersModel::updateNumberInfo(const QVariant &info)
{
    const QJsonObject entry = QJsonObject::fromVariantMap(info.toMap());
    const QString number = entry.value(kPurchasedNumberKey).toString();
    // These are the ids of the objects that now belong to the updated number.
    QSet<QString> movedObjects;
    for (const QJsonValue &object : entry.value(kObjects).toArray())
        movedObjects.insert(idOf(object));
    for (int row = 0; row < m_numbers.size(); ++row) {
        // The number's own entry is replaced whole, including its objects list.
        if (numberAt(row) == number) {
            replaceRow(row, entry);
            continue;
        }
        // If no objects move, the other rows are left alone.
        if (movedObjects.isEmpty())
            continue;
        QJsonObject other = m_numbers.at(row).toObject();
        const QJsonArray objects = other.value(kObjects).toArray();
        QJsonArray kept;
        for (const QJsonValue &object : objects) {
            if (!movedObjects.contains(idOf(object)))
                kept.append(object);
        }
        // Only rows that lost an object are rewritten and signalled. For example, if info lists
        // objects 7 and 9, another entry holding [7, 12] becomes [12].
        if (kept.size() != objects.size()) {
            other.insert(kObjects, kept);
            replaceRow(row, other);
        }
    }
}
