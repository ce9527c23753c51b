import QtTest
import Zel.Test 1.0

// The page tests' TestCase. Its tryCompare() and tryVerify() look again every
// few milliseconds instead of every 50 ms: a page changes within a frame or
// two, and the coarse step added most of the page tests' time.
TestCase {
    // How long a look waits for events before looking again.
    readonly property int pollMs: 5
    // TestCase counts its timeout in 50 ms steps, each longer on a loaded
    // machine; these count real time, twice the timeout given.
    readonly property int timeoutFactor: 2

    function tryCompare(obj, prop, value, timeout, msg) {
        if (typeof prop !== "string" && typeof prop !== "number")
            qtest_fail("A property name as string or index is required for tryCompare", 1)
        if (arguments.length < 3)
            qtest_fail("A value is required for tryCompare", 1)
        if (timeout !== undefined && typeof timeout !== "number")
            qtest_fail("timeout should be a number", 1)
        const deadline = Date.now() + timeoutFactor * (timeout ? timeout : 5000)
        while (!qtest_compareInternal(obj[prop], value) && Date.now() < deadline)
            wait(pollMs)
        if (!qtest_compareInternal(obj[prop], value))
            qtest_fail((msg === undefined ? "property " + prop : msg)
                       + ": actual " + describedValue(obj[prop]) + ", expected " + describedValue(value), 1)
    }

    function tryVerify(expressionFunction, timeout, msg) {
        if (!(expressionFunction instanceof Function))
            qtest_fail("First argument must be a function", 1)
        if (timeout && typeof timeout !== "number")
            qtest_fail("timeout argument must be a number", 1)
        if (msg && typeof msg !== "string")
            qtest_fail("message argument must be a string", 1)
        const deadline = Date.now() + timeoutFactor * (timeout ? timeout : 5000)
        while (!expressionFunction() && Date.now() < deadline)
            wait(pollMs)
        if (!expressionFunction())
            qtest_fail(msg === undefined ? "function returned false" : msg, 1)
    }

    // A click on an item that has just come into view. A panel hidden since
    // it was made has laid nothing out: its items take their places in the
    // next frame's polish, and a click before it aims at where they lay while
    // hidden, where other items may lie over them.
    function clickWhenPlaced(item) {
        tryVerify(() => item && item.visible && item.width > 0 && item.height > 0, 5000,
                  "not shown: " + (item ? item.objectName : item))
        if (!Frames.drawn(item))
            qtest_fail("no frame came for " + item.objectName, 1)
        mouseClick(item)
    }

    function describedValue(value) {
        try {
            return JSON.stringify(value)
        } catch (error) {
            return String(value)
        }
    }
}
