// The self-registration vocabulary and the password policy: what the server's
// attribute names and error codes mean to the screens, and which passwords
// are refused before anything is sent, for which reason first.
#include "passwordshelper.h"
#include "registerfields.h"
#include "registervalidationerrors.h"
#include "typeregistratorprocessor.h"

#include <QMetaType>
#include <QTest>

// Q_DECLARE_METATYPE lets PasswordsHelper::Error be a QTest::addColumn type and be read back by
// QFETCH, since QtTest holds each row's values in QVariants.
Q_DECLARE_METATYPE(PasswordsHelper::Error)

using Fields = RegisterValidationFieldsErrors;
// Attribute to error code, as the web API's form answers hand them on.
using AttributeCodes = QMap<QString, QString>;

// QtTest runs each private slot X once per row that its X_data slot adds, and reports failures
// under the row's name.
class tst_RegistrationVocabulary : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void passwordCheck_data();
    void passwordCheck();
    void passwordErrorDescription_data();
    void passwordErrorDescription();
    void fieldOfAttribute_data();
    void fieldOfAttribute();
    void errorOfCode_data();
    void errorOfCode();
    void errorText_data();
    void errorText();
    void fieldsErrorsOfServerAnswer_data();
    void fieldsErrorsOfServerAnswer();
    void typesCrossThreadsByName();
};

// Each row pairs a password with the one error PasswordsHelper::check gives first, so some rows
// fix the order of the rules. For example, "seven with a space" breaks both the length rule and
// the space rule but reports TooShortError. "digits only" lacks both a letter and a capital but
// reports NoLetterError.
void tst_RegistrationVocabulary::passwordCheck_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<PasswordsHelper::Error>("error");

    // Eight characters is the shortest length accepted: the lower bound is inclusive.
    QTest::newRow("letters, digits and a capital") << u"abcdef1G"_qs << PasswordsHelper::NoError;
    // Sixteen characters is the longest length accepted. The row also lists every punctuation mark
    // that check lets through: [ ] ! # ( ) + _ { } . and -.
    QTest::newRow("sixteen with every mark") << u"aB1[]!#()+_{}.-x"_qs << PasswordsHelper::NoError;
    // All the other rules pass here, so the only thing missing is an upper-case letter.
    QTest::newRow("no capital") << u"abcdef12"_qs << PasswordsHelper::NoUpperCaseLetterError;
    // Upper-case letters count as letters here, so the letter rule passes and only the digit is
    // missing.
    QTest::newRow("capitals only") << u"ABCDEFGH"_qs << PasswordsHelper::NoDigitError;
    // The letter rule comes before the digit rule.
    QTest::newRow("digits only") << u"12345678"_qs << PasswordsHelper::NoLetterError;
    QTest::newRow("marks and digits only") << u"[]!#()+1"_qs << PasswordsHelper::NoLetterError;
    QTest::newRow("letters and marks, sixteen") << u"abcDEF[]!#()+_{}"_qs << PasswordsHelper::NoDigitError;
    // A null string gives EmptyError rather than TooShortError, so emptiness is told on its own.
    QTest::newRow("empty") << QString() << PasswordsHelper::EmptyError;
    // Length is told before anything else.
    QTest::newRow("seven with a space") << u"aB1 cde"_qs << PasswordsHelper::TooShortError;
    // Seventeen characters, all of them allowed, are refused only for length: the upper bound is
    // 16.
    QTest::newRow("seventeen allowed") << u"aB1aB1aB1aB1aB1aB"_qs << PasswordsHelper::TooLongError;
    QTest::newRow("seventeen with a space") << u"aB1aB1aB1 B1aB1aB"_qs << PasswordsHelper::TooLongError;
    // Rows from here to the no-break space, next-line and ideographic-space rows show that any
    // Unicode whitespace counts as a space, not only U+0020.
    QTest::newRow("a space") << u"abc Def12"_qs << PasswordsHelper::SpacesError;
    QTest::newRow("a tab") << u"abc\tDef12"_qs << PasswordsHelper::SpacesError;
    QTest::newRow("a no-break space")
        << QStringLiteral("abc%1Def12").arg(QChar(0x00A0)) << PasswordsHelper::SpacesError;
    QTest::newRow("next line") << QStringLiteral("abc%1Def12").arg(QChar(0x0085))
                               << PasswordsHelper::SpacesError;
    QTest::newRow("an ideographic space")
        << QStringLiteral("abc%1Def12").arg(QChar(0x3000)) << PasswordsHelper::SpacesError;
    // '@' is printable ASCII, yet it is not among the allowed marks.
    QTest::newRow("a commercial at") << u"abc@Def12"_qs << PasswordsHelper::InvalidCharactersError;
    // Letters outside plain ASCII are refused as invalid characters, even though they are letters.
    QTest::newRow("a Cyrillic letter")
        << QStringLiteral("abc%1Def12").arg(QChar(0x0436)) << PasswordsHelper::InvalidCharactersError;
    QTest::newRow("a Latin letter with an accent")
        << QStringLiteral("abc%1Def12").arg(QChar(0x00E9)) << PasswordsHelper::InvalidCharactersError;
    QTest::newRow("a line feed at the end") << u"abcDef12\n"_qs << PasswordsHelper::SpacesError;
    // Counted in UTF-16 code units: four emoji are eight units, and no allowed characters.
    QTest::newRow("surrogate pairs") << QString::fromUtf8(
        "\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80")
                                     << PasswordsHelper::InvalidCharactersError;
    // Three emoji are six UTF-16 units, which is fewer than 8. The length rule fails before the
    // characters are looked at.
    QTest::newRow("three emoji are six units")
        << QString::fromUtf8("\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80")
        << PasswordsHelper::TooShortError;
}

