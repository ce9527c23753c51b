// Every JSON-RPC reply class of the web API client over arbitrary bodies,
// answered as the network layer hands them over: the first byte picks the
// reply class, the rest is the body. Each answer ends in exactly one outcome.
#include "accountrequests.h"
#include "avatarrequests.h"
#include "blacklistrequests.h"
#include "callanalyticsrequests.h"
#include "callhistoryrequests.h"
#include "chargerequests.h"
#include "customerrequests.h"
#include "emailverification.h"
#include "financerequests.h"
#include "gettoken.h"
#include "numberchoicerequests.h"
#include "numbercodesregions.h"
#include "numberlistrequests.h"
#include "ownavatarrequests.h"
#include "portallinkrequests.h"
#include "pushtokenrequests.h"
#include "registrationfollowuprequests.h"
#include "registrationrequests.h"
#include "replybase.h"
#include "versionrequests.h"
#include "voicerecordrequests.h"
#include "workplaceadminrequests.h"
#include "workplacerequests.h"
#include "workplacestatusrequests.h"

#include <QCoreApplication>
#include <QNetworkReply>

#include "fuzzbodyreply.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

// Builds a default-constructed reply of the given class and hands it back through the shared base,
// so that every class fits one plain function-pointer type.
template<typename Reply> std::unique_ptr<JsonRpcApi::v2::ReplyBase> make()
{
    return std::make_unique<Reply>();
}

