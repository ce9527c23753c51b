/*
 * Reads and writes a contact's typed fields as JSON objects with "id", "type" and "value" keys.
 * threeKeysOf, used by the checking constructors, copies only those three keys from a well-formed
 * value, so any extra keys are left behind. The QJsonValueConstRef constructor and the array
 * filter keep the object whole. The accessors read each key with a default, so a missing or
 * mistyped key never fails.
 */
#include "jsontypedfield.h"

namespace Model::Contacts::JsonAdapters {

namespace {

const QString IdKey = QStringLiteral("id");
const QString TypeKey = QStringLiteral("type");
const QString ValueKey = QStringLiteral("value");

QJsonObject threeKeysOf(const QJsonValue &value)
{
    if (!JsonTypedField::isCorrect(value))
        return {};
    const QJsonObject source = value.toObject();
    QJsonObject field;
    field.insert(IdKey, source.value(IdKey));
    field.insert(TypeKey, source.value(TypeKey));
    field.insert(ValueKey, source.value(ValueKey));
    return field;
}

} // namespace

JsonTypedField::JsonTypedField(QJsonValueConstRef element)
    : QJsonObject(element.toObject())
{ }

JsonTypedField::JsonTypedField(const QJsonValue &value)
    : QJsonObject(threeKeysOf(value))
{ }

JsonTypedField::JsonTypedField(const QJsonValueRef &value)
    : QJsonObject(threeKeysOf(QJsonValue(value)))
{ }

JsonTypedField::JsonTypedField(qint64 id, const QString &type, const QString &value)
{
    insert(IdKey, double(id));
    insert(TypeKey, type);
    insert(ValueKey, value);
}

// Gives {"id": 0, "type": "", "value": value}, which counts as well formed.
JsonTypedField::JsonTypedField(const QString &value)
    : JsonTypedField(0, QString(), value)
{ }

bool JsonTypedField::isCorrect(const QJsonValue &value)
{
    if (!value.isObject())
        return false;
    const QJsonObject object = value.toObject();
    return object.contains(IdKey) && object.contains(TypeKey) && object.contains(ValueKey);
}

bool JsonTypedField::isCorrect() const
{
    // Wraps the object itself, so the member and static checks apply one rule.
    return isCorrect(QJsonValue(static_cast<const QJsonObject &>(*this)));
}

qint64 JsonTypedField::fieldId() const
{
    // Truncation toward zero; a double outside the qint64 range would be
    // undefined behaviour to convert, so it reads as 0 like any bad id.
    const double id = value(IdKey).toDouble(0);
    // Both comparisons are false for NaN, so NaN also gives 0. For example, 3.9 gives 3 and -3.9
    // gives -3.
    if (!(id > -9223372036854775808.0 && id < 9223372036854775808.0))
        return 0;
    return qint64(id);
}

QString JsonTypedField::fieldType() const
{
    // A missing or non-string value gives an empty text, as in fieldValue.
    return value(TypeKey).toString();
}

QString JsonTypedField::fieldValue() const
{
    return value(ValueKey).toString();
}

QJsonArray jsonArray2BaseContactTypedFieldJsonArray(const QJsonArray &array)
{
    QJsonArray result;
    for (const QJsonValue element : array) {
        // A non-object element becomes an empty object, which fails the check and is dropped; a
        // kept element keeps any extra keys.
        const QJsonObject object = element.toObject();
        if (JsonTypedField::isCorrect(object))
            result.append(object);
    }
    return result;
}

} // namespace Model::Contacts::JsonAdapters
