#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

namespace Model::Contacts::JsonAdapters {

// One typed field of a contact (an e-mail or a web address): the JSON object
// {"id": number, "type": label, "value": text}. Well formed means all three
// keys are present; further keys may ride along.
class JsonTypedField : public QJsonObject
{
public:
    // Takes the element's object whole, unchecked (an empty object when the
    // element is not an object): for reading fields already filtered.
    JsonTypedField(QJsonValueConstRef element);
    // Keep exactly "id", "type" and "value" of a well-formed field; anything
    // else gives an empty object.
    JsonTypedField(const QJsonValue &value);
    JsonTypedField(const QJsonValueRef &value);
    // "id" is written as a double: ids beyond 2^53 lose precision.
    JsonTypedField(qint64 id, const QString &type, const QString &value);
    // A field without id or label.
    explicit JsonTypedField(const QString &value);

    static bool isCorrect(const QJsonValue &value);
    bool isCorrect() const;

    // "id" as a double truncated toward zero; 0 when absent or not a number.
    qint64 fieldId() const;
    QString fieldType() const;
    QString fieldValue() const;
};

// The well-formed typed fields of the array, unchanged and in order; every
// other element is dropped.
QJsonArray jsonArray2BaseContactTypedFieldJsonArray(const QJsonArray &array);

} // namespace Model::Contacts::JsonAdapters
