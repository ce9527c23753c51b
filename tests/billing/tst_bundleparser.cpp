// The bundle parser over bundle descriptions shaped as the operator sends
// them: prices with their units and periods, included products and
// allowances (counted, unlimited or not included), archived bundles, product
// kinds nobody named, and the display names of the user's language. What a
// description lacks is logged by member name and left out.
#include "bundleparser.h"
#include "databasethreadservice.h"
#include "settings.h"
#include "testenvironment.h"

#include <QJsonDocument>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

using JsonRpcApi::BundleParser;

namespace {

// Wait limit, in milliseconds, for the settings to load.
constexpr int kTimeoutMs = 10000;

// Display names per locale, keyed by source name, as parseDigestItem reads them. The ru_RU block
// names fewer kinds than en_US, and neither names any allowance or mgp.
const char kDigest[] = R"({
  "en_US": {"vpbx": "Workplaces", "did_number": "City numbers", "free_number": "8800 numbers",
            "voice_record": "Call recording", "license_fee": "Subscription"},
  "ru_RU": {"vpbx": "Рабочие места", "did_number": "Городские номера", "voice_record": "Запись разговоров"}
})";

// Parses a fixed text; a text that is not a JSON object gives an empty object.
QJsonObject json(const char *text)
{
    return QJsonDocument::fromJson(QByteArray(text)).object();
}

// One line per bundle line: group/key=name:value unit, its fees after a "|".
QStringList describe(const Bundle::BundlePtr &bundle)
{
    // The header line is name|title|description|transfer|archive, with the two flags printed as 1
    // or 0, for example "Business|Business|Ten workplaces|1|0".
    QStringList lines {u"%1|%2|%3|%4|%5"_qs.arg(bundle->name(), bundle->title(), bundle->description())
                           .arg(bundle->transfer())
                           .arg(bundle->archive())};
    const auto values = bundle->values();
    for (const auto &value : values) {
        // Example: "include/vpbx=Workplaces:10 " with an empty unit; the trailing space is removed
        // below.
        QString line = u"%1/%2=%3:%4 %5"_qs.arg(value->groupName(), value->srcName(), value->name(),
                                                value->value().toString(), value->unitName());
        // The fees are appended as compact JSON. QJsonObject sorts its keys as text, so periods 6
        // and 12 print as {"12":1990,"6":2290}.
        if (value->isContainsPeriodsFee())
            line += u"|"_qs
                + QString::fromUtf8(QJsonDocument(QJsonObject::fromVariantMap(value->periodsFee()))
                                        .toJson(QJsonDocument::Compact));
        lines << line.trimmed();
    }
    return lines;
}

// Critical lines of the parser, as "reader member problem".
QStringList s_problems;

void collectProblems(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    // Matches a message such as: parsePriceItem Parse error for "value": of invalid type! It joins
    // the reader, the member and the rest into "parsePriceItem value: of invalid type!".
    static const QRegularExpression pattern(u"^(\\w+) Parse error for\\s+\"([^\"]*)\"\\s*(.*)$"_qs);
    const QRegularExpressionMatch match = pattern.match(message);
    // Only critical messages of this shape are kept. While this handler is installed, every other
    // message is dropped and not printed.
    if (type == QtCriticalMsg && match.hasMatch())
        s_problems << match.captured(1) + QLatin1Char(' ') + match.captured(2) + match.captured(3);
}

} // namespace

class tst_BundleParser : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void bundles_data();
    void bundles();
    void namesFollowTheLanguage_data();
    void namesFollowTheLanguage();
    void digestIsReplacedAsAWhole();

private:
    void setLanguage(const QString &language);
};

// Runs only when TestEnvironment reports an isolated home, because the slots below change the
// language through Settings.
void tst_BundleParser::initTestCase()
{
    QVERIFY(TestEnvironment::homeIsIsolated());
    Settings &settings = Settings::instance();
    QSignalSpy loaded(&settings, &Settings::settingsLoaded);
    // The load state is checked first, since the settings may have finished loading before the spy
    // existed, and then no signal would come.
    QVERIFY(settings.loadState() == Settings::Loaded || loaded.wait(kTimeoutMs));
    setLanguage(u"en_US"_qs);
}

