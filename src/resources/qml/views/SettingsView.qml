import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zel.ViewModel 3.0
import "../components"
import "../styles"
import "../utils.js" as Utils

// The settings: sounds, start tab, language, connection, audio, calls, the
// program's start and the permissions. Every control shows the value the
// view model reports and asks the view model for a change.
Page {
    id: page

    readonly property alias viewModel: settings
    readonly property alias permissions: permissionsModel
    // A card that sent the user here to one setting.
    property string scrollToItem
    // The test call is a developer's tool.
    property bool developerUiMode: typeof context !== "undefined" && context.developerUiMode

    objectName: "settingsPage"

    function action(text, fn) {
        return Utils.alertAction(page, text, fn)
    }

    function deviceIndex(devices, current) {
        return devices.indexOf(current)
    }

    background: Rectangle { color: Style.windowBackground }

    SettingsViewModel {
        id: settings

        onBackKey: settings.hideMe()
    }

    UserAccessPermissionsViewModel {
        id: permissionsModel
        accessType: UserAccessPermissionsViewModel.AccessMicrophone
    }

    header: ToolBar {
        background: Rectangle { color: Style.surface }

        RowLayout {
            anchors.fill: parent
            spacing: Style.spacingSmall

            IconButton {
                objectName: "settingsBackButton"
                iconName: "arrow_back"
                toolTipText: qsTr("Back")
                onClicked: settings.hideMe()
            }
            Label {
                Layout.fillWidth: true
                text: qsTr("Settings")
                font.pixelSize: Style.fontSizeLarge
                font.weight: Font.DemiBold
                color: Style.textPrimary
                elide: Text.ElideRight
            }
        }
    }

    Flickable {
        id: scroll

        readonly property real availableWidth: width
        objectName: "settingsScroll"
        anchors.fill: parent
        contentWidth: width
        contentHeight: content.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: content
            width: Math.min(scroll.availableWidth - 2 * Style.spacingLarge, Style.contentMaxWidth)
            x: (scroll.availableWidth - width) / 2
            spacing: Style.spacingHuge

            Item { Layout.preferredHeight: Style.spacingTiny }

            SettingsSection {
                title: qsTr("Sounds")

                SettingsSwitchRow {
                    objectName: "callSoundRow"
                    title: qsTr("Call")
                    hint: qsTr("Ring when a call comes in")
                    on: settings.isCallSound
                    onToggleRequested: settings.changeCallSound()
                }
                SettingsSwitchRow {
                    objectName: "dialerSoundRow"
                    title: qsTr("Dialer")
                    hint: qsTr("Key tones of the number pad")
                    on: settings.isDialerSound
                    onToggleRequested: settings.changeDialerSound()
                }
            }

            SettingsSection {
                title: qsTr("Interface")

                SettingsChoiceRow {
                    objectName: "languageRow"
                    title: qsTr("Language")
                    model: settings.languageModel
                    textRole: "display"
                    valueRole: "value"
                    currentIndex: settings.languageModel.currentIndex
                    onChosen: index => {
                        settings.languageModel.currentIndex = index
                        settings.changeLanguage()
                    }
                }
                SettingsChoiceRow {
                    objectName: "startTabRow"
                    title: qsTr("Open at start")
                    model: [qsTr("Calls"), qsTr("Contacts"), qsTr("Profile")]
                    currentIndex: startTab.value
                    onChosen: index => {
                        startTab.value = index
                        settings.setMainTabIdxInSettings(index)
                    }

                    // The stored tab as loaded, then what the user chose here.
                    QtObject {
                        id: startTab
                        // The main view opens on the calls for any other value.
                        property int value: settings.mainTabIdx >= 0 && settings.mainTabIdx <= 2 ? settings.mainTabIdx : 0
                    }
                }
                SettingsSwitchRow {
                    objectName: "simplifiedUiRow"
                    title: qsTr("Simplified interface")
                    hint: qsTr("No animations and effects")
                    on: settings.useSimplifiedUi
                    onToggleRequested: settings.toggleUseSimplifiedUi()
                }
            }

            SettingsSection {
                title: qsTr("Connection")

                SettingsChoiceRow {
                    objectName: "transportRow"
                    title: qsTr("Transport")
                    model: settings.transportModel
                    textRole: "display"
                    valueRole: "value"
                    currentIndex: settings.transportModel.currentIndex
                    onChosen: index => {
                        if (index === settings.transportModel.currentIndex)
                            return
                        settings.transportModel.currentIndex = index
                        settings.changeConnection(false)
                    }
                }
                SettingsSwitchRow {
                    objectName: "ipv6Row"
                    title: qsTr("IPv6")
                    on: settings.ipv6Enabled
                    onToggleRequested: settings.toggIpv6()
                }
                SettingsSwitchRow {
                    objectName: "iceRow"
                    title: qsTr("ICE")
                    hint: qsTr("Find a way through the router with STUN")
                    on: settings.iceEnabled
                    onToggleRequested: settings.toggIce()
                }
            }

            SettingsSection {
                title: qsTr("Audio")

                SettingsChoiceRow {
                    objectName: "microphoneRow"
                    title: qsTr("Microphone")
                    model: settings.captureDevicesModel.map(name => settings.convertDeviceName(name))
                    currentIndex: page.deviceIndex(settings.captureDevicesModel, settings.currentCaptureDevice)
                    displayText: count > 0 ? combo.currentText : qsTr("Device not found")
                    readonly property int count: settings.captureDevicesModel.length
                    onChosen: index => settings.setAudioCaptureDevice(settings.captureDevicesModel[index])
                }
                SettingsChoiceRow {
                    objectName: "speakerRow"
                    title: qsTr("Speaker")
                    model: settings.playDevicesModel.map(name => settings.convertDeviceName(name))
                    currentIndex: page.deviceIndex(settings.playDevicesModel, settings.currentPlayDevice)
                    displayText: count > 0 ? combo.currentText : qsTr("Device not found")
                    readonly property int count: settings.playDevicesModel.length
                    onChosen: index => settings.setAudioPlayDevice(settings.playDevicesModel[index])
                }
                SettingsChoiceRow {
                    objectName: "micGainRow"
                    title: qsTr("Microphone gain")
                    model: settings.voipMicGainModel
                    textRole: "display"
                    valueRole: "value"
                    currentIndex: settings.voipMicGainModel.currentIndex
                    onChosen: index => {
                        if (index === settings.voipMicGainModel.currentIndex)
                            return
                        settings.voipMicGainModel.currentIndex = index
                        settings.changeVoipMicGain()
                    }
                }
                SettingsChoiceRow {
                    objectName: "noiseSuppressionRow"
                    title: qsTr("Noise suppression")
                    model: settings.noiseSuppressionModel
                    textRole: "display"
                    valueRole: "value"
                    currentIndex: settings.noiseSuppressionModel.currentIndex
                    onChosen: index => {
                        if (index === settings.noiseSuppressionModel.currentIndex)
                            return
                        settings.noiseSuppressionModel.currentIndex = index
                        settings.changeNoiseSuppression()
                    }
                }
            }

            SettingsSection {
                title: qsTr("Calls")

                SettingsSwitchRow {
                    objectName: "multiCallsRow"
                    title: qsTr("Multiple calls")
                    hint: qsTr("Accept a second incoming call during a call")
                    on: settings.incomingMultiCallsEnabled
                    onToggleRequested: settings.changedIncomingMultiCallsEnabled()
                }
                ItemDelegate {
                    objectName: "testCallButton"
                    Layout.fillWidth: true
                    visible: page.developerUiMode
                    enabled: settings.canMakeTestCall
                    text: qsTr("Test call")
                    Accessible.name: text
                    onClicked: settings.makeTestCall()

                    contentItem: RowLayout {
                        spacing: Style.spacingMedium
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 0
                            Label {
                                Layout.fillWidth: true
                                text: qsTr("Test call")
                                font.pixelSize: Style.fontSizeNormal
                                color: settings.canMakeTestCall ? Style.textPrimary : Style.textDisabled
                            }
                            Label {
                                Layout.fillWidth: true
                                textFormat: Text.PlainText
                                text: settings.canMakeTestCall ? qsTr("Hear how you sound to others")
                                                               : qsTr("Available once the line is connected")
                                wrapMode: Text.Wrap
                                font.pixelSize: Style.fontSizeSmall
                                color: Style.textSecondary
                            }
                        }
                        Icon {
                            name: "call"
                            color: settings.canMakeTestCall ? Style.callGreen : Style.textDisabled
                        }
                    }
                }
            }

            SettingsSection {
                title: qsTr("System")

                SettingsSwitchRow {
                    objectName: "autostartRow"
                    title: qsTr("Start at login")
                    on: settings.isAutostartEnabled
                    onToggleRequested: settings.changeAutostartEnabled()
                }
                ItemDelegate {
                    objectName: "microphonePermissionRow"
                    Layout.fillWidth: true
                    Accessible.name: qsTr("Microphone access")
                    onClicked: {
                        if (permissionsModel.microphoneAccess === UserAccessPermissionsViewModel.Granted)
                            return
                        if (permissionsModel.microphoneAccess === UserAccessPermissionsViewModel.Undetermined)
                            permissionsModel.requestMicrophoneAccess()
                        else
                            permissionsModel.showSystemSettings()
                    }

                    contentItem: RowLayout {
                        spacing: Style.spacingMedium
                        Label {
                            Layout.fillWidth: true
                            text: qsTr("Microphone access")
                            font.pixelSize: Style.fontSizeNormal
                            color: Style.textPrimary
                        }
                        Label {
                            objectName: "microphonePermissionState"
                            textFormat: Text.PlainText
                            text: permissionsModel.microphoneAccess === UserAccessPermissionsViewModel.Granted
                                  ? qsTr("Allowed")
                                  : permissionsModel.microphoneAccess === UserAccessPermissionsViewModel.Undetermined
                                    ? qsTr("Ask") : qsTr("Denied")
                            font.pixelSize: Style.fontSizeNormal
                            color: permissionsModel.microphoneAccess === UserAccessPermissionsViewModel.Granted
                                   ? Style.success : Style.warning
                        }
                    }
                }
            }

            Item { Layout.preferredHeight: Style.spacingLarge }
        }
    }
}
