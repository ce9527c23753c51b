/*
 * Checks how ProductApplicationSettings resolves a value: the current zone's entry first, then an
 * accepted debug INI file, then the built-in default, then the caller's default. Each test builds
 * its own settings object from a debug-file path, empty meaning none, and a zones resource. A
 * debug file counts only when its MagicWord equals ProductApplicationDebugSettings::accessCode().
 * Further tests cover certificate checks, finding the debug file from the command line, and calls
 * by enum through the meta-object system.
 */
#include "commandlineparser.h"
#include "productapplicationsettings.h"
#include "testenvironment.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using PAS = ProductApplicationSettings;

namespace {
// A zone id in the default zones resource. Selecting it turns DeveloperMode and hasDebugSettings
// on.
const QString kProdZone = QStringLiteral("b414b5e5-a1f2-467e-9c94-7df3d72bb3cc");
// A zone id in the default zones resource under which DeveloperMode and hasDebugSettings read
// false.
const QString kDefaultZone = QStringLiteral("00000000-0000-0000-0000-000000000000");
// Test zones resource that includes the "templated" zone used by lookupOrder.
const QString kTestZones = QStringLiteral(":/testdata/zones.json");

// Written as text, as a developer writes the file: QSettings in this process
// would cache typed values and hide how the file reads.
QString writeIni(const QString &path, const QVariantMap &values)
{
    // Returns the path on success and an empty text if the file cannot be opened. Values go
    // through toString(), so true is written as the text "true", and keys come out in
    // QVariantMap's sorted order.
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return QString();
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        file.write(it.key().toUtf8() + '=' + it.value().toString().toUtf8() + '\n');
    return path;
}

// The key is spelled phoneApiUrl; pValueP(PhoneApiUrl) reads it, while pValueS("PhoneApiUrl") does
// not. developerMode is written as INI text.
QVariantMap debugValues(const QString &magicWord)
{
    return {{QStringLiteral("MagicWord"), magicWord},
            {QStringLiteral("phoneApiUrl"), QStringLiteral("https://127.0.0.1:8443")},
            {QStringLiteral("developerMode"), true},
            {QStringLiteral("VersionCheckPageLink"), QStringLiteral("https://debug.invalid/page")}};
}
} // namespace

// Each test constructs its own settings object, so no zone choice or debug file carries over
// between tests.
class TestProductApplicationSettings : public QObject
{
    Q_OBJECT

private slots:
    void builtInDefaults();
    void unnamedPropertiesGiveCallersDefault_data();
    void unnamedPropertiesGiveCallersDefault();
    void debugFileNeedsTheAccessCode_data();
    void debugFileNeedsTheAccessCode();
    void lookupOrder();
    void zonesSwitchDeveloperSwitches();
    void onlyTheDebugFileSwitchesCertificateChecksOff();
    void debugFileCandidate();
    void qmlReadsByNumber();
};