void tst_BundleParser::cleanupTestCase()
{
    DatabaseThreadService::release();
}

void tst_BundleParser::setLanguage(const QString &language)
{
    Settings::instance().setLanguage(language);
}

// Each row holds a description, the lines describe() should give and the problems in the order
// they are logged. In the archived row, a transfer given as the text "true" reads as 0, and zero
// or empty counts leave the product or allowance out without a message.
void tst_BundleParser::bundles_data()
{
    QTest::addColumn<QByteArray>("bundle");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("problems");

    // values() comes out ordered by group and then by source name, not in the order of the
    // description. The allowances take the program's own names, since the digest has none. "150.5"
    // given as text is formatted as 150.50, "monthly" adds "/Month." to the unit, and "segments"
    // yields nothing.
    QTest::newRow("prices, counted and unlimited products and allowances")
        << QByteArray(R"({"name": "Business", "title": "Business", "description": "Ten workplaces",
             "transfer": true, "archive": false, "segments": ["medium"],
             "price": {"initial_payment": {"price": {"value": 0, "currency": "RUB"}},
                       "license_fee": {"price": {"value": 2490, "currency": "RUB"}, "periodicity": "monthly",
                                       "periods_fee": {"6": 2290, "12": 1990}},
                       "mgp": {"price": {"value": "150.5", "currency": "RUB"}}},
             "products": {"vpbx": {"include": {"workplace": {"value": "10"}}},
                          "did_number": {"include": {"number": {"value": 3}}},
                          "voice_record": {"include": {"storage": {"value": "unlimited"}}}},
             "params": {"discount_plan": {"free_out_minutes_count": "1000", "free_in_minutes_count": "unlimited",
                                          "free_out_messages_count": 100}}})")
        << QStringList {u"Business|Business|Ten workplaces|1|0"_qs,
                        u"include/did_number=City numbers:3"_qs,
                        u"include/free_in_minutes_count=Free in minutes:unlimited"_qs,
                        u"include/free_out_messages_count=Free out messages:100"_qs,
                        u"include/free_out_minutes_count=Free out minutes:1000"_qs,
                        u"include/voice_record=Call recording:unlimited"_qs,
                        u"include/vpbx=Workplaces:10"_qs,
                        u"price/initial_payment=Initial payment:0.00 rub."_qs,
                        u"price/license_fee=Monthly fee:2490.00 rub./Month.|{\"12\":1990,\"6\":2290}"_qs,
                        u"price/mgp=MGP:150.50 rub."_qs}
        << QStringList();

    // EUR prints as "eur.", but a USD amount gets no currency unit and no fixed decimals ("2.5
    // /Month."). "yearly" leaves "rub./" with nothing after the slash. An empty periods_fee adds
    // no fee part, and an empty discount_plan logs each of the three allowances as missing.
    QTest::newRow("units and amounts")
        << QByteArray(
               R"({"name": "Euro", "title": "Euro", "description": "", "transfer": false, "archive": false,
             "price": {"initial_payment": {"price": {"value": 1234567, "currency": "EUR"}},
                       "license_fee": {"price": {"value": 2.5, "currency": "USD"}, "periodicity": "monthly",
                                       "periods_fee": {}},
                       "mgp": {"price": {"value": 10, "currency": "RUB"}, "periodicity": "yearly"}},
             "products": {}, "params": {"discount_plan": {}}})")
        << QStringList {u"Euro|Euro||0|0"_qs, u"price/initial_payment=Initial payment:1234567.00 eur."_qs,
                        u"price/license_fee=Monthly fee:2.5 /Month."_qs, u"price/mgp=MGP:10.00 rub./"_qs}
        << QStringList {u"parseDiscountPlanItem free_out_minutes_count: Is not contains!"_qs,
                        u"parseDiscountPlanItem free_in_minutes_count: Is not contains!"_qs,
                        u"parseDiscountPlanItem free_out_messages_count: Is not contains!"_qs};

    // A price that cannot be read gives no line at all: a value that is not a number, a
    // periodicity that is not a string and a missing value each drop their price. A missing
    // discount_plan is logged once per allowance, three times in all.
    QTest::newRow("prices that cannot be read")
        << QByteArray(
               R"({"name": "Broken", "title": "Broken", "description": "", "transfer": false, "archive": false,
             "price": {"initial_payment": {"price": {"value": "n/a", "currency": "RUB"}},
                       "license_fee": {"price": {"value": 100, "currency": "RUB"}, "periodicity": 1},
                       "mgp": {"price": {"currency": "RUB"}}},
             "products": {}, "params": {}})")
        << QStringList {u"Broken|Broken||0|0"_qs}
        << QStringList {u"parsePriceItem value: of invalid type!"_qs,
                        u"parsePriceItem periodicity: Is not string!"_qs,
                        u"parsePriceItem value: Is not contains!"_qs,
                        u"parseDiscountPlanItem discount_plan: Is not contains!"_qs,
                        u"parseDiscountPlanItem free_out_minutes_count: Is not contains!"_qs,
                        u"parseDiscountPlanItem discount_plan: Is not contains!"_qs,
                        u"parseDiscountPlanItem free_in_minutes_count: Is not contains!"_qs,
                        u"parseDiscountPlanItem discount_plan: Is not contains!"_qs,
                        u"parseDiscountPlanItem free_out_messages_count: Is not contains!"_qs};

    // An archived bundle that includes nothing any more.
    QTest::newRow("archived, nothing included")
        << QByteArray(R"({"name": "Office 2019", "title": "Office 2019", "description": "No longer offered",
             "transfer": "true", "archive": true,
             "price": {"license_fee": {"price": {"value": 1490, "currency": "RUB"}, "periodicity": "monthly"}},
             "products": {"vpbx": {"include": {"workplace": {"value": "0"}}},
                          "did_number": {"include": {"a": {"value": "2"}, "b": {"value": 0}}},
                          "free_number": {}},
             "params": {"discount_plan": {"free_out_minutes_count": "0", "free_in_minutes_count": 0,
                                          "free_out_messages_count": ""}}})")
        << QStringList {u"Office 2019|Office 2019|No longer offered|0|1"_qs,
                        u"price/license_fee=Monthly fee:1490.00 rub./Month."_qs}
        << QStringList {u"parsePriceItem initial_payment: Is not contains!"_qs,
                        u"parsePriceItem price: Is not contains!"_qs,
                        u"parsePriceItem mgp: Is not contains!"_qs,
                        u"parsePriceItem price: Is not contains!"_qs,
                        u"parseProductsItem value: of invalid type!"_qs,
                        u"parseProductsItem value: of invalid type!"_qs};

    // Products of kinds with no name give no line, and neither does a workplace count of 2.5. A
    // product keyed license_fee is kept under the price's name. An allowance the parser does not
    // read, free_video_minutes, is ignored silently, and an empty price object logs each of the
    // three prices and its "price" member.
    QTest::newRow("kinds nobody named")
        << QByteArray(
               R"({"name": "Start", "title": "Start", "description": "", "transfer": true, "archive": false,
             "price": {},
             "products": {"sms_pack": {"include": {"sms": {"value": "500"}}},
                          "vpbx": {"include": {"workplace": {"value": 2.5}}},
                          "fmc_number": {"include": {"number": "1"}},
                          "def_number": {"include": {"number": {}}},
                          "license_fee": {"include": {"x": {"value": "1"}}}},
             "params": {"discount_plan": {"free_out_minutes_count": "300", "free_video_minutes": "60"}}})")
        << QStringList {u"Start|Start||1|0"_qs, u"include/free_out_minutes_count=Free out minutes:300"_qs,
                        u"include/license_fee=Monthly fee:1"_qs}
        << QStringList {u"parsePriceItem initial_payment: Is not contains!"_qs,
                        u"parsePriceItem price: Is not contains!"_qs,
                        u"parsePriceItem license_fee: Is not contains!"_qs,
                        u"parsePriceItem price: Is not contains!"_qs,
                        u"parsePriceItem mgp: Is not contains!"_qs,
                        u"parsePriceItem price: Is not contains!"_qs,
                        u"parseProductsItem value: Is not contains!"_qs,
                        u"parseProductsItem number: Is not object!"_qs,
                        u"parseProductsItem value: of invalid type!"_qs,
                        u"parseProductsItem value: of invalid type!"_qs,
                        u"parseDiscountPlanItem free_in_minutes_count: Is not contains!"_qs,
                        u"parseDiscountPlanItem free_out_messages_count: Is not contains!"_qs};

    // A product and a price with the same source name keep one line each, in their own groups. A
    // license fee without periodicity has the plain unit "rub.", zero prices still print as 0.00,
    // and zero allowances are left out without any problem logged.
    QTest::newRow("a product shares a price's name")
        << QByteArray(
               R"({"name": "Mixed", "title": "Mixed", "description": "", "transfer": false, "archive": false,
             "price": {"initial_payment": {"price": {"value": 0, "currency": "RUB"}},
                       "license_fee": {"price": {"value": 990, "currency": "RUB"}},
                       "mgp": {"price": {"value": 0, "currency": "RUB"}}},
             "products": {"license_fee": {"include": {"x": {"value": "1"}}}},
             "params": {"discount_plan": {"free_out_minutes_count": "0", "free_in_minutes_count": "0",
                                          "free_out_messages_count": "0"}}})")
        << QStringList {u"Mixed|Mixed||0|0"_qs, u"include/license_fee=Monthly fee:1"_qs,
                        u"price/initial_payment=Initial payment:0.00 rub."_qs,
                        u"price/license_fee=Monthly fee:990.00 rub."_qs, u"price/mgp=MGP:0.00 rub."_qs}
        << QStringList();

    // Even an empty description gives a bundle. Every member is logged as missing, in the order
    // the parser reads them.
    QTest::newRow("empty") << QByteArray("{}") << QStringList {u"|||0|0"_qs}
                           << QStringList {
                                  u"parseBundleItem name: Is not contains!"_qs,
                                  u"parseBundleItem description: Is not contains!"_qs,
                                  u"parseBundleItem transfer: Is not contains!"_qs,
                                  u"parseBundleItem archive: Is not contains!"_qs,
                                  u"parseBundleItem title: Is not contains!"_qs,
                                  u"parseBundleItem price: Is not contains!"_qs,
                                  u"parsePriceItem initial_payment: Is not contains!"_qs,
                                  u"parsePriceItem price: Is not contains!"_qs,
                                  u"parsePriceItem license_fee: Is not contains!"_qs,
                                  u"parsePriceItem price: Is not contains!"_qs,
                                  u"parsePriceItem mgp: Is not contains!"_qs,
                                  u"parsePriceItem price: Is not contains!"_qs,
                                  u"parseBundleItem products: Is not contains!"_qs,
                                  u"parseBundleItem params: Is not contains!"_qs,
                                  u"parseDiscountPlanItem discount_plan: Is not contains!"_qs,
                                  u"parseDiscountPlanItem free_out_minutes_count: Is not contains!"_qs,
                                  u"parseDiscountPlanItem discount_plan: Is not contains!"_qs,
                                  u"parseDiscountPlanItem free_in_minutes_count: Is not contains!"_qs,
                                  u"parseDiscountPlanItem discount_plan: Is not contains!"_qs,
                                  u"parseDiscountPlanItem free_out_messages_count: Is not contains!"_qs};
}

