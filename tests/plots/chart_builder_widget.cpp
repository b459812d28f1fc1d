// The chart as drawn: within a range of days the value line runs to the end of
// the range, and the marks of trades on its first and last day, or at a value
// of 0, lie whole inside the plot area.
#include <QChartView>
#include <QLineSeries>
#include <QScatterSeries>
#include <QtTest>

#include "plots/chart_builder.h"

namespace tallowmere {

class ChartBuilderWidget : public QObject {
    Q_OBJECT

private slots:
    void theValueRunsToTheEndOfTheRangeAndMarksAreWhole();
};

void ChartBuilderWidget::theValueRunsToTheEndOfTheRangeAndMarksAreWhole()
{
    ChartContent content;
    content.title = "Growth";
    content.value = {{1000, 1000.0}, {1050, 1500.0}, {1100, 0.0}, {1120, 300.0}};
    const auto mark = [](MarkerKind kind, CalendarDayNumber day, double value) {
        Marker marker;
        marker.day = day;
        marker.kind = kind;
        marker.value = value;
        return marker;
    };
    content.markers = {mark(MarkerKind::Purchase, 1000, 1000.0), mark(MarkerKind::Sale, 1100, 0.0),
                       mark(MarkerKind::Purchase, 1120, 300.0)};
    // The last change is on day 1120; the range goes on to day 1180.
    const DayRange range{1000, 1180};
    QChart* chart = BuildChart(content, range, "$");
    QChartView view;
    view.setChart(chart);
    view.resize(1200, 750);
    chart->resize(1200, 750);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));

    const QRectF area = chart->plotArea();
    QVERIFY(area.width() > 100);
    for (QAbstractSeries* series : chart->series()) {
        if (auto* line = qobject_cast<QLineSeries*>(series); line && !qobject_cast<QScatterSeries*>(series)) {
            QCOMPARE(line->points().last().x(), ChartX(range.last));
            QCOMPARE(line->points().last().y(), 300.0);
        }
        auto* scatter = qobject_cast<QScatterSeries*>(series);
        if (scatter == nullptr)
            continue;
        const qreal half = scatter->markerSize() / 2;
        for (const QPointF& point : scatter->points()) {
            const QPointF at = chart->mapToPosition(point, scatter);
            QVERIFY2(area.adjusted(half, half, -half, -half).contains(at),
                     qPrintable(QString("mark at (%1, %2) cut by the plot area (%3, %4, %5 x %6)")
                                    .arg(at.x())
                                    .arg(at.y())
                                    .arg(area.x())
                                    .arg(area.y())
                                    .arg(area.width())
                                    .arg(area.height())));
        }
    }
}

}  // namespace tallowmere

QTEST_MAIN(tallowmere::ChartBuilderWidget)
#include "chart_builder_widget.moc"