void TestProductApplicationSettings::builtInDefaults()
{
    PAS settings(QString(), kTestZones);
    QCOMPARE(settings.pValueP(PAS::SipUserAgent), QVariant(QStringLiteral("zelbusiness")));
    // The timeout must come back typed as int, not as text or another numeric type.
    const QVariant timeout = settings.pValueP(PAS::VersionCheckUpdateTimout);
    QCOMPARE(timeout.typeId(), QMetaType::Int);
    QCOMPARE(timeout.toInt(), 600000);
    QCOMPARE(settings.pValueP(PAS::MainTabIdx), QVariant(3));
    QCOMPARE(settings.pValueP(PAS::ConfigFolderName).toString(), QStringLiteral(".zelPhone"));
    // Only the length of the built-in OwnerKey is checked, not its content.
    QCOMPARE(settings.pValueP(PAS::OwnerKey).toString().size(), 40);
    // With no debug file the update page link matches the page link's built-in value.
    QCOMPARE(settings.pValueP(PAS::VersionCheckUpdatePageLink), settings.pValueP(PAS::VersionCheckPageLink));
    QCOMPARE(settings.pValueP(PAS::RateUs), QVariant(QString()));
    QCOMPARE(settings.pValueP(PAS::RateUs).typeId(), QMetaType::QString);
    // SipLogin has no built-in default, so the caller's fallback comes back, and without one the
    // QVariant is invalid.
    QCOMPARE(settings.pValueP(PAS::SipLogin, QStringLiteral("fallback")),
             QVariant(QStringLiteral("fallback")));
    QVERIFY(!settings.pValueP(PAS::SipLogin).isValid());
    QCOMPARE(settings.pValueS("noSuchName", 7), QVariant(7));
    // pBoolValueP is true only for a stored boolean true. lookupOrder shows that the INI text
    // "true" reads false.
    QVERIFY(!settings.pBoolValueP(PAS::TopKeyboardSpacer));
    QVERIFY(settings.pBoolValueP(PAS::ServerContacts));
    QVERIFY(!settings.pBoolValueP(PAS::SipUserAgent)); // a text is never true
    QVERIFY(!settings.hasDebugSettings());

    // Group 1 is the link up to the file name and group 2 is the version. These are the prefix and
    // version the checker reports.
    const QRegularExpression pattern(settings.pValueP(PAS::VersionCheckRegexp).toString());
    QVERIFY(pattern.isValid());
    const auto match =
        pattern.match(QStringLiteral("<a href=\"https://x.invalid/files/ZelPbx-5.25.1.deb\">"));
    QVERIFY(match.hasMatch());
    QCOMPARE(match.captured(1), QStringLiteral("https://x.invalid/files/"));
    QCOMPARE(match.captured(2), QStringLiteral("5.25.1"));
}

void TestProductApplicationSettings::unnamedPropertiesGiveCallersDefault_data()
{
    QTest::addColumn<int>("property");
    // Each listed value has no name, so every lookup on it falls through to the caller's default.
    for (int property : {16, 17, 18, 20, 54, 1000})
        QTest::addRow("%d", property) << property;
}

void TestProductApplicationSettings::unnamedPropertiesGiveCallersDefault()
{
    QFETCH(int, property);
    PAS settings(QString(), kTestZones);
    const auto prop = static_cast<PAS::Properties>(property);
    QCOMPARE(QByteArray(PAS::pName(prop)), QByteArray());
    QCOMPARE(settings.pValueP(prop, QStringLiteral("mine")), QVariant(QStringLiteral("mine")));
    QVERIFY(!settings.pValueP(prop).isValid());
    QVERIFY(!settings.pBoolValueP(prop));
}

void TestProductApplicationSettings::debugFileNeedsTheAccessCode_data()
{
    QTest::addColumn<QVariant>("magicWord");
    QTest::addColumn<bool>("accepted");

    const QString code = ProductApplicationDebugSettings::accessCode();
    QString oneLetter = code;
    // Flips the first character between '0' and '1': a code starting with '0' gets '1', any other
    // gets '0', so the result always differs from the code.
    oneLetter[0] = oneLetter.at(0) == u'0' ? u'1' : u'0';
    QTest::newRow("access code") << QVariant(code) << true;
    QTest::newRow("no magic word") << QVariant() << false;
    QTest::newRow("one letter differs") << QVariant(oneLetter) << false;
    // Together with the longer row, this requires an exact match in case, length and every
    // character.
    QTest::newRow("upper case") << QVariant(code.toUpper()) << false;
    QTest::newRow("longer") << QVariant(code + u'0') << false;
}

void TestProductApplicationSettings::debugFileNeedsTheAccessCode()
{
    QFETCH(QVariant, magicWord);
    QFETCH(bool, accepted);

    QTemporaryDir folder;
    QVariantMap values = debugValues(magicWord.toString());
    // The row without a magic word removes the key instead of writing an empty text.
    if (!magicWord.isValid())
        values.remove(QStringLiteral("MagicWord"));
    const QString path = writeIni(folder.filePath(QStringLiteral("debug.ini")), values);

    PAS settings(path, kTestZones);
    QCOMPARE(settings.hasDebugSettings(), accepted);
    // A rejected file leaves PhoneApiUrl at its built-in value.
    QCOMPARE(settings.pValueP(PAS::PhoneApiUrl).toString(),
             accepted ? QStringLiteral("https://127.0.0.1:8443") : QStringLiteral("https://api.zel.invalid"));
    // Built once, from the built-in default only.
    QCOMPARE(settings.pValueP(PAS::VersionCheckUpdatePageLink).toString(),
             QStringLiteral("https://www.zel.invalid/business/desktop"));
}