// check is called twice, so the second assertion ties errorDescription to check's own result.
// Every refusal must have a non-empty text, and NoError must have an empty one.
void tst_RegistrationVocabulary::passwordCheck()
{
    QFETCH(QString, password);
    QFETCH(PasswordsHelper::Error, error);
    QCOMPARE(PasswordsHelper::check(password), error);
    // The screen shows a text for every refusal and none for a good password.
    QCOMPARE(PasswordsHelper::errorDescription(PasswordsHelper::check(password)).isEmpty(),
             error == PasswordsHelper::NoError);
}

// The column is an int rather than the enum, so that rows can reach values that no refusal uses:
// 8, 10 and -1. Each of these has no text.
void tst_RegistrationVocabulary::passwordErrorDescription_data()
{
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("text");

    QTest::newRow("no error") << 0 << QString();
    QTest::newRow("empty") << 1 << u"Password cannot be empty"_qs;
    // The texts are compared character for character, so their wording, spelling included, is part
    // of what the screens show.
    QTest::newRow("too short") << 2 << u"Password must contain at least 8 characters"_qs;
    QTest::newRow("too long") << 3 << u"Password must contain at most 16 characters"_qs;
    QTest::newRow("spaces") << 4 << u"Password cannot contain spaces"_qs;
    QTest::newRow("invalid characters") << 5 << u"Password contains invalid characters"_qs;
    QTest::newRow("no digit") << 6 << u"Password must contain at least one digit"_qs;
    QTest::newRow("no letter") << 7 << u"Password must contain at least one leter"_qs;
    QTest::newRow("the unused value") << 8 << QString();
    QTest::newRow("no capital") << 9 << u"Password must contain an upcase letter"_qs;
    QTest::newRow("beyond the table") << 10 << QString();
    QTest::newRow("negative") << -1 << QString();
}

// The cast turns each row's int into the enum, so errorDescription also sees the values that check
// never returns.
void tst_RegistrationVocabulary::passwordErrorDescription()
{
    QFETCH(int, error);
    QFETCH(QString, text);
    QCOMPARE(PasswordsHelper::errorDescription(static_cast<PasswordsHelper::Error>(error)), text);
}

// The lookup is exact: letter case counts, spaces are not trimmed, and names the form lacks give
// InvalidField.
void tst_RegistrationVocabulary::fieldOfAttribute_data()
{
    QTest::addColumn<QString>("attribute");
    QTest::addColumn<RegisterFields::Type>("field");

    QTest::newRow("fio") << u"fio"_qs << RegisterFields::NameField;
    QTest::newRow("email") << u"email"_qs << RegisterFields::EmailField;
    // The server may name the e-mail box either "login" or "email". Both land on the same field.
    QTest::newRow("login") << u"login"_qs << RegisterFields::EmailField;
    QTest::newRow("password") << u"password"_qs << RegisterFields::PasswordField;
    QTest::newRow("phone_number") << u"phone_number"_qs << RegisterFields::PhoneNumberField;
    QTest::newRow("check_code") << u"check_code"_qs << RegisterFields::CheckCodeField;
    // The capital E makes this a different attribute, so it is not taken as the e-mail field.
    QTest::newRow("Email") << u"Email"_qs << RegisterFields::InvalidField;
    QTest::newRow("with a space") << u"email "_qs << RegisterFields::InvalidField;
    QTest::newRow("bundle_name") << u"bundle_name"_qs << RegisterFields::InvalidField;
    QTest::newRow("empty") << QString() << RegisterFields::InvalidField;
}

