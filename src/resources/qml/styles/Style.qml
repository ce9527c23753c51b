pragma Singleton
import QtQuick

// Colours, spacing, radii, type sizes and durations of every page. Pages take
// their numbers from here and write none of their own.
QtObject {
    // Brand and state colours
    readonly property color brand: "#1565C0"
    readonly property color brandDark: "#0D47A1"
    readonly property color accent: "#1E88E5"
    readonly property color success: "#2E7D32"
    readonly property color warning: "#E65100"
    readonly property color danger: "#C62828"
    readonly property color callGreen: "#2E9E4F"
    readonly property color callRed: "#D93025"

    // Surfaces and text
    readonly property color windowBackground: "#F4F6F9"
    readonly property color surface: "#FFFFFF"
    readonly property color surfaceRaised: "#FFFFFF"
    readonly property color surfaceMuted: "#EEF1F5"
    readonly property color divider: "#E1E5EB"
    readonly property color textPrimary: "#1C2430"
    readonly property color textSecondary: "#5F6B7A"
    readonly property color textDisabled: "#A3ACB8"
    readonly property color textOnBrand: "#FFFFFF"
    readonly property color scrim: "#66000000"
    readonly property color warningBackground: "#FFF3E0"
    readonly property color dangerBackground: "#FDECEA"
    readonly property color successBackground: "#E8F5E9"
    readonly property color brandBackground: "#E3EEFB"

    // Spacing
    readonly property int spacingTiny: 4
    readonly property int spacingSmall: 8
    readonly property int spacingMedium: 12
    readonly property int spacingLarge: 16
    readonly property int spacingHuge: 24
    readonly property int alertSideMargin: 25

    // Shapes
    readonly property int radiusSmall: 6
    readonly property int radiusMedium: 10
    readonly property int radiusLarge: 16
    readonly property int dividerWidth: 1

    // Sizes
    readonly property int iconSize: 24
    readonly property int iconSizeSmall: 18
    readonly property int iconSizeLarge: 40
    readonly property int iconSizeHuge: 64
    readonly property int buttonHeight: 44
    readonly property int panelHeight: 44
    readonly property int tabBarHeight: 60
    readonly property int badgeSize: 18
    readonly property int logoSize: 96
    readonly property int alertImageMaxSize: 178
    readonly property int alertMaxWidth: 420
    readonly property int narrowScreenWidth: 320
    readonly property int contentMaxWidth: 560
    // The number pad: its keys, the call button and the pad's widest extent.
    readonly property int padKeySize: 68
    readonly property int padCallButtonSize: 64
    readonly property int padMaxWidth: 320
    readonly property int fabSize: 56
    // Room under the last row of a tab's list, so it scrolls clear of the
    // number pad button floating over the tabs.
    readonly property int fabClearance: iconSizeHuge + spacingHuge
    readonly property int incomingAvatarSize: 112

    // Type sizes
    readonly property int fontSizeSmall: 12
    readonly property int fontSizeNormal: 14
    readonly property int fontSizeMedium: 16
    readonly property int fontSizeLarge: 20
    readonly property int fontSizeTitle: 24
    readonly property int fontSizeNumber: 30

    // Motion
    readonly property int durationShort: 150
    readonly property int durationNormal: 250
    readonly property int alertHoldToActMs: 5000
    readonly property int clockTickMs: 1000
    // How long the tray message of a ringing call waits for the caller's name.
    readonly property int callerLookupPatienceMs: 1500
    // How long a window raised for a ringing call stays above the others.
    readonly property int stayOnTopMs: 10
    // The desktop shows the short tour of the program when asked for it.
    readonly property bool onboardingEnabled: true
    // How long a failed call's reason stays on the call screen.
    readonly property int callErrorShownMs: 3000
    // The digits dialled after a number go out this long after it connects.
    readonly property int dtmfTailDelayMs: 2000
}
