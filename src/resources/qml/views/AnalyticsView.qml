import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zel.ViewModel 3.0
import "../components"
import "../styles"
import "../utils.js" as Utils

// The call statistics: the counts of the chart period as a ring, the talk
// times, the counts per workplace (administrators, company-wide) and the
// calls per hour or day of the plot period. Pulling the page down reloads,
// at most once per five minutes.
Page {
    id: page

    readonly property alias viewModel: analytics
    property alias filter: analytics.filter
    property string name: analytics.caption
    property bool filterEnabled: true
    property real pullToRefreshThreshold: -50
    readonly property bool requestRunning: analytics.waitingForStats || analytics.waitingForPlot
    readonly property bool pulled: scroll.contentY < pullToRefreshThreshold / 4
    readonly property bool tableShown: analytics.isAdmin && !analytics.waitingForStats && table.model
                                       && tableRows.count > 0 && !analytics.statsEmpty && name.length === 0

    objectName: "analyticsPage"
    background: Rectangle { color: Style.windowBackground }

    function openRow(workplaceId, rowName) {
        if (workplaceId === "others") {
            analytics.attention2(qsTr("Other calls"),
                                 qsTr("Calls statistics which does not refer to active workplaces."),
                                 "", [Utils.alertAction(page, qsTr("OK got it!"))])
            return
        }
        if (workplaceId === "unknown" || workplaceId === "deleted" || tableRows.count <= 1)
            return
        analytics.showReportForUser(workplaceId, rowName)
    }

    Component.onCompleted: analytics.trackEvent(["open_section"])

    AnalyticsViewModel {
        id: analytics
        onCaptionChanged: page.name = analytics.caption
        onPlotRangeChanged: (format, from, to, ticks) => lineChart.setAxis(format, from, to, ticks)
        onPlotDataChanged: data => lineChart.setPlot(data)
    }

    // The rows of the table, counted for the page's rules.
    Instantiator {
        id: tableRows
        model: analytics.tableModel
        delegate: QtObject {}
    }

    header: PageHeader {
        title: page.name.length > 0 ? page.name : qsTr("Reports")
        backName: "analyticsBackButton"
        onBack: analytics.hideMe()

        IconButton {
            objectName: "hintButton"
            iconName: "help_outline"
            toolTipText: qsTr("About these reports")
            onClicked: {
                hint.open()
                analytics.trackEvent(["show_hint"])
            }
        }
        IconButton {
            objectName: "filterButton"
            visible: page.filterEnabled
            iconName: "filter_list"
            toolTipText: qsTr("Filter")
            onClicked: analytics.pushPageToStack("qrc:/qml/views/AnalyticsFilterView.qml", {
                "filter": page.filter,
                "callBack": function (filter) { analytics.getAnalytics(filter) }
            })
        }
    }

    Popup {
        id: hint
        objectName: "analyticsHint"
        parent: Overlay.overlay
        anchors.centerIn: parent
        width: Math.min(parent ? parent.width - 2 * Style.alertSideMargin : 0, Style.alertMaxWidth)
        modal: true
        padding: Style.spacingHuge
        background: Rectangle { color: Style.surface; radius: Style.radiusLarge }
        contentItem: ColumnLayout {
            spacing: Style.spacingMedium
            Label {
                Layout.fillWidth: true
                text: qsTr("Call statistics")
                font.pixelSize: Style.fontSizeMedium
                font.weight: Font.DemiBold
                color: Style.textPrimary
            }
            Label {
                Layout.fillWidth: true
                text: qsTr("Only external calls (incoming accepted, outgoing, incoming missed) are shown here.")
                wrapMode: Text.Wrap
                font.pixelSize: Style.fontSizeNormal
                color: Style.textSecondary
            }
            Button {
                Layout.alignment: Qt.AlignRight
                text: qsTr("OK")
                flat: true
                Accessible.name: text
                onClicked: hint.close()
            }
        }
    }

    // Shown above the content while it is pulled down.
    ColumnLayout {
        anchors.horizontalCenter: parent.horizontalCenter
        y: Style.spacingSmall
        visible: page.pulled
        Spinner {
            objectName: "refreshIndicator"
            Layout.alignment: Qt.AlignHCenter
            visible: analytics.willRefresh && !page.requestRunning
            running: visible
        }
        Label {
            objectName: "refreshText"
            visible: !analytics.willRefresh
            textFormat: Text.PlainText
            text: analytics.refreshText
            font.pixelSize: Style.fontSizeSmall
            color: Style.textSecondary
        }
    }

    Flickable {
        id: scroll
        objectName: "analyticsScroll"
        anchors.fill: parent
        contentWidth: width
        contentHeight: content.implicitHeight + 2 * Style.spacingLarge
        boundsBehavior: Flickable.DragOverBounds
        clip: true
        ScrollBar.vertical: ScrollBar {}
        onDragStarted: analytics.willRefreshChanged()
        onDragEnded: {
            if (analytics.willRefresh && !page.requestRunning && contentY < page.pullToRefreshThreshold)
                analytics.getAnalytics(page.filter)
        }

        ColumnLayout {
            id: content
            width: Math.min(scroll.width - 2 * Style.spacingLarge, Style.contentMaxWidth)
            x: (scroll.width - width) / 2
            y: Style.spacingLarge
            spacing: Style.spacingMedium

            PieChartItem {
                id: pieChart
                objectName: "countsCard"
                rangeModel: analytics.chartRangeModel
                waiting: analytics.waitingForStats
                empty: analytics.statsEmpty
                errorText: analytics.statsError
                incoming: analytics.incomingCallsCount
                outgoing: analytics.outgoingCallsCount
                missed: analytics.missedCallsCount
                onRangePicked: index => {
                    analytics.chartRangeModel.currentIndex = index
                    analytics.trackEvent(["switch_period", "statistic_chart", analytics.rangeName(index)])
                }
            }
            TimeInfo {
                objectName: "timeTiles"
                averageTime: analytics.averageTime
                totalTime: analytics.totalTime
                waiting: analytics.waitingForStats
                empty: analytics.statsEmpty
            }
            AnalyticsTableItem {
                id: table
                objectName: "workplaceTable"
                visible: page.tableShown
                model: analytics.tableModel
                onRowClicked: (workplaceId, rowName) => page.openRow(workplaceId, rowName)
            }
            LineChartItem {
                id: lineChart
                objectName: "dynamicsCard"
                rangeModel: analytics.plotRangeModel
                waiting: analytics.waitingForPlot
                empty: analytics.plotEmpty
                errorText: analytics.plotError
                onRangePicked: index => {
                    analytics.plotRangeModel.currentIndex = index
                    analytics.trackEvent(["switch_period", "dynamic_chart", analytics.rangeName(index)])
                }
            }
        }
    }
}
