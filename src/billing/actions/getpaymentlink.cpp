/*
 * Builds the gateway payment link for the current account from a JSON array of merchant entries
 * read from m_merchantsFile. run() takes the current account, parses the file anew each time and
 * walks the entries in order. Each entry must be well formed, and the first one whose billing and
 * customer type match the account goes to createUrl with the amount and the personal account.
 * Every path ends in exactly one paymentLink() or failed().
 */
#include "getpaymentlink.h"

#include "accountsmodel.h"
#include "billinglog.h"
#include "payonlinesignedquery.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

namespace Interactor::Action {

namespace {

// Every entry must carry these members as strings. One missing or non-string member makes the
// entry fail, and with it the whole run.
const char *const kMembers[] = {"accountType",        "accountBilling", "merchantId",
                                "privateSecurityKey", "serviceTypeKey", "redirectLink"};

bool isWellFormed(const QJsonValue &value)
{
    if (!value.isObject())
        return false;
    const QJsonObject entry = value.toObject();
    for (const char *member : kMembers) {
        if (!entry.value(QLatin1String(member)).isString())
            return false;
    }
    return true;
}

// Compared without case: "physical" serves only physical customers, and "juridical" serves both
// juridical types, credit included. Any other account type serves no one.
bool servesCustomerType(const QString &accountType, Model::Accounts::Base::CustomerType customerType)
{
    if (accountType.compare(QLatin1String("physical"), Qt::CaseInsensitive) == 0)
        return customerType == Model::Accounts::Base::CUSTOMER_PHYSICAL;
    if (accountType.compare(QLatin1String("juridical"), Qt::CaseInsensitive) == 0)
        return customerType == Model::Accounts::Base::CUSTOMER_JURIDICAL
            || customerType == Model::Accounts::Base::CUSTOMER_JURIDICAL_CREDIT;
    return false;
}

} // namespace

const QString IA_GetPaymentLink::MerchantsFile = QStringLiteral(":/data/payonline.json");
const QString IA_GetPaymentLink::ReturnUrl =
    QStringLiteral("https://business.zel.invalid/successful_payment.html");

IA_GetPaymentLink::IA_GetPaymentLink(int amount, const QString &merchantsFile)
    : m_amount(amount)
    , m_merchantsFile(merchantsFile)
{ }

void IA_GetPaymentLink::run(AccountsModel &accounts)
{
    const Model::Accounts::AccountPtr_t account = accounts.currentItemCopy();
    if (!account) {
        qCDebug(lcBilling) << Q_FUNC_INFO << "no current account found!";
        emit failed();
        return;
    }
    // Read anew each time: nothing about the merchants is kept.
    QFile file(m_merchantsFile);
    if (!file.open(QIODevice::ReadOnly)) {
        qCDebug(lcBilling) << Q_FUNC_INFO << m_merchantsFile << "failed to open!";
        emit failed();
        return;
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isArray()) {
        qCDebug(lcBilling) << Q_FUNC_INFO << m_merchantsFile << "has invalid format!";
        emit failed();
        return;
    }
    const QJsonArray entries = document.array();
    // Entries are checked only up to the first match, so a malformed entry after it goes
    // unnoticed.
    for (const QJsonValue &value : entries) {
        // A malformed entry stops the search: the file is not to be trusted.
        if (!isWellFormed(value)) {
            qCDebug(lcBilling) << Q_FUNC_INFO << m_merchantsFile << "contains item of invalid format!";
            emit failed();
            return;
        }
        const QJsonObject entry = value.toObject();
        // Billing is compared without case, so an entry billing of "Main" matches an account
        // billing of "MAIN".
        if (entry.value(QLatin1String("accountBilling"))
                .toString()
                .compare(account->billing(), Qt::CaseInsensitive)
            != 0)
            continue;
        if (!servesCustomerType(entry.value(QLatin1String("accountType")).toString(),
                                account->customerType()))
            continue;
        // The first match decides: if its link comes back empty, the run fails without trying
        // later entries.
        const QString link = createUrl(m_amount, account->personalAccount(), entry);
        if (link.isEmpty())
            emit failed();
        else
            emit paymentLink(link);
        return;
    }
    emit failed();
}

QString createUrl(int amount, const QString &personalAccount, const QJsonObject &entry)
{
    // Members that are not strings become empty strings through toString(). run() has already
    // checked them; a direct caller has not.
    const XmlRpcApi::PayOnlineMerchant merchant {
        entry.value(QLatin1String("merchantId")).toString(),
        entry.value(QLatin1String("privateSecurityKey")).toString(),
        entry.value(QLatin1String("serviceTypeKey")).toString(),
        entry.value(QLatin1String("redirectLink")).toString(),
    };
    // No address means nothing could be signed for this amount and account, and the caller gets an
    // empty string.
    const std::optional<QUrl> address = XmlRpcApi::PayOnlineSignedQuery::paymentPageAddress(
        merchant, personalAccount, amount, QDateTime::currentDateTime(), IA_GetPaymentLink::ReturnUrl);
    if (!address) {
        qCDebug(lcBilling) << Q_FUNC_INFO << "no payment page for amount" << amount;
        return {};
    }
    // The signed query stays out of the log: the page alone says where it goes.
    qCDebug(lcBilling) << Q_FUNC_INFO << "URL:" << address->adjusted(QUrl::RemoveQuery).toString();
    // The encoded form keeps the percent-encoding of the signed query as the signing produced it.
    return QString::fromUtf8(address->toEncoded());
}

} // namespace Interactor::Action
