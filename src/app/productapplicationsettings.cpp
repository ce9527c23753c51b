/*
 * Keeps the product constants as dynamic properties of one QObject and answers every read through
 * lookup. The constructor loads the debug file and the zones, then setBuiltInDefaults stores the
 * defaults. pValueP and pBoolValueP turn their enum into a name through kNames and read by that
 * name, as pValueS does. The zone, the debug file and the built-in default are consulted in that
 * order on each read, not merged once, so a zone switch takes effect on the next read. instance()
 * builds the shared object on first use.
 */
#include "productapplicationsettings.h"

#include "commandlineparser.h"
#include "typeregistrars.h"

#include <array>

namespace {
// Registers the class for QML as ProductApplicationSettings in
// ZEL.ViewHelpers.ProductApplicationSettings 1.1; pages may name it, but not create one.
const QmlUncreatableTypeRegistrar<ProductApplicationSettings>
    s_productSettingsQmlRegistrar("ZEL.ViewHelpers.ProductApplicationSettings", 1, 1,
                                  "ProductApplicationSettings",
                                  "Type ProductApplicationSettings is uncreatable");

// Indexed by the Properties enum, so entries must stay in enum order and the length must match the
// enum's 54 values. SipIdButtonPlaceholderText, CaptionColor, AboutFonColor and RESERVED have
// empty names, so lookup finds nothing for them and pValueP returns the caller's default.
constexpr std::array<const char *, 54> kNames = {
    "registrationLink",
    "loginDetailsLink",
    "accountDomainField",
    "chargeButton",
    "serverContacts",
    "poundKeyAction",
    "sipIdPrefixHint",
    "sipUserAgent",
    "helpMenuItem",
    "hideContactMessagesCallButton",
    "sipLogin",
    "sipPassword",
    "sipDomain",
    "phoneApiUrl",
    "ownerKey",
    "configFolder",
    "",
    "",
    "",
    "configFolderName",
    "",
    "GATrackId",
    "pushApiLogin",
    "pushApiPassword",
    "pushApiServerUri",
    "pushApiProvider",
    "FAQLink",
    "SupportLink",
    "About",
    "VersionCheckPageLink",
    "VersionCheckRegexp",
    "VersionCheckUpdatePageLink",
    "VersionCheckUpdateTimout",
    "VersionCheckUpdateFileName",
    "VersionCheckUpdateFilePath",
    "AppsFlyerDevKey",
    "AppMetricaDevKey",
    "AppAppleId",
    "Facebook",
    "RateUs",
    "Payments",
    "ZelBusinessPayments",
    "WriteToDevelopers",
    "PrivacyPolicy",
    "JsonRpcDebugging",
    "toFileDebugging",
    "TopKeyboardSpacer",
    "MainTabIdx",
    "ApplePay",
    "WebPortalUrl",
    "IceStunServer",
    "apiLocation",
    "developerMode",
    "dontHaveAccountLink",
};

// Deployment values of the operator's endpoints. The hosts are placeholders that
// never resolve; real deployments and local runs point the program elsewhere
// through a zone or the debug settings file.
const QString kOwnerKey = QStringLiteral("Zel0wnerKeyPlaceholder000000000000000000");
} // namespace

ProductApplicationSettings *ProductApplicationSettings::instance()
{
    // Function-local static: built once, on the first call, from the command line's debug file and
    // the compiled-in zones. The language makes that first construction thread-safe.
    static ProductApplicationSettings settings(
        ProductApplicationDebugSettings::candidateFile(CommandLineParser::instance()),
        ProductApplicationZones::defaultResourcePath());
    return &settings;
}

ProductApplicationSettings::ProductApplicationSettings(const QString &debugFileCandidate,
                                                       const QString &zonesResource, QObject *parent)
    : QObject(parent)
    , m_debugSettings(debugFileCandidate)
    , m_zones(zonesResource)
{
    setBuiltInDefaults();
}

const char *ProductApplicationSettings::pName(Properties property)
{
    const auto index = static_cast<std::size_t>(property);
    // An out-of-range value gives the empty name, which lookup treats as unknown.
    return index < kNames.size() ? kNames[index] : "";
}