void tst_BundleParser::bundles()
{
    QFETCH(QByteArray, bundle);
    QFETCH(QStringList, lines);
    QFETCH(QStringList, problems);

    QJsonParseError error;
    const QJsonObject description = QJsonDocument::fromJson(bundle, &error).object();
    QVERIFY2(error.error == QJsonParseError::NoError, qPrintable(error.errorString()));
    // The language and the digest are set again for every row, because other slots change both.
    setLanguage(u"en_US"_qs);
    BundleParser::parseDigestItem(json(kDigest));

    s_problems.clear();
    // The handler is installed only around parseBundleItem, so messages from parsing the digest
    // are not collected. It is put back before any QVERIFY, because a failing check returns at
    // once and would leave it installed.
    const QtMessageHandler previous = qInstallMessageHandler(&collectProblems);
    const Bundle::BundlePtr parsed = BundleParser::parseBundleItem(description);
    qInstallMessageHandler(previous);
    QVERIFY(parsed);
    QCOMPARE(describe(parsed), lines);
    QCOMPARE(s_problems, problems);
}

void tst_BundleParser::namesFollowTheLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("lines");

    QTest::newRow("English") << u"en_US"_qs
                             << QStringList {u"include/did_number=City numbers:1"_qs,
                                             u"include/free_out_minutes_count=Free out minutes:300"_qs,
                                             u"price/license_fee=Monthly fee:990.00 rub./Month."_qs};
    // "ru" has no territory, yet it still picks up the ru_RU names; a kind missing from that
    // block, like an allowance, keeps the program's English name.
    QTest::newRow("Russian, as the user chose")
        << u"ru"_qs
        << QStringList {u"include/did_number=Городские номера:1"_qs,
                        u"include/free_out_minutes_count=Free out minutes:300"_qs,
                        u"price/license_fee=Monthly fee:990.00 rub./Month."_qs};
    // No names of the language: prices and allowances by their keys, no products.
    QTest::newRow("a language the digest has not")
        << u"de_DE"_qs
        << QStringList {u"include/free_out_minutes_count=free_out_minutes_count:300"_qs,
                        u"price/license_fee=license_fee:990.00 rub./Month."_qs};
}