void tst_RegistrationVocabulary::fieldOfAttribute()
{
    QFETCH(QString, attribute);
    QFETCH(RegisterFields::Type, field);
    QCOMPARE(RegisterFields::fromString(attribute), field);
}

// Each server code maps to one error. Two pairs of codes collapse into one error each, and any
// code that is not listed, including one in lower case, gives UnknownError.
void tst_RegistrationVocabulary::errorOfCode_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<RegisterValidationErrors::Type>("error");

    using E = RegisterValidationErrors;
    QTest::newRow("B_PHONE_NUMBER_INVALID") << u"B_PHONE_NUMBER_INVALID"_qs << E::PhoneNumberInvalidError;
    QTest::newRow("B_NUMBER_ALREADY_USED") << u"B_NUMBER_ALREADY_USED"_qs << E::NumberAlreadyUsedError;
    QTest::newRow("B_CUSTOMER_LOGIN_INVALID")
        << u"B_CUSTOMER_LOGIN_INVALID"_qs << E::CustomerLoginInvalidError;
    // The _TLPRO variant and the plain code mean the same thing to the screens.
    QTest::newRow("B_CUSTOMER_LOGIN_EXISTS_TLPRO")
        << u"B_CUSTOMER_LOGIN_EXISTS_TLPRO"_qs << E::CustomerLoginExistsError;
    QTest::newRow("B_CUSTOMER_LOGIN_EXISTS") << u"B_CUSTOMER_LOGIN_EXISTS"_qs << E::CustomerLoginExistsError;
    QTest::newRow("B_PASSWORD_NOT_STRICT") << u"B_PASSWORD_NOT_STRICT"_qs << E::PasswordNotStrictError;
    QTest::newRow("B_PHONE_NUMBER_QUOTA_EXCEEDED")
        << u"B_PHONE_NUMBER_QUOTA_EXCEEDED"_qs << E::PhoneNumberQuotaExceededError;
    // A reached customer number limit is shown as the phone-number quota being exceeded.
    QTest::newRow("B_CUSTOMER_NUMBER_LIMIT_REACHED")
        << u"B_CUSTOMER_NUMBER_LIMIT_REACHED"_qs << E::PhoneNumberQuotaExceededError;
    QTest::newRow("B_STRING_LENGTH_INVALID") << u"B_STRING_LENGTH_INVALID"_qs << E::StringLengthInvalidError;
    QTest::newRow("E_EMAIL_INVALID") << u"E_EMAIL_INVALID"_qs << E::EmailInvalidError;
    QTest::newRow("V_REQUIRED_BLANK") << u"V_REQUIRED_BLANK"_qs << E::RequiredBlankError;
    QTest::newRow("B_CHECK_CODE_INVALID") << u"B_CHECK_CODE_INVALID"_qs << E::CheckCodeInvalidError;
    QTest::newRow("lower case") << u"b_check_code_invalid"_qs << E::UnknownError;
    QTest::newRow("empty") << QString() << E::UnknownError;
    QTest::newRow("another code") << u"B_SOMETHING_NEW"_qs << E::UnknownError;
}

void tst_RegistrationVocabulary::errorOfCode()
{
    QFETCH(QString, code);
    QFETCH(RegisterValidationErrors::Type, error);
    QCOMPARE(RegisterValidationErrors::fromString(code), error);
}

// The int column lets rows walk the values 0 to 11 in order; each value maps to a fixed English
// text.
void tst_RegistrationVocabulary::errorText_data()
{
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("text");

    QTest::newRow("0") << 0 << u"Phone number invalid"_qs;
    QTest::newRow("1") << 1 << u"Number already used"_qs;
    QTest::newRow("2") << 2 << u"Customer login invalid"_qs;
    QTest::newRow("3") << 3 << u"Customer login exists"_qs;
    QTest::newRow("4") << 4 << u"Password not strict"_qs;
    QTest::newRow("5") << 5 << u"Phone number quota exceeded"_qs;
    QTest::newRow("6") << 6 << u"String length invalid"_qs;
    QTest::newRow("7") << 7 << u"Email invalid"_qs;
    QTest::newRow("8") << 8 << u"Required blank"_qs;
    QTest::newRow("9") << 9 << u"Check code invalid"_qs;
    QTest::newRow("10") << 10 << u"Unknown error"_qs;
    // Values past the last one still get "Unknown error" rather than an empty text.
    QTest::newRow("above the table") << 11 << u"Unknown error"_qs;
}

