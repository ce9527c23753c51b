.pragma library

// Small helpers the pages share.

// Whether text is an e-mail address: a local part (dot-separated runs of
// characters other than <>()[]\.,;:, blanks, "@" and '"', or any text in
// double quotes), "@", and a domain: four groups of one to three digits in
// square brackets, or dot-separated labels of Latin or Cyrillic letters,
// digits and hyphens ending in a label of at least two letters.
function textIsEmail(text) {
    const pattern = /^(([^<>()\[\]\\.,;:\s@"]+(\.[^<>()\[\]\\.,;:\s@"]+)*)|(".+"))@((\[[0-9]{1,3}\.[0-9]{1,3}\.[0-9]{1,3}\.[0-9]{1,3}\])|(([a-zA-Zа-яА-ЯёЁ\-0-9]+\.)+[a-zA-Zа-яА-ЯёЁ]{2,}))$/
    return pattern.test(text)
}

// A button of an alert: its caption and what it does (a function, or
// nothing). The alert it is given to destroys it once closed; until then it
// lives at most as long as parent.
function alertAction(parent, text, fn) {
    const component = Qt.createComponent("qrc:/qml/components/AttentionAction.qml")
    return component.createObject(parent, { text: text, action: fn ? fn : null })
}
