#pragma once

// The row kinds ("field_type") of a contact's extension rows in
// "contacts_ext". The numbers are stored: never renumber, only add.
namespace DatabaseExtensionFields {

enum class Contact : int {
    // "field_id" the number's id, "field_value" PhoneNumber::phoneWithDtmf(),
    // "field_description" its description.
    Number = 0,
    // Typed fields: "field_id" the field's "id", "field_value" its "value",
    // "field_description" its "type".
    Email = 1,
    WebUrl = 2,
    // A further typed-field list the record does not keep; ignored on load.
    UnusedTypedFields = 3,
    // Single values below: "field_id" 0, the value in "field_value",
    // "field_description" a null text.
    AName = 4,
    DialId = 5,
    SipId = 6,
    ProcessName = 7,
    PercentOfCreation = 8,
    IconHash = 9,
    Role = 10,
    VisibleNumber = 11,
    // 12 to 19 are not used.
    CreatingToken = 20,
    Login = 21,
    LocationSip = 22,
    LocationSoftPhone = 23,
    LocationFmc = 24,
};

} // namespace DatabaseExtensionFields