using Factory = std::unique_ptr<JsonRpcApi::v2::ReplyBase> (*)();
// Seventy entries, chosen by the first input byte modulo the entry count. The 256 byte values do
// not divide evenly (256 = 3 × 70 + 46), so the first 46 entries are reached by four byte values
// each and the rest by three. For example, a first byte of 71 gives 71 % 70 = 1, which selects
// GetAccountInfoReply. Adding or reordering entries changes which reply class an existing input
// reaches.
const Factory factories[] = {
    make<JsonRpcApi::v2::GetSipPasswordReply>,
    make<JsonRpcApi::v2::GetAccountInfoReply>,
    make<JsonRpcApi::v2::BalanceReply>,
    make<JsonRpcApi::v2::GetIMAuthReply>,
    make<JsonRpcApi::v2::GetAvatarListReply>,
    make<JsonRpcApi::v2::GetAvatarHashListReply>,
    make<JsonRpcApi::v2::GetBlackListForAllNumbersReply>,
    make<JsonRpcApi::v2::GetBlackListByNumberReply>,
    make<JsonRpcApi::v2::AddToBlackListByNumbersReply>,
    make<JsonRpcApi::v2::RemoveFromBlackListByNumberReply>,
    make<JsonRpcApi::v2::GetAdminCallAnalyticsReply>,
    make<JsonRpcApi::v2::GetWorkplaceCallAnalyticsReply>,
    make<JsonRpcApi::v2::GetCallHistoryListReply>,
    make<JsonRpcApi::v2::GetCallHistoryListAdminReply>,
    make<JsonRpcApi::v2::GetCallHistoryListWpReply>,
    make<JsonRpcApi::v2::GetCustomerChargesReply>,
    make<JsonRpcApi::v2::GetCustomerOptionsRemainsReply>,
    make<JsonRpcApi::v2::GetCustomerStatusReply>,
    make<JsonRpcApi::v2::GetAccountServicesReply>,
    make<JsonRpcApi::v2::GetDefinedNumbersReply>,
    make<JsonRpcApi::v2::SetDefinedNumberReply>,
    make<JsonRpcApi::v2::VerifyEmailAddressReply>,
    make<JsonRpcApi::v2::GetFinancialDebtReply>,
    make<JsonRpcApi::v2::GetPaymentHistoryReply>,
    make<JsonRpcApi::v2::CheckAccountContractSignedReply>,
    make<JsonRpcApi::v2::CheckAccountFinanciallyBlockedReply>,
    make<JsonRpcApi::v2::GetTokenReply>,
    make<JsonRpcApi::v2::GetRegionNumbersReply>,
    make<JsonRpcApi::v2::GetZELBCustomerAbcNumberStatusReply>,
    make<JsonRpcApi::v2::GetNumberCodesRegionsReply>,
    make<JsonRpcApi::v2::GetNumberListReply>,
    make<JsonRpcApi::v2::GetNewNumberListWithPriceReply>,
    make<JsonRpcApi::v2::AdditionalNumberChangeReply>,
    make<JsonRpcApi::v2::AddAdditionalNumberToCustomerReply>,
    make<JsonRpcApi::v2::DeleteAdditionalNumberFromCustomerReply>,
    make<JsonRpcApi::v2::RestoreAdditionalNumberOnCustomerReply>,
    make<JsonRpcApi::v2::GetAvatarReply>,
    make<JsonRpcApi::v2::GetAvatarHashReply>,
    make<JsonRpcApi::v2::SetAvatarReply>,
    make<JsonRpcApi::v2::RemoveAvatarReply>,
    make<JsonRpcApi::v2::GetPortalAuthedLinkReply>,
    make<JsonRpcApi::v2::PushToken::BaseReply>,
    make<JsonRpcApi::v2::PushToken::Registration::BaseReply>,
    make<JsonRpcApi::v2::AddZELBCustomerToCRMReply>,
    make<JsonRpcApi::v2::AddNumberToZELBCustomerReply>,
    make<JsonRpcApi::v2::GetZELBCustomerRegistrationTokenReply>,
    make<JsonRpcApi::v2::GetZELBCustomerRegistrationStatusReply>,
    make<JsonRpcApi::v2::ValidateRegisterPhoneNumberReply>,
    make<JsonRpcApi::v2::SendSMSCheckCodeReply>,
    make<JsonRpcApi::v2::VerifySMSCheckCodeReply>,
    make<JsonRpcApi::v2::ValidateZELBCustomerReply>,
    make<JsonRpcApi::v2::RegisterZELBCustomerReply>,
    make<JsonRpcApi::v2::SecureSuccessReply>,
    make<JsonRpcApi::v2::UnsecureSuccessReply>,
    make<JsonRpcApi::v2::GetVersionsReply>,
    make<JsonRpcApi::v2::GetVoiceRecordItemReply>,
    make<JsonRpcApi::v2::GetVoiceRecordServiceStatusReply>,
    make<JsonRpcApi::v2::VoiceRecordServiceChangeReply>,
    make<JsonRpcApi::v2::AddVoiceRecordServiceReply>,
    make<JsonRpcApi::v2::DeleteVoiceRecordServiceReply>,
    make<JsonRpcApi::v2::RestoreVoiceRecordServiceReply>,
    make<JsonRpcApi::v2::AddWorkplaceReply>,
    make<JsonRpcApi::v2::EditWorkplaceReply>,
    make<JsonRpcApi::v2::CleanWorkplacesReply>,
    make<JsonRpcApi::v2::GetWorkplaceDataByAdminReply>,
    make<JsonRpcApi::v2::GetWorkplacesCountsReply>,
    make<JsonRpcApi::v2::GetNewWorkplacePriceReply>,
    make<JsonRpcApi::v2::GetWorkplaceListReply>,
    make<JsonRpcApi::v2::GetAllWorkplaceListReply>,
    make<JsonRpcApi::v2::GetAddWorkplaceStatusReply>,
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The application object is built on the first run and reused on every later one, so that
    // QObject signal machinery and the network classes have a QCoreApplication. Its argc and argv
    // are static because QCoreApplication keeps referring to them for its whole lifetime.
    static int argc = 1;
    static char name[] = "fuzz_replyreaders";
    static char *argv[] = {name, nullptr};
    static QCoreApplication application(argc, argv);
    // An empty input has no selector byte, so it returns before data[0] would be read.
    if (size == 0)
        return 0;
    // The array size over the element size gives the entry count at compile time, so the modulo
    // follows the table without a separate constant.
    const Factory factory = factories[data[0] % (sizeof factories / sizeof *factories)];
    // The reply is created fresh for each input, so no parsed state carries over from earlier
    // runs. It is owned here and destroyed on return.
    const std::unique_ptr<JsonRpcApi::v2::ReplyBase> reply = factory();
    // Both outcome signals feed one counter. This lets the check below catch a reply that reports
    // twice, whether as two results, two errors or one of each.
    int outcomes = 0;
    QObject::connect(reply.get(), &JsonRpcApi::v2::ReplyBase::finished, [&outcomes] { ++outcomes; });
    QObject::connect(reply.get(), &JsonRpcApi::v2::ReplyBase::error, [&outcomes] { ++outcomes; });
    // The body is every byte after the selector. size - 1 cannot wrap because the empty case has
    // already returned.
    FuzzBodyReply answer(QByteArray(reinterpret_cast<const char *>(data) + 1, qsizetype(size - 1)));
    // The reply reads the canned answer directly on this thread, so only signals emitted
    // synchronously inside process() are counted by the check. That check aborts on more than one
    // outcome but accepts none.
    reply->process(&answer);
    // Never both a result and an error, nor two of either.
    if (outcomes > 1)
        std::abort();
    // Zero tells the fuzzing engine the input ran to completion.
    return 0;
}
