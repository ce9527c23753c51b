pragma Singleton
import QtQuick

// Which features the signed-in user may see, by role and billing: the
// answers of the main view model's role-separation informator for every
// feature of the grant table, as properties pages bind to. Without an
// informator (before the main view is up, or after it is gone) every
// feature is denied.
QtObject {
    id: grants

    // The informator (anything with isGranted(feature) and grantChanged()).
    property QtObject informator: null

    property bool analyticsGranted: false
    property bool recordingsGranted: false
    property bool paymentsGranted: false
    property bool numbersGranted: false
    property bool servicesGranted: false
    property bool accountGranted: false
    property bool blacklistGranted: false
    property bool historyGranted: false
    property bool cloudhistoryGranted: false
    property bool avatarGranted: false
    property bool workplacesGranted: false

    readonly property var features: ["analytics", "recordings", "payments", "numbers", "services", "account",
                                     "blacklist", "history", "cloudhistory", "avatar", "workplaces"]

    function isGranted(feature) {
        return informator !== null && informator.isGranted(feature)
    }

    function refresh() {
        for (const feature of features)
            grants[feature + "Granted"] = isGranted(feature)
    }

    onInformatorChanged: refresh()

    readonly property Connections informatorWatcher: Connections {
        target: grants.informator
        function onGrantChanged() { grants.refresh() }
    }
}
