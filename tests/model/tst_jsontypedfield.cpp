/*
 * Tests for JsonTypedField, a JSON object read through id, type and value keys, and for the filter
 * that keeps only well-formed such objects in an array. Fixtures are parsed from raw JSON text by
 * parseArray, which stops the run on a malformed fixture. The cases cover the filter, the
 * constructors that build a field from a JSON value in different ways, reading the three parts
 * with their conversions, and a Regular contact storing its web URLs through the filter.
 */
#include "contactregular.h"
#include "jsontypedfield.h"

#include <QJsonDocument>
#include <QTest>

using namespace Model::Contacts;
using namespace Model::Contacts::JsonAdapters;
using namespace Qt::StringLiterals;

namespace {

// qFatal aborts, so a typo in a fixture fails loudly instead of yielding an empty array that some
// rows would accept.
QJsonArray parseArray(const char *json)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray(json), &error);
    if (error.error != QJsonParseError::NoError)
        qFatal("bad fixture %s: %s", json, qPrintable(error.errorString()));
    return document.array();
}

} // namespace

class TestJsonTypedField : public QObject
{
    Q_OBJECT

private slots:
    void filterKeepsOnlyWellFormedFields_data();
    void filterKeepsOnlyWellFormedFields();
    void checkedConstructorKeepsThreeKeys();
    void uncheckedConstructorTakesObjectWhole();
    void fieldParts_data();
    void fieldParts();
    void recordStoresFilteredFields();
};

void TestJsonTypedField::filterKeepsOnlyWellFormedFields_data()
{
    QTest::addColumn<QJsonArray>("input");
    QTest::addColumn<QJsonArray>("expected");

    QTest::newRow("empty") << QJsonArray() << QJsonArray();
    // An object with all three keys passes whole, extra keys included.
    QTest::newRow("extra key survives")
        << parseArray(R"([{"id": 3, "type": "work", "value": "a@b.c", "primary": true}])")
        << parseArray(R"([{"id": 3, "type": "work", "value": "a@b.c", "primary": true}])");
    // Only the presence of the keys counts, not the JSON type of their values.
    QTest::newRow("any JSON type of the values") << parseArray(R"([{"id": "x", "type": null, "value": 5}])")
                                                 << parseArray(R"([{"id": "x", "type": null, "value": 5}])");
    // Objects missing a key and every non-object are dropped; the survivors keep their relative
    // order.
    QTest::newRow("malformed dropped, order kept")
        << parseArray(R"([{"id": 1, "type": "", "value": "one"}, {"id": 2, "value": "no type"},
                          "plain", 42, [1], null, {"id": 3, "type": "t", "value": "three"}])")
        << parseArray(R"([{"id": 1, "type": "", "value": "one"}, {"id": 3, "type": "t", "value": "three"}])");
    QTest::newRow("plain texts give nothing")
        << QJsonArray::fromStringList({u"a@b.c"_s, u"d@e.f"_s}) << QJsonArray();
}

void TestJsonTypedField::filterKeepsOnlyWellFormedFields()
{
    QFETCH(QJsonArray, input);
    QFETCH(QJsonArray, expected);
    QCOMPARE(jsonArray2BaseContactTypedFieldJsonArray(input), expected);
}

void TestJsonTypedField::checkedConstructorKeepsThreeKeys()
{
    const QJsonArray array =
        parseArray(R"([{"id": 7, "type": "home", "value": "x@y.z", "extra": 1}, "text"])");

    // Built from a QJsonValue, only the three keys are copied, so extra is dropped, and the id
    // reads back as 7.
    const JsonTypedField fromValue(array.at(0));
    QCOMPARE(fromValue.keys(), (QStringList {u"id"_s, u"type"_s, u"value"_s}));
    QVERIFY(fromValue.isCorrect());
    QCOMPARE(fromValue.fieldId(), 7);

    QJsonArray mutableArray = array;
    // The overload taking an array element reference behaves the same.
    const JsonTypedField fromRef(mutableArray[0]);
    QCOMPARE(fromRef.keys(), (QStringList {u"id"_s, u"type"_s, u"value"_s}));

    // A non-object value gives an empty field that is not correct; an object lacking type is not
    // correct either.
    const JsonTypedField fromText(array.at(1));
    QVERIFY(fromText.isEmpty());
    QVERIFY(!fromText.isCorrect());
    QVERIFY(!JsonTypedField(QJsonValue(QJsonObject {{u"id"_s, 1}, {u"value"_s, u"v"_s}})).isCorrect());
}

