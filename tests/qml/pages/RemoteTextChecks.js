.pragma library

// Checks of text from outside on a page: every item that draws text and
// holds markup draws it as plain text.

// The items under `item` that draw text (Text, Label, TextEdit), depth first.
// Text inputs draw plain text only and have no format to check.
function textItems(item, found) {
    found = found || []
    if (item.textFormat !== undefined && typeof item.text === "string")
        found.push(item)
    for (let i = 0; i < item.children.length; ++i)
        textItems(item.children[i], found)
    return found
}

// Fails through `testCase` unless some item under `item` shows `expected` as
// it is written and every item holding markup draws it as plain text.
function verifyShownAsWritten(testCase, item, expected) {
    const items = textItems(item)
    testCase.verify(items.some(shown => shown.text.indexOf(expected) >= 0), "nothing shows " + expected)
    for (const shown of items) {
        if (shown.text.indexOf("<") >= 0)
            testCase.compare(shown.textFormat, 0, "markup drawn as rich text: " + shown.text)
    }
}
