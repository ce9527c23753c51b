import ".."

GuideSectionView {
    objectName: "guideWelcome"
    title: qsTr("Welcome")
    iconName: "info_outline"
    sections: [
        { title: qsTr("Your office line on this computer"),
          text: qsTr("Calls you make from here show your company's number, and calls to your workplace ring here too.") },
        { title: qsTr("Colleagues at hand"),
          text: qsTr("The Contacts tab lists everyone in your company with their numbers; one click calls them.") },
        { title: qsTr("Every call remembered"),
          text: qsTr("The Calls tab keeps your calls, marks the missed ones and calls back with one click.") }
    ].concat(isAdmin ? [
        { title: qsTr("Your company's account"),
          text: qsTr("As an administrator you also manage workplaces, numbers, tariffs and payments from your profile.") }
    ] : [])
}
