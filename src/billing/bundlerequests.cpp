/*
 * Reads the answers of the bundle calls and turns each outcome into the reply's own signals. Both
 * available-bundle replies share AvailableBundlesReader, and GetCustomerBundleReply reads the
 * current and next bundle. Each constructor forwards the base error(int, QString) to the own error
 * with no fields. Each readError either emits tokenExpired for a refused token, or logs, calls
 * endWithOwnError and then emits the own error. The digest is always read first, because
 * BundleParser names lines from the table it installs.
 */
#include "bundlerequests.h"

#include "billinglog.h"
#include "bundleparser.h"
#include "errorcodes.h"
#include "fielderrors.h"
#include "ownerkey.h"
#include "parseerrorlog.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <stdexcept>

namespace JsonRpcApi::v2 {

namespace {

const QString kDigest = QStringLiteral("digest");
const QString kBundleList = QStringLiteral("bundleList");
const QString kCurrentBundle = QStringLiteral("currentBundle");
const QString kNextBundle = QStringLiteral("nextBundle");
const QString kChangeTimestamp = QStringLiteral("changeTimestamp");

// Installs the answer's display names before any of its bundles is read.
void readDigest(const char *reader, const QJsonObject &result)
{
    if (!result.contains(kDigest))
        logParseError(lcBilling(), reader, kDigest, ParseProblem::Missing);
    // A missing digest reads as an empty object, which empties the names table, so this answer's
    // products are then refused.
    BundleParser::parseDigestItem(result.value(kDigest).toObject());
}

// The refused fields of a bundle list's error, logged by name.
std::pair<int, QMap<QString, QString>> readBundleListError(const QJsonObject &error)
{
    // The code and fields go back unchanged after logging, so both list replies log their refusals
    // alike.
    const auto [code, fields] = parseJsonError(error);
    logFieldErrors("bundle list", code, fields);
    return {code, fields};
}

} // namespace

Bundle::BundleList AvailableBundlesReader::read(const QJsonObject &result)
{
    const char *reader = "parseJsonResult";
    readDigest(reader, result);
    // A missing list is also not an array, so it is logged twice; either way it reads as empty and
    // gives no bundles.
    if (!result.contains(kBundleList))
        logParseError(lcBilling(), reader, kBundleList, ParseProblem::Missing);
    if (!result.value(kBundleList).isArray())
        logParseError(lcBilling(), reader, kBundleList, ParseProblem::NotArray);
    Bundle::BundleList bundles;
    const QJsonArray list = result.value(kBundleList).toArray();
    // A non-object element reads as an empty object, and parseBundleItem still builds a bundle
    // from it, logging each missing member.
    for (const QJsonValue &element : list) {
        if (Bundle::BundlePtr bundle = BundleParser::parseBundleItem(element.toObject()))
            bundles.append(bundle);
    }
    return bundles;
}

GetAvailableBundleReply::GetAvailableBundleReply()
{
    // The base's error text is dropped; only its code reaches the own error.
    connect(this, &ReplyBase::error, this, [this](int code, const QString &) { Q_EMIT error(code, {}); });
}

void GetAvailableBundleReply::readResult(const QJsonObject &result)
{
    Q_EMIT finished(AvailableBundlesReader::read(result));
}

void GetAvailableBundleReply::readError(const QJsonObject &errorObject)
{
    const auto [code, fields] = readBundleListError(errorObject);
    endWithOwnError();
    Q_EMIT error(code, fields);
}

GetAvailableBundleForCustomerReply::GetAvailableBundleForCustomerReply()
{
    connect(this, &ReplyBase::error, this, [this](int code, const QString &) { Q_EMIT error(code, {}); });
}

void GetAvailableBundleForCustomerReply::readResult(const QJsonObject &result)
{
    Q_EMIT finished(AvailableBundlesReader::read(result));
}

void GetAvailableBundleForCustomerReply::readError(const QJsonObject &errorObject)
{
    // A refused token ends here with tokenExpired alone; no error signal is emitted.
    if (isTokenInvalidError(errorObject)) {
        Q_EMIT tokenExpired();
        return;
    }
    const auto [code, fields] = readBundleListError(errorObject);
    endWithOwnError();
    Q_EMIT error(code, fields);
}

GetCustomerBundleReply::GetCustomerBundleReply()
{
    connect(this, &ReplyBase::error, this, [this](int code, const QString &) { Q_EMIT error(code); });
}

void GetCustomerBundleReply::readResult(const QJsonObject &result)
{
    const char *reader = "readResult";
    readDigest(reader, result);
    // A missing current bundle is logged and thrown as std::runtime_error before anything is
    // emitted.
    if (!result.contains(kCurrentBundle)) {
        logParseError(lcBilling(), reader, kCurrentBundle, ParseProblem::Missing);
        throw std::runtime_error("the answer names no current bundle");
    }
    const QJsonValue current = result.value(kCurrentBundle);
    // A current bundle that is present but not an object is only logged; it reads as an empty
    // object and still yields a bundle.
    if (!current.isObject())
        logParseError(lcBilling(), reader, kCurrentBundle, ParseProblem::NotObject);
    const Bundle::BundlePtr currentBundle = BundleParser::parseBundleItem(current.toObject());

    if (!result.contains(kNextBundle)) {
        logParseError(lcBilling(), reader, kNextBundle, ParseProblem::Missing);
        throw std::runtime_error("the answer names no next bundle");
    }
    const QJsonValue next = result.value(kNextBundle);
    // A next bundle that is present but not an object, such as null, means no planned change, and
    // changeTimestamp is then ignored.
    if (!next.isObject()) {
        // No change planned.
        Q_EMIT finished(currentBundle, currentBundle);
        return;
    }
    Bundle::BundlePtr nextBundle = BundleParser::parseBundleItem(next.toObject());
    // Only a parsed next bundle takes changeTimestamp; the cast drops any fraction, so 12.9
    // becomes 12.
    if (!nextBundle)
        nextBundle = currentBundle;
    else if (result.contains(kChangeTimestamp))
        nextBundle->setChangeTime(qint64(result.value(kChangeTimestamp).toDouble()));
    Q_EMIT finished(currentBundle, nextBundle);
}

void GetCustomerBundleReply::readError(const QJsonObject &errorObject)
{
    if (isTokenInvalidError(errorObject)) {
        Q_EMIT tokenExpired();
        return;
    }
    const int code = errorCodeOf(errorObject);
    // No fields are read here; only the message and code are logged.
    qCDebug(lcBilling).noquote() << "Error: " << errorObject.value(QLatin1String("message")).toString()
                                 << code;
    endWithOwnError();
    Q_EMIT error(code);
}

void SetBundleCustomerReply::readResult(const QJsonObject &result)
{
    // An answer without "success" counts as confirmed; only a present one that checkSuccess
    // rejects reports ProtocolError.
    if (result.contains(QLatin1String("success")) && !checkSuccess(result))
        reportError(ErrorCode::ProtocolError, QStringLiteral("failed"));
}

void RestoreCustomerBundleReply::readResult(const QJsonObject &result)
{
    // Unlike SetBundleCustomerReply, checkSuccess is asked even when "success" is absent.
    if (!checkSuccess(result))
        reportError(ErrorCode::ProtocolError, QStringLiteral("failed"));
}

QJsonObject GetAvailableBundle::paramsJson() const
{
    // owner_key is the only parameter this call sends.
    return {{QStringLiteral("owner_key"), ownerKey()}};
}

} // namespace JsonRpcApi::v2
