/*
 * Turns the operator's JSON bundle descriptions into Bundle objects. parseDigestItem stores a
 * per-language table of display names in a function-local static, and every line reader looks its
 * key up there for the current language, so an answer's digest must be parsed before its bundles.
 * parseBundleItem reads the bundle's own fields, then the three fixed price keys, every product
 * member and the three allowance keys of the discount plan, each through its own reader. A reader
 * returns null for a line it cannot use, and addValue drops nulls. Problems are logged under the
 * reader's name and mostly read as empty values.
 */
#include "bundleparser.h"

#include "billinglog.h"
#include "jsonvaluereaders.h"
#include "money.h"
#include "parseerrorlog.h"
#include "settings.h"

#include <QCoreApplication>
#include <QJsonValue>

#include <optional>

namespace JsonRpcApi {

namespace {

namespace Problem = ParseProblem;

// Only these keys are looked for in "price", in this order; other members of that object are
// ignored.
const char *const kPriceKeys[] = {"initial_payment", "license_fee", "mgp"};
const char *const kAllowanceKeys[] = {"free_out_minutes_count", "free_in_minutes_count",
                                      "free_out_messages_count"};

struct FixedName
{
    const char *key;
    const char *name;
};

// These six keys get the program's own texts, overriding whatever the digest sends for them in
// every language; QT_TRANSLATE_NOOP only marks the texts, and translation happens when a digest is
// parsed.
const FixedName kFixedNames[] = {
    {"initial_payment", QT_TRANSLATE_NOOP("QObject", "Initial payment")},
    {"license_fee", QT_TRANSLATE_NOOP("QObject", "Monthly fee")},
    {"mgp", QT_TRANSLATE_NOOP("QObject", "MGP")},
    {"free_out_minutes_count", QT_TRANSLATE_NOOP("QObject", "Free out minutes")},
    {"free_in_minutes_count", QT_TRANSLATE_NOOP("QObject", "Free in minutes")},
    {"free_out_messages_count", QT_TRANSLATE_NOOP("QObject", "Free out messages")},
};

// Starts empty, so lines read before any digest fall back to their keys (prices, allowances) or
// are refused (products).
BundleParser::DigestNames &digestNames()
{
    static BundleParser::DigestNames names;
    return names;
}

QString translated(const char *text)
{
    // The "QObject" context must match the one given to QT_TRANSLATE_NOOP, or the marked texts are
    // not found.
    return QCoreApplication::translate("QObject", text);
}

void logProblem(const char *reader, const QString &key, const char *problem)
{
    logParseError(lcBilling(), reader, key, problem);
}

// Logs a member that is missing or not an object, and reads it as an object anyway.
QJsonObject checkedObject(const char *reader, const QJsonObject &object, const QString &key)
{
    const QJsonValue value = object.value(key);
    if (value.isUndefined())
        logProblem(reader, key, Problem::Missing);
    else if (!value.isObject())
        logProblem(reader, key, Problem::NotObject);
    return value.toObject();
}

// The display text of a price: fixed point with the currency's decimals,
// every digit of another currency's amount, never an exponent.
QString amountText(double amount, const QString &currency)
{
    const Money money(amount, Money::currencyFromString(currency));
    // For an unrecognized currency the shortest text that reads back as the same double is used,
    // for example 0.1 gives "0.1"; otherwise the currency's precision fixes the number of
    // decimals.
    return money.currency == Money::None ? QString::number(amount, 'f', QLocale::FloatingPointShortest)
                                         : QString::number(amount, 'f', money.precision());
}

// The text of a count: a text as it is ("unlimited" included), a whole
// number in decimal; empty for anything else.
QString countText(const QJsonValue &value)
{
    // A text passes unchanged, so "0" reaches isIncluded as written and is left out there.
    if (value.isString())
        return value.toString();
    // Null, bool, array, object or missing values give an empty text, as does a number readCount
    // refuses.
    const std::optional<int> count = value.isDouble() ? readCount(value) : std::nullopt;
    return count ? QString::number(*count) : QString();
}

bool isIncluded(const QString &valueText)
{
    // Only an empty text or exactly "0" is left out; "0.0" would count as included.
    return !valueText.isEmpty() && valueText != QLatin1String("0");
}

} // namespace

QLocale::Language BundleParser::currentLanguage()
{
    const QString language = Settings::instance().language();
    // An empty setting means no language was chosen, so the system locale decides.
    return language.isEmpty() ? QLocale::system().language() : QLocale(language).language();
}

QString BundleParser::periodicityName(const QString &periodicity)
{
    // Any periodicity other than "monthly" gives an empty name.
    return periodicity == QLatin1String("monthly") ? translated(QT_TRANSLATE_NOOP("QObject", "Month."))
                                                   : QString();
}

BundleParser::DigestNames BundleParser::parseDigestItem(const QJsonObject &digest)
{
    DigestNames names;
    // Each digest key is a locale name reduced to its language, so "ru" and "ru_RU" fill one
    // table; keys iterate sorted, so "ru_RU" entries overwrite those of "ru".
    for (auto it = digest.begin(); it != digest.end(); ++it) {
        const QLocale::Language language = QLocale(it.key()).language();
        QHash<QString, QString> &ofLanguage = names[language];
        // A non-object value gives an empty object, so the language still gets the six fixed
        // names; non-text entries become empty names.
        const QJsonObject entries = it.value().toObject();
        for (auto entry = entries.begin(); entry != entries.end(); ++entry)
            ofLanguage.insert(entry.key(), entry.value().toString());
        // Inserted after the digest's own entries, so the fixed names win.
        for (const FixedName &fixed : kFixedNames)
            ofLanguage.insert(QLatin1String(fixed.key), translated(fixed.name));
    }
    // Replaces the whole table, so a language absent from this digest loses its names too.
    digestNames() = names;
    return names;
}

Bundle::BundlePtr BundleParser::parseBundleItem(const QJsonObject &bundle)
{
    const char *reader = "parseBundleItem";
    // checkText logs a missing or non-text member and reads it as empty text; checkPresent logs
    // only absence, and any non-bool value reads as false.
    const auto checkText = [&bundle, reader](const char *key) {
        const QJsonValue value = bundle.value(QLatin1String(key));
        if (value.isUndefined())
            logProblem(reader, QLatin1String(key), Problem::Missing);
        else if (!value.isString())
            logProblem(reader, QLatin1String(key), Problem::NotString);
        return value.toString();
    };
    const auto checkPresent = [&bundle, reader](const char *key) {
        if (!bundle.contains(QLatin1String(key)))
            logProblem(reader, QLatin1String(key), Problem::Missing);
        return bundle.value(QLatin1String(key)).toBool(false);
    };
    const QString name = checkText("name");
    const QString description = checkText("description");
    const bool transfer = checkPresent("transfer");
    const bool archive = checkPresent("archive");
    const QString title = checkText("title");
    // The subtitle is not read from the answer; each bundle gets an empty one.
    auto parsed = Bundle::BundlePtr::create(name, title, QString(), description, transfer, archive);

    const QJsonObject prices = checkedObject(reader, bundle, QStringLiteral("price"));
    for (const char *key : kPriceKeys)
        parsed->addValue(parsePriceItem(prices, QLatin1String(key)));

    const QJsonObject products = checkedObject(reader, bundle, QStringLiteral("products"));
    const QStringList productKeys = products.keys();
    // Every product member is tried in key order; parseProductsItem refuses those the digest does
    // not name.
    for (const QString &key : productKeys)
        parsed->addValue(parseProductsItem(products, key));

    const QJsonObject params = checkedObject(reader, bundle, QStringLiteral("params"));
    // Each call reads params.discount_plan again, so a missing plan is logged once per allowance
    // key.
    for (const char *key : kAllowanceKeys)
        parsed->addValue(parseDiscountPlanItem(params, QLatin1String(key)));
    return parsed;
}

ValueOfBundle::ValueOfBundlePtr BundleParser::parsePriceItem(const QJsonObject &prices, const QString &key)
{
    const char *reader = "parsePriceItem";
    // A missing or non-object line is logged and read as empty, and its missing "price" then ends
    // the line.
    const QJsonObject line = checkedObject(reader, prices, key);
    const QJsonValue priceValue = line.value(QLatin1String("price"));
    if (priceValue.isUndefined()) {
        logProblem(reader, QStringLiteral("price"), Problem::Missing);
        return {};
    }
    if (!priceValue.isObject()) {
        logProblem(reader, QStringLiteral("price"), Problem::NotObject);
        return {};
    }
    const QJsonObject price = priceValue.toObject();
    // Both members must be present before either is read; the first missing one is logged and ends
    // the line.
    for (const char *member : {"value", "currency"}) {
        if (!price.contains(QLatin1String(member))) {
            logProblem(reader, QLatin1String(member), Problem::Missing);
            return {};
        }
    }
    // An amount comes as a number or a numeric text; anything else is no price.
    const std::optional<double> amount = readAmount(price.value(QLatin1String("value")));
    if (!amount) {
        logProblem(reader, QStringLiteral("value"), Problem::InvalidType);
        return {};
    }
    const QString currency = readText(price, QLatin1String("currency"));
    QString unit;
    // Only RUB and EUR get a unit. For example, a monthly RUB price ends with the unit
    // "rub./Month." before translation; another currency's monthly price gets "/Month.".
    if (currency == QLatin1String("RUB"))
        unit = translated(QT_TRANSLATE_NOOP("QObject", "rub."));
    else if (currency == QLatin1String("EUR"))
        unit = translated(QT_TRANSLATE_NOOP("QObject", "eur."));

    // Periodicity is optional, but when it is present and not text, the whole line is refused.
    if (line.contains(QLatin1String("periodicity"))) {
        const QJsonValue periodicity = line.value(QLatin1String("periodicity"));
        if (!periodicity.isString()) {
            logProblem(reader, QStringLiteral("periodicity"), Problem::NotString);
            return {};
        }
        unit += QLatin1Char('/') + periodicityName(periodicity.toString());
    }
    // A missing or non-object periods_fee gives an empty map, and the boolean passed below is true
    // only when the map has entries.
    const QVariantMap periodsFee = line.value(QLatin1String("periods_fee")).toObject().toVariantMap();

    // A language the digest lacked gives an empty table, so names.value(key, key) falls back to
    // the key itself.
    const QHash<QString, QString> names = digestNames().value(currentLanguage());
    return ValueOfBundle::ValueOfBundlePtr::create(
        key, names.value(key, key), QLatin1String(ValueOfBundle::PriceGroup), amountText(*amount, currency),
        unit, !periodsFee.isEmpty(), periodsFee);
}

ValueOfBundle::ValueOfBundlePtr BundleParser::parseProductsItem(const QJsonObject &products,
                                                                const QString &key)
{
    const char *reader = "parseProductsItem";
    const QJsonObject product = checkedObject(reader, products, key);
    const QJsonValue include = product.value(QLatin1String("include"));
    // A product without "include" is dropped without a log.
    if (include.isUndefined())
        return {};
    if (!include.isObject()) {
        logProblem(reader, QStringLiteral("include"), Problem::NotObject);
        return {};
    }
    // The last member, by name, is the one that counts.
    QJsonObject counted;
    const QJsonObject members = include.toObject();
    // Any non-object member refuses the whole product; an empty include leaves counted empty, so
    // "value" is then logged as missing.
    for (auto it = members.begin(); it != members.end(); ++it) {
        if (!it.value().isObject()) {
            logProblem(reader, it.key(), Problem::NotObject);
            return {};
        }
        counted = it.value().toObject();
    }
    if (!counted.contains(QLatin1String("value"))) {
        logProblem(reader, QStringLiteral("value"), Problem::Missing);
        return {};
    }
    const QJsonValue value = counted.value(QLatin1String("value"));
    // A text value is kept as written; any other value becomes the decimal text of readInteger's
    // result.
    const QString valueText = value.isString() ? value.toString() : QString::number(readInteger(value));

    const QHash<QString, QString> names = digestNames().value(currentLanguage());
    // Unlike prices and allowances, a product needs a name in the current language's table; an
    // unnamed one, or one valued empty or "0", is logged as invalid and dropped.
    if (!names.contains(key) || !isIncluded(valueText)) {
        logProblem(reader, QStringLiteral("value"), Problem::InvalidType);
        return {};
    }
    return ValueOfBundle::ValueOfBundlePtr::create(key, names.value(key),
                                                   QLatin1String(ValueOfBundle::IncludeGroup), valueText,
                                                   QString(), false, QVariantMap());
}

ValueOfBundle::ValueOfBundlePtr BundleParser::parseDiscountPlanItem(const QJsonObject &params,
                                                                    const QString &key)
{
    const char *reader = "parseDiscountPlanItem";
    const QJsonObject plan = checkedObject(reader, params, QStringLiteral("discount_plan"));
    if (!plan.contains(key))
        logProblem(reader, key, Problem::Missing);
    const QString valueText = countText(plan.value(key));
    if (!isIncluded(valueText))
        return {};
    const QHash<QString, QString> names = digestNames().value(currentLanguage());
    return ValueOfBundle::ValueOfBundlePtr::create(key, names.value(key, key),
                                                   QLatin1String(ValueOfBundle::IncludeGroup), valueText,
                                                   QString(), false, QVariantMap());
}

} // namespace JsonRpcApi