void tst_RegistrationVocabulary::errorText()
{
    QFETCH(int, error);
    QFETCH(QString, text);
    QCOMPARE(RegisterValidationErrors::toString(static_cast<RegisterValidationErrors::Type>(error)), text);
}

// The answer is a QMap, so its attributes are visited in sorted key order. When two attributes
// land on the same field, the later key decides the error. Attributes that name no field are
// dropped, and an unknown code on a known field is kept as UnknownError.
void tst_RegistrationVocabulary::fieldsErrorsOfServerAnswer_data()
{
    QTest::addColumn<AttributeCodes>("answer");
    QTest::addColumn<Fields>("fields");

    using E = RegisterValidationErrors;
    QTest::newRow("a password not strict")
        << AttributeCodes {{u"password"_qs, u"B_PASSWORD_NOT_STRICT"_qs}}
        << Fields {{RegisterFields::PasswordField, E::PasswordNotStrictError}};
    // "login" sorts after "email", so its reason is the one kept.
    QTest::newRow("email and login") << AttributeCodes {{u"email"_qs, u"B_CUSTOMER_LOGIN_EXISTS"_qs},
                                                        {u"login"_qs, u"E_EMAIL_INVALID"_qs}}
                                     << Fields {{RegisterFields::EmailField, E::EmailInvalidError}};
    // Both attributes map to InvalidField, so neither reaches the result, which is empty.
    QTest::newRow("fields the form does not have")
        << AttributeCodes {{u"bundle_name"_qs, u"V_REQUIRED_BLANK"_qs}, {u"Email"_qs, u"E_EMAIL_INVALID"_qs}}
        << Fields {};
    // device_type names no field and is dropped, while check_code keeps its field with
    // UnknownError because its code is unknown. The result has five entries for six attributes.
    QTest::newRow("every field, one unknown code")
        << AttributeCodes {{u"fio"_qs, u"V_REQUIRED_BLANK"_qs},
                           {u"login"_qs, u"B_CUSTOMER_LOGIN_INVALID"_qs},
                           {u"password"_qs, u"B_STRING_LENGTH_INVALID"_qs},
                           {u"phone_number"_qs, u"B_NUMBER_ALREADY_USED"_qs},
                           {u"check_code"_qs, u"NEW_CODE"_qs},
                           {u"device_type"_qs, u"V_REQUIRED_BLANK"_qs}}
        << Fields {{RegisterFields::NameField, E::RequiredBlankError},
                   {RegisterFields::EmailField, E::CustomerLoginInvalidError},
                   {RegisterFields::PasswordField, E::StringLengthInvalidError},
                   {RegisterFields::PhoneNumberField, E::NumberAlreadyUsedError},
                   {RegisterFields::CheckCodeField, E::UnknownError}};
    QTest::newRow("nothing") << AttributeCodes {} << Fields {};
}

void tst_RegistrationVocabulary::fieldsErrorsOfServerAnswer()
{
    QFETCH(AttributeCodes, answer);
    QFETCH(Fields, fields);
    // The whole result is compared at once, so both missing and extra fields fail the row.
    QCOMPARE(registerValidationFieldsErrors(answer), fields);
}

// Queued signals find the types by the names the screens' connections use.
void tst_RegistrationVocabulary::typesCrossThreadsByName()
{
    // QMetaType::fromName only finds types that are already registered, so the registration has to
    // run before the lookups.
    TypeRegistratorProcessor::instance()->RegisterAllTypes();
    // The names are spelled as text, the same way string-based queued connections spell them.
    for (const char *name : {"RegisterFields::Type", "RegisterValidationErrors::Type"}) {
        const QMetaType type = QMetaType::fromName(name);
        QVERIFY2(type.isValid(), name);
    }
    QVERIFY(QMetaType::fromName("RegisterValidationFieldsErrors").isValid());
    // The alias must resolve to the very metatype of the Fields type, not to a separate
    // registration with the same name.
    QCOMPARE(QMetaType::fromName("RegisterValidationFieldsErrors"), QMetaType::fromType<Fields>());
}

// The app is a QCoreApplication, with no GUI. Queued signals still have an event loop to run on.
QTEST_GUILESS_MAIN(tst_RegistrationVocabulary)
#include "tst_registrationvocabulary.moc"