void TestJsonTypedField::uncheckedConstructorTakesObjectWhole()
{
    const QJsonArray array =
        parseArray(R"([{"value": "only"}, {"id": 1, "type": "", "value": "v", "k": 2}, 5])");
    // Reached through the iterator's indexing, this overload keeps the object whole: a lone value
    // key stays, the extra key k makes size 4, and a non-object gives an empty field.
    QVERIFY(JsonTypedField(array.begin()[0]).contains(u"value"_s));
    QVERIFY(!JsonTypedField(array.begin()[0]).isCorrect());
    QCOMPARE(JsonTypedField(array.begin()[1]).size(), 4);
    QVERIFY(JsonTypedField(array.begin()[2]).isEmpty());
}

void TestJsonTypedField::fieldParts_data()
{
    QTest::addColumn<QJsonObject>("object");
    QTest::addColumn<qint64>("id");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("value");

    // Rows made by the constructors check the round trip; the hand-built objects check how odd
    // JSON values convert.
    QTest::newRow("id constructor") << QJsonObject(JsonTypedField(12, u"work"_s, u"a@b.c"_s)) << qint64(12)
                                    << u"work"_s << u"a@b.c"_s;
    QTest::newRow("negative id") << QJsonObject(JsonTypedField(-5, QString(), u"v"_s)) << qint64(-5)
                                 << QString() << u"v"_s;
    // 2^53 is the largest integer a JSON double holds exactly, so it must survive unchanged.
    QTest::newRow("largest exact id") << QJsonObject(JsonTypedField(9007199254740992LL, u"t"_s, u"v"_s))
                                      << qint64(9007199254740992LL) << u"t"_s << u"v"_s;
    QTest::newRow("text constructor")
        << QJsonObject(JsonTypedField(u"only"_s)) << qint64(0) << QString() << u"only"_s;
    // Values of the wrong JSON type read as 0 and empty strings; a numeric string is not parsed
    // into an id.
    QTest::newRow("id as JSON string") << QJsonObject {{u"id"_s, u"12"_s}, {u"type"_s, 3}, {u"value"_s, true}}
                                       << qint64(0) << QString() << QString();
    // Fractions truncate toward zero, -2.9 becoming -2.
    QTest::newRow("fractional id truncated")
        << QJsonObject {{u"id"_s, -2.9}, {u"type"_s, u""_s}, {u"value"_s, u""_s}} << qint64(-2) << QString()
        << QString();
    // A double beyond the 64-bit range reads as 0.
    QTest::newRow("id beyond 64 bits")
        << QJsonObject {{u"id"_s, 1e300}, {u"type"_s, u""_s}, {u"value"_s, u""_s}} << qint64(0) << QString()
        << QString();
}

void TestJsonTypedField::fieldParts()
{
    QFETCH(QJsonObject, object);
    QFETCH(qint64, id);
    QFETCH(QString, type);
    QFETCH(QString, value);

    const JsonTypedField field {QJsonValue(object)};
    QCOMPARE(field.fieldId(), id);
    QCOMPARE(field.fieldType(), type);
    QCOMPARE(field.fieldValue(), value);
    // isCorrect checks only that the keys are present, so every row passes, the ill-typed ones
    // too.
    QVERIFY(field.isCorrect());
}

void TestJsonTypedField::recordStoresFilteredFields()
{
    Regular contact(nullptr);
    // Plain strings hold no well-formed field, so nothing is stored.
    contact.setWebUrls(QJsonArray::fromStringList({u"https://example.org"_s}));
    QVERIFY(contact.webUrls().isEmpty());

    contact.setWebUrls(parseArray(R"([{"id": 1, "type": "site", "value": "https://a.example", "x": 0}, 5,
                                      {"id": 2, "type": "", "value": "https://b.example"}])"));
    QCOMPARE(contact.webUrls().size(), 2);
    // The stored object keeps its extra key, and the non-object 5 is gone, leaving two entries.
    QCOMPARE(contact.webUrls().at(0).toObject().value(u"x"_s), QJsonValue(0));
    // webUrlTexts lists the value parts in stored order.
    QCOMPARE(contact.webUrlTexts(), (QStringList {u"https://a.example"_s, u"https://b.example"_s}));
    QCOMPARE(contact.jsonFieldsAsStringList(QJsonArray()), QStringList());

    QJsonArray target = parseArray(R"([{"id": 9, "type": "", "value": "old"}])");
    // setJsonFields replaces the target with the filtered input, here nothing, rather than
    // appending to it.
    contact.setJsonFields(parseArray(R"(["junk"])"), target);
    QVERIFY(target.isEmpty());
}

QTEST_GUILESS_MAIN(TestJsonTypedField)
#include "tst_jsontypedfield.moc"