void TestProductApplicationSettings::lookupOrder()
{
    QTemporaryDir folder;
    const QString path = writeIni(folder.filePath(QStringLiteral("debug.ini")),
                                  debugValues(ProductApplicationDebugSettings::accessCode()));
    PAS settings(path, kTestZones);

    // Debug file over the built-in default; its INI values are texts.
    QCOMPARE(settings.pValueP(PAS::PhoneApiUrl).toString(), QStringLiteral("https://127.0.0.1:8443"));
    // INI values come back as text, so developerMode is the string "true", and pBoolValueS treats
    // it as false.
    QCOMPARE(settings.pValueS("developerMode"), QVariant(QStringLiteral("true")));
    QVERIFY(!settings.pBoolValueS("developerMode"));
    // Zone over the debug file and the built-in default.
    settings.setCurrentZoneId(QStringLiteral("templated"));
    QCOMPARE(settings.pValueP(PAS::PhoneApiUrl).toString(), QStringLiteral("https://own.invalid"));
    QVERIFY(settings.pBoolValueS("developerMode"));
    QCOMPARE(settings.pValueP(PAS::SipDomain).toString(), QStringLiteral("template.invalid"));
    // Keys the zone lacks still come from the debug file, then the defaults.
    QCOMPARE(settings.pValueP(PAS::VersionCheckPageLink).toString(),
             QStringLiteral("https://debug.invalid/page"));
    QCOMPARE(settings.pValueP(PAS::SipUserAgent).toString(), QStringLiteral("zelbusiness"));
    // Names are exact.
    QCOMPARE(settings.pValueS("PhoneApiUrl", 1), QVariant(1));
}

void TestProductApplicationSettings::zonesSwitchDeveloperSwitches()
{
    PAS settings(QString(), ProductApplicationZones::defaultResourcePath());
    // The default resource holds exactly 6 zones; adding or removing one changes this count.
    QCOMPARE(settings.zones().size(), 6);
    QCOMPARE(PAS::zoneIdKey(), QStringLiteral("id"));
    QCOMPARE(PAS::zoneNameKey(), QStringLiteral("name"));

    settings.setCurrentZoneId(kProdZone);
    QCOMPARE(settings.getCurrentZoneId(), kProdZone);
    QVERIFY(settings.pBoolValueP(PAS::DeveloperMode));
    QVERIFY(settings.hasDebugSettings());
    // Each property is also readable as a QObject property under its pName, with the same value.
    QCOMPARE(settings.pValueP(PAS::OwnerKey), settings.property(PAS::pName(PAS::OwnerKey)));

    settings.setCurrentZoneId(kDefaultZone);
    QVERIFY(!settings.pBoolValueP(PAS::DeveloperMode));
    QVERIFY(!settings.hasDebugSettings());
}

