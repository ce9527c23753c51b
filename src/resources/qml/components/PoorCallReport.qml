import QtQuick

// The texts of the poor-call alert and of the call report it offers to send,
// from the call's figures (the main view model's alert data).
QtObject {
    // The poor-call alert's text and advice, by what the call missed most:
    // sending, then receiving, then only a low score.
    function texts(data) {
        const direction = data.incoming ? qsTr("incoming") : qsTr("outgoing")
        const number = typeof context !== "undefined" ? context.formatter.briefNumber.format(data.number)
                                                      : data.number
        if (!data.outgoingRtp)
            return {
                body: qsTr("No outgoing media packets sent for the %1 call with %2.").arg(direction).arg(number),
                advice: qsTr("Probably there is a problem with your audio capture device, please send us a call report to investigate this issue.")
            }
        if (!data.incomingRtp)
            return {
                body: qsTr("No incoming media packets received for the %1 call with %2.").arg(direction).arg(number),
                advice: qsTr("Probably udp ports in range 10000 - 60000 are closed, please check your internet connection.")
            }
        return {
            body: qsTr("Poor voice quality has been detected for the %1 call with %2.").arg(direction).arg(number),
            advice: qsTr("Please send us a call report to improve quality in next releases.")
        }
    }

    // What the call report says about the call, line by line.
    function reportText(data, body) {
        const yesNo = flag => flag ? qsTr("Yes") : qsTr("No")
        return [
            body,
            (data.incoming ? "A: " : "B: ") + data.number,
            qsTr("Call time: %1").arg(data.dateTime),
            qsTr("Duration: %1").arg(data.duration),
            qsTr("Voice delay: %1 ms").arg(data.delay),
            qsTr("Average quality: %1").arg(Number(data.avgQuality).toFixed(1)),
            qsTr("Lost packets: %1%").arg(data.packetLoss),
            qsTr("Incoming RTP: %1").arg(yesNo(data.incomingRtp)),
            qsTr("Incoming RTCP: %1").arg(yesNo(data.incomingRtcp)),
            qsTr("Outgoing RTP: %1").arg(yesNo(data.outgoingRtp)),
            qsTr("Outgoing RTCP: %1").arg(yesNo(data.outgoingRtcp))
        ].join("\n")
    }
}
