/*
 * Builds day-numbered series for the charts. CalendarDay turns MM-DD-YY dates into day numbers.
 * PriceHistoryIndex and TransactionIndex group history entries and log records by a
 * set-and-account key, sorted by day. ComputeAccountSeries merges an account's history with its
 * record prices and walks the days to give value, shares and markers. SumSeries, ClipSeries,
 * ThinForDrawing and NearestPoint then combine, cut and sample series for drawing.
 */
#include "companions/plot_series.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <limits>

#include "reports/gain_loss.h"
#include "storage/log_order.h"

namespace tallowmere {

namespace {

// The caller must make sure that at + 1 is inside the text; CalendarDay's size check does this.
bool twoDigits(std::string_view text, std::size_t at, int& number)
{
    if (text[at] < '0' || text[at] > '9' || text[at + 1] < '0' || text[at + 1] > '9')
        return false;
    number = (text[at] - '0') * 10 + (text[at + 1] - '0');
    return true;
}

bool earlierDay(const SeriesPoint& a, const SeriesPoint& b)
{
    return a.day < b.day;
}

// Sorts a day series (usually already in order, as the files are appended to
// day by day) and keeps the last point of each day.
void orderAndKeepLastOfDay(std::vector<SeriesPoint>& points)
{
    // The stable sort keeps one day's points in file order, so the one kept is the last written
    // for that day.
    if (!std::is_sorted(points.begin(), points.end(), earlierDay))
        std::stable_sort(points.begin(), points.end(), earlierDay);
    // Compacts the vector in place; for example, days 5, 5, 6 with values 1, 2, 3 give (5, 2) and
    // (6, 3).
    std::size_t kept = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (kept > 0 && points[kept - 1].day == points[i].day)
            points[kept - 1] = points[i];
        else
            points[kept++] = points[i];
    }
    points.resize(kept);
}

const std::vector<SeriesPoint> kNoPoints;
const std::vector<DatedRecord> kNoRecords;

}  // namespace

std::optional<CalendarDayNumber> CalendarDay(std::string_view date)
{
    date = WithoutOpeningMark(date);
    while (!date.empty() && date.front() == ' ')
        date.remove_prefix(1);
    while (!date.empty() && date.back() == ' ')
        date.remove_suffix(1);
    // Only the exact form MM-DD-YY is accepted, for example "03-15-24".
    if (date.size() != 8 || date[2] != '-' || date[5] != '-')
        return std::nullopt;
    int month = 0;
    int day = 0;
    int year = 0;
    if (!twoDigits(date, 0, month) || !twoDigits(date, 3, day) || !twoDigits(date, 6, year))
        return std::nullopt;
    // A day past the month's end is clamped to the last day below; for example, 02-30-23 gives 28
    // February 2023.
    if (month < 1 || month > 12 || day < 1 || day > 31)
        return std::nullopt;
    using namespace std::chrono;
    // Two-digit years below 50 are 20xx and the rest 19xx, so 24 is 2024 and 87 is 1987.
    const class year fullYear{year < 50 ? 2000 + year : 1900 + year};
    const year_month_day_last monthEnd{fullYear / static_cast<unsigned>(month) / last};
    const unsigned lastDay = static_cast<unsigned>(monthEnd.day());
    const year_month_day calendar{fullYear, std::chrono::month{static_cast<unsigned>(month)},
                                  std::chrono::day{std::min(static_cast<unsigned>(day), lastDay)}};
    // The number is days since 1 January 1970, the sys_days epoch.
    return static_cast<CalendarDayNumber>(sys_days{calendar}.time_since_epoch().count());
}

std::string CalendarDayText(CalendarDayNumber day)
{
    using namespace std::chrono;
    const year_month_day calendar{sys_days{days{day}}};
    char text[16];
    std::snprintf(text, sizeof text, "%02u-%02u-%02d", static_cast<unsigned>(calendar.month()),
                  static_cast<unsigned>(calendar.day()), static_cast<int>(calendar.year()) % 100);
    return text;
}

// Joins the set's code number and the account key with "|", so the same description in two sets
// gives two keys.
std::string SeriesKey(SetCode setCode, std::string_view description)
{
    return std::to_string(CodeNumber(setCode)) + "|" + AccountKey(std::string(description));
}

// Entries whose dates do not read are counted in m_unreadable and left out of every series.
PriceHistoryIndex::PriceHistoryIndex(std::span<const PriceHistoryEntry> entries)
    : m_entries(entries.size())
{
    for (const auto& entry : entries) {
        const auto day = CalendarDay(entry.date);
        if (!day) {
            ++m_unreadable;
            continue;
        }
        m_prices[SeriesKey(entry.setCode, entry.description)].push_back({*day, entry.price});
    }
    for (auto& [key, points] : m_prices)
        orderAndKeepLastOfDay(points);
}

