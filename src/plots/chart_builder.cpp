/*
 * Turns a ChartContent into a new QChart. MakeContent takes the series of one account, or the
 * value of a set or of the whole portfolio, from the PlotPortfolio, and FullRange finds the days
 * those series span. BuildChart clips and thins each series to the range, draws the value as steps
 * and the prices as straight lines, and adds one scatter series for each marker kind found in the
 * range. Days become x values through ChartX, noon of the day in milliseconds, and DayOfChartX
 * turns an x back into a fractional day for tooltips.
 */
#include "plots/chart_builder.h"

#include <QDateTime>
#include <QDateTimeAxis>
#include <QLineSeries>
#include <QScatterSeries>
#include <QTimeZone>
#include <QValueAxis>

#include <algorithm>
#include <limits>

#include "storage/portfolio_files.h"

namespace tallowmere {

namespace {

// Milliseconds in one day; the date axis reads x as milliseconds since the epoch
// (fromMSecsSinceEpoch below).
constexpr qreal kDayMs = 86'400'000.0;

// Starts with low at the largest double and high at the lowest, so empty() holds until the first
// take, which sets both ends to that value.
struct Bounds {
    double low = std::numeric_limits<double>::max();
    double high = std::numeric_limits<double>::lowest();
    void take(double value)
    {
        low = std::min(low, value);
        high = std::max(high, value);
    }
    bool empty() const { return low > high; }
};

// A value holds from its day until the next change: the line goes across,
// then up or down.
QList<QPointF> stepPoints(const std::vector<SeriesPoint>& points, Bounds& bounds)
{
    // For points (day 10, 5) and (day 20, 8) the line is (x10, 5), (x20, 5), (x20, 8): across at
    // the old value, then straight up. n points give 2n-1, so 2n reserved is enough.
    QList<QPointF> line;
    line.reserve(static_cast<qsizetype>(points.size() * 2));
    for (std::size_t i = 0; i < points.size(); ++i) {
        // The previous value placed at the new day makes the vertical jump; without it the line
        // would slope between two changes.
        if (i > 0)
            line.append({ChartX(points[i].day), points[i - 1].value});
        line.append({ChartX(points[i].day), points[i].value});
        bounds.take(points[i].value);
    }
    return line;
}

// One point for each input and no steps, so two recorded prices are joined by a straight line; the
// bounds grow as for stepPoints.
QList<QPointF> linePoints(const std::vector<SeriesPoint>& points, Bounds& bounds)
{
    QList<QPointF> line;
    line.reserve(static_cast<qsizetype>(points.size()));
    for (const auto& point : points) {
        line.append({ChartX(point.day), point.value});
        bounds.take(point.value);
    }
    return line;
}

// The share of an axis' span left free beyond a mark at its end, so that the
// mark (11 pixels wide) is drawn whole inside the plot area instead of being
// cut in half by its edge.
constexpr double kMarkMargin = 0.04;

// The axis always reaches 0 or below, and empty bounds give 0 to 1. Values 200 to 1000 without
// marks give low 0, high 1000, span 1000 and a range of 0 to 1050 written as whole numbers; a mark
// at 0 gives 0 - 0 < 40, so the foot drops to -40.
QValueAxis* valueAxis(const QString& title, const Bounds& bounds, const Bounds& marks = {})
{
    auto* axis = new QValueAxis;
    axis->setTitleText(title);
    double low = bounds.empty() ? 0 : std::min(0.0, bounds.low);
    double high = bounds.empty() ? 1 : bounds.high;
    if (!marks.empty()) {
        low = std::min(low, marks.low);
        high = std::max(high, marks.high);
    }
    // All values equal at 0 would leave no span; one unit above low keeps the axis drawable.
    if (high <= low)
        high = low + 1;
    const double span = high - low;
    // A sale of the whole holding leaves its mark at 0, on the axis' foot.
    if (!marks.empty() && marks.low - low < span * kMarkMargin)
        low -= span * kMarkMargin;
    // Five percent of the span is left free above the highest value.
    axis->setRange(low, high + span * 0.05);
    // Amounts of hundreds and more in whole units, prices with their cents;
    // the chart writes them with the user's digit grouping ("150,000").
    axis->setLabelFormat(high - low >= 100 ? "%.0f" : "%.2f");
    // Qt may widen the range here to round tick values, so the final range can exceed the one set
    // above.
    axis->applyNiceNumbers();
    return axis;
}

struct MarkerStyle {
    MarkerKind kind;
    const char* name;
    QScatterSeries::MarkerShape shape;
    QColor colour;
};

// BuildChart walks this table in order, so legend entries appear in this order, and only the kinds
// listed here are ever drawn.
const MarkerStyle kMarkerStyles[] = {
    {MarkerKind::Opening, "Opening holding", QScatterSeries::MarkerShapeRectangle, QColor(90, 90, 90)},
    {MarkerKind::Purchase, "Purchases", QScatterSeries::MarkerShapeTriangle, QColor(0, 140, 60)},
    {MarkerKind::Sale, "Sales", QScatterSeries::MarkerShapeRotatedRectangle, QColor(200, 30, 30)},
    {MarkerKind::Reinvestment, "Reinvested dividends", QScatterSeries::MarkerShapeCircle, QColor(230, 140, 0)},
};

}  // namespace

qreal ChartX(CalendarDayNumber day)
{
    // Day 1 gives 86,400,000 + 43,200,000 = 129,600,000 ms, noon of that day in UTC.
    return day * kDayMs + kDayMs / 2;
}

double DayOfChartX(qreal x)
{
    // The inverse of ChartX; x values between two noons give fractions, e.g. 172,800,000 ms gives
    // day 1.5.
    return (x - kDayMs / 2) / kDayMs;
}

ChartContent MakeContent(const PlotPortfolio& portfolio, const ChartChoice& choice)
{
    ChartContent content;
    // The demonstration portfolio is named in words; any other number is written after
    // "portfolio".
    const QString number = portfolio.number == kDemonstrationPortfolio ? QString("demonstration portfolio")
                                                                       : QString("portfolio %1").arg(portfolio.number);
    if (choice.account != nullptr) {
        // Only an account chart carries prices and markers; the other two kinds get a value series
        // alone.
        AccountSeries series = portfolio.accountSeries(*choice.account);
        content.title = QString::fromStdString(choice.account->description) + " (" + number + ")";
        content.prices = std::move(series.prices);
        content.value = std::move(series.value);
        content.markers = std::move(series.markers);
        return content;
    }
    content.value = portfolio.setValue(choice.setCode);
    QString name = "Whole portfolio";
    // With no set code the comparison never matches, so the whole portfolio keeps its default
    // name; if several sets share a code, the last one names the chart.
    for (const auto& set : portfolio.sets) {
        if (set.code == choice.setCode)
            name = QString::fromStdString(set.name);
    }
    content.title = name + " (" + number + ")";
    return content;
}

// Only the first and last point of the prices and of the value are looked at, so each series is
// taken to be in day order; markers never widen the range, and two empty series give nothing.
std::optional<DayRange> FullRange(const ChartContent& content)
{
    std::optional<DayRange> range;
    const auto take = [&range](CalendarDayNumber day) {
        // The first day seen seeds both ends.
        if (!range)
            range = DayRange{day, day};
        range->first = std::min(range->first, day);
        range->last = std::max(range->last, day);
    };
    for (const auto* series : {&content.prices, &content.value}) {
        if (!series->empty()) {
            take(series->front().day);
            take(series->back().day);
        }
    }
    return range;
}

QChart* BuildChart(const ChartContent& content, const DayRange& range, const QString& currencySymbol)
{
    auto* chart = new QChart;
    chart->setLocalizeNumbers(true);
    chart->setTitle(content.title);
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->legend()->setAlignment(Qt::AlignBottom);

    auto* dates = new QDateTimeAxis;
    dates->setFormat("MM-dd-yy");
    dates->setTitleText("Date");
    // A single day still needs a width to draw on; a mark on the first or the
    // last day needs room beside it.
    const CalendarDayNumber last = std::max(range.last, range.first + 1);
    // The margin is 4% of the span but at least one day: 1000 days get 40 days each side, 10 days
    // get 1 day rather than 0.4.
    const qreal margin = std::max<qreal>((ChartX(last) - ChartX(range.first)) * kMarkMargin, kDayMs);
    dates->setRange(
        QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(ChartX(range.first) - margin), QTimeZone::utc()),
        QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(ChartX(last) + margin), QTimeZone::utc()));
    dates->setTickCount(7);
    chart->addAxis(dates, Qt::AlignBottom);

    Bounds valueBounds;
    auto* value = new QLineSeries;
    value->setName("Value");
    value->replace(stepPoints(
        ThinForDrawing(ClipSeries(content.value, range.first, range.last), kDrawnPointLimit), valueBounds));
    QPen valuePen(QColor(20, 60, 160));
    valuePen.setWidthF(2);
    value->setPen(valuePen);

    std::vector<QScatterSeries*> marks;
    Bounds markBounds;
    for (const auto& style : kMarkerStyles) {
        QList<QPointF> at;
        for (const auto& marker : content.markers) {
            // Markers are filtered to the range, days included at both ends, and are not thinned;
            // their values widen the value axis too.
            if (marker.kind == style.kind && marker.day >= range.first && marker.day <= range.last) {
                at.append({ChartX(marker.day), marker.value});
                markBounds.take(marker.value);
            }
        }
        // A kind without marks in the range gets no series and so no legend entry.
        if (at.isEmpty())
            continue;
        auto* scatter = new QScatterSeries;
        scatter->setName(style.name);
        scatter->setMarkerShape(style.shape);
        scatter->setMarkerSize(11);
        scatter->setColor(style.colour);
        scatter->setBorderColor(style.colour.darker());
        scatter->replace(at);
        marks.push_back(scatter);
    }

    // A series must be in the chart before an axis can be attached to it, so series are added
    // first.
    chart->addSeries(value);
    value->attachAxis(dates);
    for (auto* scatter : marks) {
        chart->addSeries(scatter);
        scatter->attachAxis(dates);
    }
    auto* valueAxisRight = valueAxis("Value (" + currencySymbol + ")", valueBounds, markBounds);
    const bool withPrices = !content.prices.empty();
    // The value axis moves to the right only when a price axis takes the left.
    chart->addAxis(valueAxisRight, withPrices ? Qt::AlignRight : Qt::AlignLeft);
    value->attachAxis(valueAxisRight);
    for (auto* scatter : marks)
        scatter->attachAxis(valueAxisRight);

    if (withPrices) {
        Bounds priceBounds;
        auto* prices = new QLineSeries;
        prices->setName("Price");
        prices->replace(linePoints(
            ThinForDrawing(ClipSeries(content.prices, range.first, range.last), kDrawnPointLimit), priceBounds));
        // Straight lines from one recorded price to the next, each price a
        // point: nothing between two prices is made up.
        prices->setPen(QPen(QColor(120, 120, 120), 1.2));
        prices->setPointsVisible(true);
        chart->addSeries(prices);
        prices->attachAxis(dates);
        // The price axis takes its bounds from the prices alone and, like the value axis, reaches
        // down to 0.
        auto* priceAxis = valueAxis("Price", priceBounds);
        chart->addAxis(priceAxis, Qt::AlignLeft);
        prices->attachAxis(priceAxis);
    }
    return chart;
}

}  // namespace tallowmere
