.pragma library

// Relative day names of the lists: section headers of grouped lists and the
// time label of a call row. Texts are translated in the context
// DateStringUtils.

// Locale.ShortFormat: a library script cannot name QML's Locale type, and
// the long form is the default of the locale's functions.
const kShortFormat = 1

function locale(localeName) {
    return localeName ? Qt.locale(localeName) : Qt.locale()
}

// Days between today and the event, counted only within the same month of
// the same year; null otherwise.
function distanceInMonth(event, today) {
    if (event.getFullYear() !== today.getFullYear() || event.getMonth() !== today.getMonth())
        return null
    return today.getDate() - event.getDate()
}

function dayAndMonth(event, loc, today) {
    const text = event.getDate() + " " + loc.monthName(event.getMonth())
    return event.getFullYear() === today.getFullYear() ? text : text + ", " + event.getFullYear()
}

// date: a section key "yyyy-MM-dd".
function fromDateStringToSection(date, localeName) {
    const loc = locale(localeName)
    const event = Date.fromLocaleDateString(Qt.locale("C"), date, "yyyy-MM-dd")
    const today = new Date()
    const distance = distanceInMonth(event, today)
    if (distance === 0)
        return qsTranslate("DateStringUtils", "Today")
    if (distance === 1)
        return qsTranslate("DateStringUtils", "Yesterday")
    if (distance === 2)
        return qsTranslate("DateStringUtils", "Day before yesterday")
    if (distance !== null && distance >= 3 && distance <= 6)
        return loc.dayName(event.getDay())
    return dayAndMonth(event, loc, today)
}

// eventDate: a date-time.
function fromDateToCallHistoryLabel(eventDate, localeName) {
    if (!(eventDate instanceof Date) || isNaN(eventDate.getTime()))
        return qsTranslate("DateStringUtils", "Unknown")
    const loc = locale(localeName)
    const today = new Date()
    const distance = distanceInMonth(eventDate, today)
    if (distance === 0)
        return eventDate.toLocaleTimeString(loc, "h:mm")
    if (distance === 1)
        return qsTranslate("DateStringUtils", "yesterday")
    if (distance !== null && distance >= 2 && distance <= 6)
        return eventDate.toLocaleDateString(loc, "dddd")
    if (eventDate.getFullYear() === today.getFullYear())
        return eventDate.toLocaleDateString(loc, "d MMMM")
    return eventDate.toLocaleDateString(loc, kShortFormat)
}