// certificateChecksSwitchedOff turns true only through an accepted debug file whose developerMode
// text is "true". A zone's boolean developerMode never switches it.
void TestProductApplicationSettings::onlyTheDebugFileSwitchesCertificateChecksOff()
{
    // Every compiled-in zone, developer ones included, leaves the checks on.
    PAS plain(QString(), ProductApplicationZones::defaultResourcePath());
    QVERIFY(!plain.certificateChecksSwitchedOff());
    const QJsonArray zones = plain.zones();
    for (const QJsonValue &zone : zones) {
        plain.setCurrentZoneId(zone.toObject().value(PAS::zoneIdKey()).toString());
        QVERIFY(!plain.certificateChecksSwitchedOff());
    }

    // The debug file's explicit switch, as its INI text, whatever zone is current.
    QTemporaryDir folder;
    QVariantMap values = debugValues(ProductApplicationDebugSettings::accessCode());
    const QString on = writeIni(folder.filePath(QStringLiteral("on.ini")), values);
    PAS switched(on, ProductApplicationZones::defaultResourcePath());
    QVERIFY(switched.certificateChecksSwitchedOff());
    switched.setCurrentZoneId(kProdZone);
    QVERIFY(switched.certificateChecksSwitchedOff());

    // Written as the text "false", which leaves the checks on.
    values.insert(QStringLiteral("developerMode"), false);
    PAS off(writeIni(folder.filePath(QStringLiteral("off.ini")), values),
            ProductApplicationZones::defaultResourcePath());
    QVERIFY(!off.certificateChecksSwitchedOff());
    // Without the access code the file switches nothing.
    values = debugValues(QStringLiteral("wrong"));
    PAS refused(writeIni(folder.filePath(QStringLiteral("refused.ini")), values),
                ProductApplicationZones::defaultResourcePath());
    QVERIFY(!refused.certificateChecksSwitchedOff());
}

void TestProductApplicationSettings::debugFileCandidate()
{
    const QString home = QStandardPaths::writableLocation(QStandardPaths::HomeLocation);
    // Checked before anything is written into home, so a real home folder is never touched.
    QVERIFY2(TestEnvironment::homeIsIsolated(), "tests run with a temporary home");
    const QString homeFile = writeIni(home + QStringLiteral("/zelbusiness.ini"),
                                      debugValues(ProductApplicationDebugSettings::accessCode()));

    CommandLineParser withoutOption;
    QVERIFY(withoutOption.parse({QStringLiteral("zelphone")}));
    // With no --dpasf option the candidate is zelbusiness.ini in the home folder.
    QCOMPARE(ProductApplicationDebugSettings::candidateFile(withoutOption), homeFile);
    QVERIFY(
        PAS(ProductApplicationDebugSettings::candidateFile(withoutOption), kTestZones).hasDebugSettings());

    // A named file that does not exist disables the override, home file or not.
    CommandLineParser missingFile;
    QVERIFY(missingFile.parse(
        {QStringLiteral("zelphone"), QStringLiteral("--dpasf"), home + QStringLiteral("/nope.ini")}));
    QCOMPARE(ProductApplicationDebugSettings::candidateFile(missingFile), QString());
    QVERIFY(!PAS(ProductApplicationDebugSettings::candidateFile(missingFile), kTestZones).hasDebugSettings());

    QTemporaryDir folder;
    const QString named = writeIni(folder.filePath(QStringLiteral("named.ini")),
                                   debugValues(ProductApplicationDebugSettings::accessCode()));
    CommandLineParser namedFile;
    QVERIFY(namedFile.parse({QStringLiteral("zelphone"), QStringLiteral("--dpasf"), named}));
    QCOMPARE(ProductApplicationDebugSettings::candidateFile(namedFile), named);
    // Removes the home file so later tests see no debug file there. A failed check above skips
    // this, but the home is temporary.
    QVERIFY(QFile::remove(homeFile));
}

void TestProductApplicationSettings::qmlReadsByNumber()
{
    PAS settings(QString(), kTestZones);
    QVariant result;
    // Calls by name with the Properties enum as the argument, the way QML does. invokeMethod fails
    // if the method is not invokable or the enum is not a known meta type.
    QVERIFY(QMetaObject::invokeMethod(&settings, "pValueP", Q_RETURN_ARG(QVariant, result),
                                      Q_ARG(ProductApplicationSettings::Properties, PAS::SipUserAgent)));
    QCOMPARE(result.toString(), QStringLiteral("zelbusiness"));
    bool flag = false;
    QVERIFY(QMetaObject::invokeMethod(&settings, "pBoolValueP", Q_RETURN_ARG(bool, flag),
                                      Q_ARG(ProductApplicationSettings::Properties, PAS::ServerContacts)));
    QVERIFY(flag);
}

// A plain guiless main, since no test here runs a child scenario.
QTEST_GUILESS_MAIN(TestProductApplicationSettings)
#include "tst_productapplicationsettings.moc"
