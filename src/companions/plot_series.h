// The figures the plots program draws, worked out from the transaction log and
// the price history: an account's prices by day, its shares and value over
// time, the marks of its purchases, sales and reinvestments, and the value of
// several accounts added up. Plain functions over records already read; they
// read no file and draw nothing.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "storage/price_history.h"
#include "storage/transaction_log.h"

namespace tallowmere {

// A day of the calendar, counted from 1 January 1970 (what the charts put on
// their time axis). The program's own day counts leave out leap days; a chart
// needs the real calendar.
using CalendarDayNumber = int;

// "mm-dd-yy" (two-digit years below 50 meaning 2000 to 2049), with or without
// the clean-up's opening mark "*", as a calendar day. A day past the month's
// end (the program's months all have 31 days) counts as the month's last day.
// Nothing when the text is no date.
std::optional<CalendarDayNumber> CalendarDay(std::string_view date);

// The calendar day back as "mm-dd-yy", for tooltips and the form.
std::string CalendarDayText(CalendarDayNumber day);

struct SeriesPoint {
    CalendarDayNumber day = 0;
    double value = 0;
};

// Which account a log record or a price entry belongs to: its set and its
// description without asterisks, the way the gain/loss summary matches them.
std::string SeriesKey(SetCode setCode, std::string_view description);

// The price history by account, built in one pass over the entries. Each
// account's prices are in day order with one price per day: of several entries
// of one day the last one written counts, as it corrected the others.
class PriceHistoryIndex {
public:
    PriceHistoryIndex() = default;
    explicit PriceHistoryIndex(std::span<const PriceHistoryEntry> entries);

    // The account's prices, empty when it has none.
    const std::vector<SeriesPoint>& prices(SetCode setCode, std::string_view description) const;
    // Entries left out because their date could not be read.
    std::size_t unreadableDates() const { return m_unreadable; }
    std::size_t entryCount() const { return m_entries; }

private:
    std::unordered_map<std::string, std::vector<SeriesPoint>> m_prices;
    std::size_t m_unreadable = 0;
    std::size_t m_entries = 0;
};

enum class MarkerKind { Opening, Purchase, Sale, Reinvestment };

// One record of the log as a mark on the chart.
struct Marker {
    CalendarDayNumber day = 0;
    MarkerKind kind = MarkerKind::Purchase;
    double shares = 0;  // signed, as logged
    double price = 0;
    double value = 0;  // the account's value that day, where the mark sits
};

// One account's log records, in day order (records of one day keep their log
// order), with their days.
struct DatedRecord {
    CalendarDayNumber day = 0;
    const TransactionRecord* record = nullptr;
};

// The log by account, in one pass: each account's records in day order.
// Records whose date cannot be read are counted and left out.
class TransactionIndex {
public:
    TransactionIndex() = default;
    explicit TransactionIndex(std::span<const TransactionRecord> records);

    const std::vector<DatedRecord>& records(SetCode setCode, std::string_view description) const;
    std::size_t unreadableDates() const { return m_unreadable; }

private:
    std::unordered_map<std::string, std::vector<DatedRecord>> m_records;
    std::size_t m_unreadable = 0;
};

// What the chart of one account shows.
struct AccountSeries {
    std::vector<SeriesPoint> prices;  // the price history
    std::vector<SeriesPoint> shares;  // shares held after each day with records
    std::vector<SeriesPoint> value;   // shares × the nearest price, on each day that changes either
    std::vector<Marker> markers;
};

// The price of a day is the price history's price of that day, else the price
// of the last record of that day. The value on a day is the shares held after
// that day's records times the price of the latest day with a price up to it;
// before the first price, the first price. The value starts on the day of the
// first record; an account with no record has no value series.
AccountSeries ComputeAccountSeries(std::span<const DatedRecord> records, std::span<const SeriesPoint> history);

// The sum of several accounts' value series, each held at its last value
// between its points and counted as 0 before its first: one point per day on
// which any of them changes.
std::vector<SeriesPoint> SumSeries(std::span<const std::vector<SeriesPoint>* const> series);

// The points of `points` from `first` to `last` (days, both included), with
// the value in force at `first` carried to it, so that a step begun earlier
// still shows, and the value in force at `last` carried to the end of the
// range. Nothing for a range that ends before the first point.
std::vector<SeriesPoint> ClipSeries(std::span<const SeriesPoint> points, CalendarDayNumber first,
                                    CalendarDayNumber last);

// At most `limit` + 2 points for drawing: the series is cut into limit / 2 runs
// of equal length and each run keeps its lowest and its highest point (in day
// order), so that no peak disappears; the first and the last point stay. A
// series of at most `limit` points passes unchanged.
std::vector<SeriesPoint> ThinForDrawing(std::span<const SeriesPoint> points, std::size_t limit);

// The point of a day-ordered series nearest to `day`; nothing for an empty one.
std::optional<SeriesPoint> NearestPoint(std::span<const SeriesPoint> points, double day);

}  // namespace tallowmere
