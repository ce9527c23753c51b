import ".."

GuideSectionView {
    objectName: "guideWhatsNew"
    title: qsTr("What's new")
    iconName: "new_releases"
    sections: [
        { title: qsTr("Saved accounts"),
          text: qsTr("Accounts you signed in with are kept on the sign-in page: pick one to sign in again.") },
        { title: qsTr("Clear connection state"),
          text: qsTr("A line above your tabs tells you when your phone line is connecting or cannot be reached.") },
        { title: qsTr("Keyboard first"),
          text: qsTr("Type or paste a number and press Enter to call; Escape closes the page on top.") }
    ]
}
