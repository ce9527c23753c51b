#pragma once

#include "productapplicationdebugsettings.h"
#include "productapplicationzones.h"

#include <QJsonArray>
#include <QObject>
#include <QVariant>

// The compiled-in table of product constants. A value resolves from the current
// zone, then the debug settings file, then the built-in default (a dynamic
// property of this object), then the caller's default. Read from the GUI and
// worker threads; only the zone ever changes after construction.
class ProductApplicationSettings : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString zoneIdKey READ zoneIdKey CONSTANT)
    Q_PROPERTY(QString zoneNameKey READ zoneNameKey CONSTANT)
    Q_PROPERTY(QJsonArray zones READ zones CONSTANT)

public:
    enum Properties {
        RegistrationLink = 0,
        LoginDetailsLink,
        AccountDomainField,
        ChargeButton,
        ServerContacts,
        PoundKeyAction,
        SipIdPrefixHint,
        SipUserAgent,
        HelpMenuItem,
        HideContactMessagesCallButton,
        SipLogin, // 10
        SipPassword,
        SipDomain,
        PhoneApiUrl,
        OwnerKey,
        ConfigFolder,
        SipIdButtonPlaceholderText,
        CaptionColor,
        AboutFonColor,
        ConfigFolderName,
        RESERVED, // 20
        GATrackId,
        PushApiLogin,
        PushApiPassword,
        PushApiServerUri,
        PushApiProvider,
        FAQLink,
        SupportLink,
        About,
        VersionCheckPageLink,
        VersionCheckRegexp, // 30
        VersionCheckUpdatePageLink,
        VersionCheckUpdateTimout,
        VersionCheckUpdateFileName,
        VersionCheckUpdateFilePath,
        AppsFlyerDevKey,
        AppMetricaDevKey,
        AppAppleId,
        Facebook,
        RateUs,
        Payments, // 40
        ZelBusinessPayments,
        WriteToDevelopers,
        PrivacyPolicy,
        JsonRpcDebugging,
        ToFileDebugging,
        TopKeyboardSpacer,
        MainTabIdx,
        ApplePay,
        WebPortalUrl,
        IceStunServer, // 50
        ApiLocation,
        DeveloperMode,
        DontHaveAccountLink,
    };
    Q_ENUM(Properties)

    // Settings of this platform beyond the numbered table, read by name
    // (pValueS): the base address of the object store that takes problem
    // reports and log files.
    static constexpr const char *cloudStorageUrl = "cloudStorageUrl";
    // The card-payment gateway's merchants (a JSON file of the compiled-in
    // resource's shape), so that a test gateway can stand in for the
    // operator's.
    static constexpr const char *payOnlineMerchantsFile = "payOnlineMerchantsFile";
    // How long a second launch waits for the running instance's answer, in
    // ms; unset, the channel's own time. A test of a hung running instance
    // need not wait that time out.
    static constexpr const char *singleInstanceAnswerTimeMs = "singleInstanceAnswerTimeMs";

    static ProductApplicationSettings *instance();

    // A table over the given debug settings and zones file; instance() uses the
    // command line's debug file and the compiled-in zones.
    ProductApplicationSettings(const QString &debugFileCandidate, const QString &zonesResource,
                               QObject *parent = nullptr);

    static const char *pName(Properties property);

    Q_INVOKABLE QVariant pValueP(ProductApplicationSettings::Properties inProp, QVariant defValue) const;
    Q_INVOKABLE QVariant pValueP(ProductApplicationSettings::Properties inProp) const;
    Q_INVOKABLE QVariant pValueS(const char *inProp, QVariant defValue) const;
    Q_INVOKABLE QVariant pValueS(const char *inProp) const;
    Q_INVOKABLE bool pBoolValueP(ProductApplicationSettings::Properties inProp) const;
    Q_INVOKABLE bool pBoolValueS(const char *inProp) const;
    Q_INVOKABLE void setCurrentZoneId(QString zoneId);
    Q_INVOKABLE QString getCurrentZoneId() const;
    Q_INVOKABLE bool hasDebugSettings() const;
    // Whether TLS certificate errors may be ignored: only the debug settings
    // file's own "developerMode" says so. A zone's values never do, since
    // every named zone, the production ones too, may carry developer values.
    bool certificateChecksSwitchedOff() const;

    QJsonArray zones() const { return m_zones.zones(); }
    static QString zoneIdKey() { return ProductApplicationZones::zoneIdKey(); }
    static QString zoneNameKey() { return ProductApplicationZones::zoneNameKey(); }

private:
    void setBuiltInDefaults();
    bool lookup(const char *name, QVariant *value) const;

    ProductApplicationDebugSettings m_debugSettings;
    ProductApplicationZones m_zones;
};