const std::vector<SeriesPoint>& PriceHistoryIndex::prices(SetCode setCode, std::string_view description) const
{
    const auto found = m_prices.find(SeriesKey(setCode, description));
    // An unknown account gets the shared empty vector, so the returned reference is always valid.
    return found == m_prices.end() ? kNoPoints : found->second;
}

// Records are held by pointer into the span, so the records must outlive the index.
TransactionIndex::TransactionIndex(std::span<const TransactionRecord> records)
{
    for (const auto& record : records) {
        const auto day = CalendarDay(record.date);
        if (!day) {
            ++m_unreadable;
            continue;
        }
        m_records[SeriesKey(record.group, record.account)].push_back({*day, &record});
    }
    for (auto& [key, dated] : m_records) {
        const auto earlier = [](const DatedRecord& a, const DatedRecord& b) { return a.day < b.day; };
        if (!std::is_sorted(dated.begin(), dated.end(), earlier))
            std::stable_sort(dated.begin(), dated.end(), earlier);
    }
}

const std::vector<DatedRecord>& TransactionIndex::records(SetCode setCode, std::string_view description) const
{
    const auto found = m_records.find(SeriesKey(setCode, description));
    return found == m_records.end() ? kNoRecords : found->second;
}

// Computes an account's value, shares and markers. History prices win on any day that also has a
// record price, and record prices fill the days without history. Because each record adds a price,
// prices is never empty after the merge.
AccountSeries ComputeAccountSeries(std::span<const DatedRecord> records, std::span<const SeriesPoint> history)
{
    AccountSeries series;
    series.prices.assign(history.begin(), history.end());
    if (records.empty())
        return series;

    // The prices of days without a history entry come from the records.
    std::vector<SeriesPoint> recordPrices;
    for (const auto& dated : records)
        recordPrices.push_back({dated.day, dated.record->price});
    orderAndKeepLastOfDay(recordPrices);
    std::vector<SeriesPoint> prices;
    prices.reserve(history.size() + recordPrices.size());
    std::size_t h = 0;
    std::size_t r = 0;
    while (h < history.size() || r < recordPrices.size()) {
        if (r == recordPrices.size() || (h < history.size() && history[h].day <= recordPrices[r].day)) {
            // On a shared day the record's price is skipped and the history price is kept.
            if (r < recordPrices.size() && recordPrices[r].day == history[h].day)
                ++r;
            prices.push_back(history[h++]);
        } else {
            prices.push_back(recordPrices[r++]);
        }
    }

    // One walk over the days on which the shares or the price change, from the
    // first record on.
    const CalendarDayNumber start = records.front().day;
    std::size_t p = 0;
    // Finds the last price on or before the first record's day; if there is none, the first later
    // price is used. For example, with prices on days 10 and 20 and a start of 15, the price is
    // the day-10 one and p moves to day 20.
    while (p + 1 < prices.size() && prices[p + 1].day <= start)
        ++p;
    double price = prices[p].value;
    if (prices[p].day <= start)
        ++p;
    double shares = 0;
    std::size_t k = 0;
    bool openingSeen = false;
    // Each step takes the earliest day left in either list, updates the price, then adds all of
    // that day's records. For example, buying 10 shares with a record price of 5 on day 1, then a
    // history price of 6 on day 2, gives values 50 and 60.
    while (k < records.size() || p < prices.size()) {
        CalendarDayNumber day = std::numeric_limits<CalendarDayNumber>::max();
        if (k < records.size())
            day = records[k].day;
        if (p < prices.size())
            day = std::min(day, prices[p].day);
        if (p < prices.size() && prices[p].day == day)
            price = prices[p++].value;
        const std::size_t firstOfDay = k;
        bool sharesChanged = false;
        for (; k < records.size() && records[k].day == day; ++k) {
            shares += records[k].record->shares;
            sharesChanged = true;
        }
        const double value = shares * price;
        series.value.push_back({day, value});
        if (sharesChanged)
            series.shares.push_back({day, shares});
        for (std::size_t i = firstOfDay; i < k; ++i) {
            const TransactionRecord& record = *records[i].record;
            // A sale is a negative share count, and a record without cash is a reinvestment;
            // anything else is a purchase.
            MarkerKind kind = MarkerKind::Purchase;
            // The account's first record with no cash is its opening holding
            // (new-account entry); a date with the clean-up's mark is one too.
            const bool opening = IsOpeningDate(record.date) || (!openingSeen && i == 0 && record.cashFlag == 0);
            if (opening)
                kind = MarkerKind::Opening;
            else if (record.shares < 0)
                kind = MarkerKind::Sale;
            else if (record.cashFlag == 0)
                kind = MarkerKind::Reinvestment;
            openingSeen = openingSeen || opening;
            // Every marker of a day carries that day's closing value, not a value between records.
            series.markers.push_back({day, kind, record.shares, record.price, value});
        }
    }
    return series;
}

