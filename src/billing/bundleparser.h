#pragma once

#include "bundle.h"

#include <QHash>
#include <QJsonObject>
#include <QLocale>
#include <QString>

namespace JsonRpcApi {

// Reads the operator's descriptions of tariff bundles into Bundle records,
// naming each line in the user's language from the "digest" (the display
// names per language) that came with the same answer. Lenient: a member that
// is missing or of another type is logged and read as empty, or only its
// line is left out.
//
// Thread contract: runs in the web API's reply handlers on the worker
// thread, which alone reads and writes the names table; an answer's digest is
// installed right before its bundles are read.
class BundleParser
{
public:
    using DigestNames = QHash<QLocale::Language, QHash<QString, QString>>;

    // Replaces the names table with this digest's (an empty digest empties
    // it) and returns it. The names of the three prices and the three
    // allowances are the program's own, translated now.
    static DigestNames parseDigestItem(const QJsonObject &digest);
    static Bundle::BundlePtr parseBundleItem(const QJsonObject &bundle);
    // Lines of a bundle; null when the member yields none.
    static ValueOfBundle::ValueOfBundlePtr parsePriceItem(const QJsonObject &prices, const QString &key);
    static ValueOfBundle::ValueOfBundlePtr parseProductsItem(const QJsonObject &products, const QString &key);
    static ValueOfBundle::ValueOfBundlePtr parseDiscountPlanItem(const QJsonObject &params,
                                                                 const QString &key);

private:
    // The user's language: the stored language setting, else the system's.
    static QLocale::Language currentLanguage();
    static QString periodicityName(const QString &periodicity);
};

} // namespace JsonRpcApi