// The language is set back to en_US before describe(), and the row's names still appear, so names
// are fixed when the bundle is parsed. The header line is dropped, since only the value lines are
// compared.
void tst_BundleParser::namesFollowTheLanguage()
{
    QFETCH(QString, language);
    QFETCH(QStringList, lines);
    setLanguage(language);
    BundleParser::parseDigestItem(json(kDigest));
    const Bundle::BundlePtr parsed = BundleParser::parseBundleItem(json(R"({"name": "Start",
        "price": {"license_fee": {"price": {"value": 990, "currency": "RUB"}, "periodicity": "monthly"}},
        "products": {"did_number": {"include": {"number": {"value": 1}}}},
        "params": {"discount_plan": {"free_out_minutes_count": "300"}}})"));
    setLanguage(u"en_US"_qs);
    QStringList described = describe(parsed);
    described.removeFirst();
    QCOMPARE(described, lines);
}

void tst_BundleParser::digestIsReplacedAsAWhole()
{
    setLanguage(u"en_US"_qs);
    // The result is keyed by QLocale::Language, so "en_US" is read as English and "ru_RU" as
    // Russian.
    const auto names = BundleParser::parseDigestItem(json(kDigest));
    QCOMPARE(names.value(QLocale::English).value(u"vpbx"_qs), u"Workplaces"_qs);
    // The program's own name of a price wins over the digest's.
    QCOMPARE(names.value(QLocale::English).value(u"license_fee"_qs), u"Monthly fee"_qs);
    // The Russian names also hold mgp, which the digest does not name, so the program's own names
    // are merged into each language.
    QCOMPARE(names.value(QLocale::Russian).value(u"mgp"_qs), u"MGP"_qs);

    // Parsing an empty digest gives no names and replaces the earlier digest as a whole.
    const auto empty = BundleParser::parseDigestItem(QJsonObject());
    QVERIFY(empty.isEmpty());
    const Bundle::BundlePtr parsed =
        BundleParser::parseBundleItem(json(R"({"products": {"vpbx": {"include": {"w": {"value": "3"}}}},
                 "price": {"mgp": {"price": {"value": 1, "currency": "RUB"}}}})"));
    QStringList described = describe(parsed);
    described.removeFirst();
    // With no digest the vpbx product gives no line and the price is named by its key, as for a
    // language the digest lacks.
    QCOMPARE(described, QStringList {u"price/mgp=mgp:1.00 rub."_qs});
}

QTEST_GUILESS_MAIN(tst_BundleParser)
#include "tst_bundleparser.moc"