// Sums series in which each value holds until that series' next point. The running total changes
// by the difference from the owner's previous value, and one sum point is written per day after
// all of that day's steps. For example, A = (1, 10), (3, 20) and B = (2, 5) give (1, 10), (2, 15),
// (3, 25).
std::vector<SeriesPoint> SumSeries(std::span<const std::vector<SeriesPoint>* const> series)
{
    struct Step {
        CalendarDayNumber day;
        std::size_t owner;
        double value;
    };
    std::vector<Step> steps;
    std::size_t total = 0;
    for (const auto* points : series)
        total += points->size();
    steps.reserve(total);
    for (std::size_t owner = 0; owner < series.size(); ++owner) {
        for (const auto& point : *series[owner])
            steps.push_back({point.day, owner, point.value});
    }
    // The stable sort keeps a series' own points for one day in order, so its last point is the
    // one that counts.
    std::stable_sort(steps.begin(), steps.end(), [](const Step& a, const Step& b) { return a.day < b.day; });
    std::vector<double> current(series.size(), 0.0);
    std::vector<SeriesPoint> sum;
    double running = 0;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        running += steps[i].value - current[steps[i].owner];
        current[steps[i].owner] = steps[i].value;
        if (i + 1 == steps.size() || steps[i + 1].day != steps[i].day)
            sum.push_back({steps[i].day, running});
    }
    return sum;
}

// Returns nothing when first is after last. For example, points on days 1 and 5 with values 10 and
// 20, clipped to days 3 to 4, give (3, 10) and (4, 10).
std::vector<SeriesPoint> ClipSeries(std::span<const SeriesPoint> points, CalendarDayNumber first,
                                    CalendarDayNumber last)
{
    std::vector<SeriesPoint> clipped;
    if (first > last)
        return clipped;
    auto begin = std::lower_bound(points.begin(), points.end(), SeriesPoint{first, 0}, earlierDay);
    // When first falls between points, the value in force on that day is carried to it.
    if (begin != points.begin() && (begin == points.end() || begin->day != first))
        clipped.push_back({first, std::prev(begin)->value});
    for (auto it = begin; it != points.end() && it->day <= last; ++it)
        clipped.push_back(*it);
    // A value holds until it changes: the one in force on the last day is
    // drawn up to that day, not stopped at the last change before it.
    if (!clipped.empty() && clipped.back().day < last)
        clipped.push_back({last, clipped.back().value});
    return clipped;
}

// Keeps the first and last points and splits the interior into limit / 2 runs, keeping each run's
// lowest and highest points in day order; the result is at most limit + 2 points. For example,
// 1002 points with a limit of 100 give 50 runs of 20.
std::vector<SeriesPoint> ThinForDrawing(std::span<const SeriesPoint> points, std::size_t limit)
{
    if (points.size() <= limit || limit < 4)
        return {points.begin(), points.end()};
    const std::size_t runs = limit / 2;
    std::vector<SeriesPoint> thinned;
    thinned.reserve(limit + 2);
    thinned.push_back(points.front());
    for (std::size_t run = 0; run < runs; ++run) {
        const std::size_t begin = 1 + (points.size() - 2) * run / runs;
        const std::size_t end = 1 + (points.size() - 2) * (run + 1) / runs;
        if (begin >= end)
            continue;
        std::size_t low = begin;
        std::size_t high = begin;
        for (std::size_t i = begin; i < end; ++i) {
            if (points[i].value < points[low].value)
                low = i;
            if (points[i].value > points[high].value)
                high = i;
        }
        thinned.push_back(points[std::min(low, high)]);
        if (low != high)
            thinned.push_back(points[std::max(low, high)]);
    }
    thinned.push_back(points.back());
    return thinned;
}

// Looks for the nearest point by day, with ties going to the earlier point. The day is a double so
// a cursor between days works; for example, points on days 10 and 14 with day 12 give day 10.
std::optional<SeriesPoint> NearestPoint(std::span<const SeriesPoint> points, double day)
{
    if (points.empty())
        return std::nullopt;
    auto after = std::lower_bound(points.begin(), points.end(), day,
                                  [](const SeriesPoint& point, double d) { return point.day < d; });
    if (after == points.end())
        return points.back();
    if (after == points.begin())
        return *after;
    auto before = std::prev(after);
    return (day - before->day) <= (after->day - day) ? *before : *after;
}

}  // namespace tallowmere
