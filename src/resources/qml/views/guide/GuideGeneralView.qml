import ".."

GuideSectionView {
    objectName: "guideGeneral"
    title: qsTr("Calls")
    iconName: "call"
    sections: [
        { title: qsTr("Making a call"),
          text: qsTr("Open the number pad, type or paste a number and press Enter, or call a colleague from Contacts. Digits after a comma are sent as tones once the call is answered.") },
        { title: qsTr("During a call"),
          text: qsTr("Hold, mute, send tones, transfer the call to another number or colleague, or add more people to a conference.") },
        { title: qsTr("Several calls"),
          text: qsTr("A second call can ring while you talk: answer it and the first one is held.") }
    ]
}
