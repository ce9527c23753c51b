import ".."

GuideSectionView {
    objectName: "guideConnection"
    title: qsTr("Staying reachable")
    iconName: "wifi"
    sections: [
        { title: qsTr("Keep the program running"),
          text: qsTr("Closing the window keeps the program in the system tray, so calls still reach you. Start at login can be switched on in the settings.") },
        { title: qsTr("Network"),
          text: qsTr("Calls need an internet connection that lets voice through: UDP ports 10000 to 60000 must be open.") },
        { title: qsTr("Headset"),
          text: qsTr("Choose your microphone and speaker in the settings; the program remembers them.") }
    ]
}
