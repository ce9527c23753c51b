#pragma once

#include <QObject>

// The row kinds ("account_ext_field_type") of an account's extension rows in
// "account_ext". The numbers are stored in every user's database: never
// renumber, only add.
namespace DatabaseExtensionFields {
Q_NAMESPACE

enum class Account : int {
    SipLogin = 0,
    SipPassword = 1,
    SipDomain = 2,
    Type = 3,
    CustomerType = 4,
    ClientNumber = 5,
    ExtensionNumber = 6,
    WorkplaceId = 7,
    Position = 8,
    PersonalAccount = 9,
    NotifyShown = 10, // needShowWelcome
    HintsShown = 11, // JSON text of the object
    CustomerPhone = 12,
    CustomerSmsCode = 13,
    RatedApp = 14,
    LastRateShown = 15,
    LocationSip = 16,
    LocationSoftPhone = 17,
    LocationFmc = 18,
    WorkplaceNumber = 19,
    BatteryHelpShown = 20,
    // Rows of the registration-events store, not a field of the record.
    RegistrationEvents = 21,
    // Reserved; nothing writes or reads it.
    VoipCallSettings = 22,
    PushTokenSettings = 23, // JSON text of the object
    RegistrationToken = 24,
    PollOptions = 25, // JSON text of the object
    Billing = 26,
    BestCallsCount = 27,
    // Numbered apart from the rest since their first release.
    CallsHistoryModelState = 15600, // JSON text of the array
    LastSeenMissedCallID = 15601,
};
Q_ENUM_NS(Account)

} // namespace DatabaseExtensionFields