void ProductApplicationSettings::setBuiltInDefaults()
{
    // Each default becomes a dynamic property under its table name, which lookup reads back as the
    // last source. VersionCheckUpdatePageLink copies the built-in VersionCheckPageLink through
    // property(), so it must be set after it; it takes that default, never a zone or debug value.
    const auto set = [this](Properties property, const QVariant &value) {
        setProperty(pName(property), value);
    };
    set(RegistrationLink, false);
    set(LoginDetailsLink, QStringLiteral("https://www.zel.invalid/docs/business-login-details.pdf"));
    set(AccountDomainField, false);
    set(ChargeButton, false);
    set(ServerContacts, true);
    set(PoundKeyAction, true);
    set(SipIdPrefixHint, QStringLiteral("8831"));
    set(SipUserAgent, QStringLiteral("zelbusiness"));
    set(HelpMenuItem, true);
    set(HideContactMessagesCallButton, false);
    set(OwnerKey, kOwnerKey);
    set(PhoneApiUrl, QStringLiteral("https://api.zel.invalid"));
    set(SipDomain, QStringLiteral("sip.zel.invalid"));
    set(ConfigFolderName, QStringLiteral(".zelPhone"));
    set(GATrackId, QStringLiteral("UA-00000000-1"));
    set(Payments, QString());
    set(ZelBusinessPayments, QStringLiteral("Payments"));
    set(FAQLink, QStringLiteral("FAQ"));
    set(SupportLink, QStringLiteral("SupportLink"));
    set(WriteToDevelopers, QStringLiteral("mailto:support@zel.invalid"));
    set(PrivacyPolicy, QStringLiteral("https://www.zel.invalid/privacy"));
    set(About, QStringLiteral("About"));
    set(VersionCheckPageLink, QStringLiteral("https://www.zel.invalid/business/desktop"));
    // The desktop package of this platform is a Debian package.
    set(VersionCheckRegexp, QStringLiteral(R"(.*href="(.*)Zel(?:Business|Pbx)-([\.\d+]+)\.deb.*)"));
    set(VersionCheckUpdateFileName, QStringLiteral("ZelPbx-%1.deb"));
    set(VersionCheckUpdatePageLink, property(pName(VersionCheckPageLink)));
    set(VersionCheckUpdateTimout, 600000);
    set(Facebook, QStringLiteral("https://social.zel.invalid/zelbusiness"));
    set(RateUs, QString());
    set(JsonRpcDebugging, false);
    set(DeveloperMode, false);
    set(MainTabIdx, 3);
    set(WebPortalUrl, QStringLiteral("https://business.zel.invalid"));
    set(DontHaveAccountLink, QStringLiteral("https://www.zel.invalid/business"));
    set(IceStunServer, QStringLiteral("stun.zel.invalid:3478"));
    set(ApiLocation, QStringLiteral("zel"));
    // These two have no enum entry, so they are stored under their string names and read with
    // pValueS.
    setProperty(cloudStorageUrl, QStringLiteral("https://storage.zel.invalid"));
    setProperty(payOnlineMerchantsFile, QStringLiteral(":/data/payonline.json"));
}

bool ProductApplicationSettings::lookup(const char *name, QVariant *value) const
{
    const QString key = QString::fromLatin1(name);
    // Stops at the empty names of the unnamed table entries.
    if (key.isEmpty())
        return false;
    if (m_zones.lookup(key, value))
        return true;
    if (m_debugSettings.propertyPresented(key)) {
        *value = m_debugSettings.getProperty(key);
        return true;
    }
    // property() gives an invalid QVariant for a name never set, which ends in false.
    const QVariant builtIn = property(name);
    if (builtIn.isValid()) {
        *value = builtIn;
        return true;
    }
    return false;
}

QVariant ProductApplicationSettings::pValueP(Properties inProp, QVariant defValue) const
{
    return pValueS(pName(inProp), std::move(defValue));
}

QVariant ProductApplicationSettings::pValueP(Properties inProp) const
{
    return pValueP(inProp, QVariant());
}

QVariant ProductApplicationSettings::pValueS(const char *inProp, QVariant defValue) const
{
    QVariant value;
    // Example: pValueS("cloudStorageUrl", x) with no zone or debug value returns the built-in
    // address, not x. x comes back only when all three sources miss.
    return lookup(inProp, &value) ? value : defValue;
}

QVariant ProductApplicationSettings::pValueS(const char *inProp) const
{
    return pValueS(inProp, QVariant());
}

bool ProductApplicationSettings::pBoolValueP(Properties inProp) const
{
    return pBoolValueS(pName(inProp));
}

bool ProductApplicationSettings::pBoolValueS(const char *inProp) const
{
    QVariant value;
    // True only for a real bool: zone values parsed from JSON booleans qualify, but the debug
    // file's text "true" is a string and reads as false here.
    return lookup(inProp, &value) && value.typeId() == QMetaType::Bool && value.toBool();
}

void ProductApplicationSettings::setCurrentZoneId(QString zoneId)
{
    // An unknown id leaves the current zone and its values unchanged.
    m_zones.setCurrentZoneId(zoneId);
}

QString ProductApplicationSettings::getCurrentZoneId() const
{
    return m_zones.getCurrentZoneId();
}

bool ProductApplicationSettings::certificateChecksSwitchedOff() const
{
    const QString key = QString::fromLatin1(pName(DeveloperMode));
    // The INI file's values are texts: "true" switches it off, anything else does not.
    return m_debugSettings.propertyPresented(key) && m_debugSettings.getProperty(key).toBool();
}

bool ProductApplicationSettings::hasDebugSettings() const
{
    // True when the debug file was accepted or the current zone resolved at least one value; a
    // zone with neither values nor a template does not count.
    return m_debugSettings.isValid() || m_zones.zoneHasValues();
}
