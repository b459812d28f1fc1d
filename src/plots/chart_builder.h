// Turns the series of the core into a Qt chart: the price history and the
// value of one account with the marks of its trades, or the value of a group
// or of the whole portfolio. The same chart is shown in the window and
// exported, so what is saved is what is seen.
#pragma once

#include <QChart>
#include <QString>

#include <optional>
#include <vector>

#include "companions/plot_portfolio.h"
#include "companions/plot_series.h"

namespace tallowmere {

// The days a chart shows, both included.
struct DayRange {
    CalendarDayNumber first = 0;
    CalendarDayNumber last = 0;
};

// What one chart is made of, kept whole so that tooltips can name the exact
// point under the pointer however thinly the lines were drawn.
struct ChartContent {
    QString title;
    std::vector<SeriesPoint> prices;  // empty for a group or the portfolio
    std::vector<SeriesPoint> value;
    std::vector<Marker> markers;
};

// What to chart: one account, one set's accounts together (account null), or
// the whole portfolio (no set code).
struct ChartChoice {
    std::optional<SetCode> setCode;
    const PlotAccount* account = nullptr;
};

ChartContent MakeContent(const PlotPortfolio& portfolio, const ChartChoice& choice);

// The days from the first to the last point of any series; nothing for a
// chart without points.
std::optional<DayRange> FullRange(const ChartContent& content);

// Each line is drawn with at most this many points.
inline constexpr std::size_t kDrawnPointLimit = 2000;

// A new chart of `content` within `range`. `currencySymbol` labels the value
// axis.
QChart* BuildChart(const ChartContent& content, const DayRange& range, const QString& currencySymbol);

// The chart's x value of a day: noon of it in milliseconds, so that no time
// zone moves it to another date.
qreal ChartX(CalendarDayNumber day);
// The day of a chart x value.
double DayOfChartX(qreal x);

}  // namespace tallowmere
