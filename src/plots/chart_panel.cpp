/*
 * Holds the Choice list built from the session's portfolio, the ChartContent of the selected
 * entry, and two date edits that bound the range. Picking another entry rebuilds the content and
 * resets the dates to its full range; changing a date only redraws. redraw builds a new chart,
 * hooks tooltips to each of its XY series, swaps it into the view, deletes the old one and writes
 * the notes. Signal blockers keep changes made by code to the combo box and the date edits from
 * setting off redraws of their own.
 */
#include "plots/chart_panel.h"

#include <QChartView>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineSeries>
#include <QPushButton>
#include <QScatterSeries>
#include <QToolTip>
#include <QVBoxLayout>

#include <chrono>

#include "base/numbers.h"
#include "plots/plots_session.h"

namespace tallowmere {

namespace {

QDate toDate(CalendarDayNumber day)
{
    // Day numbers count from 1970-01-01: day 0 is that date and day 1 is 1970-01-02; toDay is the
    // inverse.
    return QDate(1970, 1, 1).addDays(day);
}

CalendarDayNumber toDay(const QDate& date)
{
    return static_cast<CalendarDayNumber>(QDate(1970, 1, 1).daysTo(date));
}

QString money(double amount, const QString& currency)
{
    // Trimmed so that the tooltip has no spaces around the amount.
    return QString::fromStdString(FormatMoney(amount, currency.toStdString())).trimmed();
}

const char* markerName(MarkerKind kind)
{
    // Singular names for one mark in a tooltip, unlike the plural legend names in the chart
    // builder; an unknown kind gives an empty name.
    switch (kind) {
    case MarkerKind::Opening:
        return "Opening holding";
    case MarkerKind::Purchase:
        return "Purchase";
    case MarkerKind::Sale:
        return "Sale";
    case MarkerKind::Reinvestment:
        return "Reinvested dividend";
    }
    return "";
}

}  // namespace

ChartPanel::ChartPanel(PlotsSession& session, QWidget* parent)
    : QWidget(parent)
    , m_session(session)
    , m_choice(new QComboBox(this))
    , m_from(new QDateEdit(this))
    , m_to(new QDateEdit(this))
    , m_view(new QChartView(this))
    , m_notes(new QLabel(this))
{
    auto* controls = new QHBoxLayout;
    controls->addWidget(new QLabel(tr("Show:"), this));
    controls->addWidget(m_choice, 1);
    controls->addSpacing(12);
    controls->addWidget(new QLabel(tr("From:"), this));
    controls->addWidget(m_from);
    controls->addWidget(new QLabel(tr("To:"), this));
    controls->addWidget(m_to);
    auto* all = new QPushButton(tr("All dates"), this);
    controls->addWidget(all);
    for (QDateEdit* edit : {m_from, m_to}) {
        edit->setDisplayFormat("MM-dd-yy");
        edit->setCalendarPopup(true);
        // Two-digit years of the data files reach from 1950 to 2049.
        edit->setDateRange(QDate(1950, 1, 1), QDate(2049, 12, 31));
    }
    m_view->setRenderHint(QPainter::Antialiasing);
    // Dragging zooms into the dates only; the value axes keep their range.
    m_view->setRubberBand(QChartView::HorizontalRubberBand);
    m_notes->setWordWrap(true);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(controls);
    layout->addWidget(m_view, 1);
    layout->addWidget(m_notes);

    connect(m_choice, &QComboBox::currentIndexChanged, this, &ChartPanel::choiceChanged);
    connect(m_from, &QDateEdit::dateChanged, this, &ChartPanel::redraw);
    connect(m_to, &QDateEdit::dateChanged, this, &ChartPanel::redraw);
    connect(all, &QPushButton::clicked, this, &ChartPanel::showAllDates);
    // fillChoices blocks the combo box's signals, so choiceChanged is called here to load the
    // first entry and draw it.
    fillChoices();
    choiceChanged();
}

void ChartPanel::fillChoices()
{
    const PlotPortfolio& portfolio = m_session.portfolio();
    m_choices.clear();
    // The order is the whole portfolio, then each set followed by its accounts; only account
    // entries carry a description.
    m_choices.push_back({tr("Whole portfolio"), {std::nullopt, nullptr}, {}});
    for (const auto& set : portfolio.sets) {
        const QString name = QString::fromStdString(set.name);
        // The account pointer points into the portfolio held by the session, which is why the list
        // is rebuilt whenever that portfolio is reloaded.
        m_choices.push_back({name + tr(" — all accounts"), {set.code, nullptr}, {}});
        for (const auto& account : set.accounts)
            m_choices.push_back({name + ": " + QString::fromStdString(account.description), {set.code, &account},
                                 account.description});
    }
    // Blocked so that clearing and refilling the box fires no choiceChanged while the list is half
    // filled.
    const QSignalBlocker quiet(m_choice);
    m_choice->clear();
    for (const auto& choice : m_choices)
        m_choice->addItem(choice.label);
}

void ChartPanel::portfolioReloaded()
{
    const int index = m_choice->currentIndex();
    // The shown entry is copied before fillChoices replaces the list; an invalid index gives an
    // empty Choice.
    Choice shown = index >= 0 && index < static_cast<int>(m_choices.size()) ? m_choices[static_cast<size_t>(index)]
                                                                              : Choice{};
    const QDate from = m_from->date();
    const QDate to = m_to->date();
    fillChoices();
    int again = 0;
    // Entries are matched by set code and description rather than by index; without a match the
    // whole portfolio (index 0) is shown, and when two entries match, the last one wins.
    for (std::size_t i = 0; i < m_choices.size(); ++i) {
        if (m_choices[i].chart.setCode == shown.chart.setCode && m_choices[i].description == shown.description)
            again = static_cast<int>(i);
    }
    {
        const QSignalBlocker quiet(m_choice);
        m_choice->setCurrentIndex(again);
    }
    // The content is made here directly rather than through choiceChanged, which would reset the
    // dates to the full range.
    m_content = MakeContent(m_session.portfolio(), m_choices[static_cast<size_t>(again)].chart);
    const QSignalBlocker quietFrom(m_from);
    const QSignalBlocker quietTo(m_to);
    m_from->setDate(from);
    // A trade recorded today lies past the old end: the range grows to it.
    const auto full = FullRange(m_content);
    // With the old end at 03-01-24 and data now reaching 03-05-24, the end moves to 03-05-24; an
    // earlier last day keeps the old end, and the start is always kept.
    m_to->setDate(full && toDate(full->last) > to ? toDate(full->last) : to);
    redraw();
}

void ChartPanel::showAccount(SetCode setCode, const std::string& description)
{
    for (std::size_t i = 0; i < m_choices.size(); ++i) {
        // Not blocked: a change of index runs choiceChanged and resets the dates to the account's
        // full range; an account already shown or not found leaves everything as it is.
        if (m_choices[i].chart.setCode == setCode && m_choices[i].description == description)
            m_choice->setCurrentIndex(static_cast<int>(i));
    }
}

DayRange ChartPanel::range() const
{
    return {toDay(m_from->date()), toDay(m_to->date())};
}

void ChartPanel::choiceChanged()
{
    const int index = m_choice->currentIndex();
    // Clearing the combo box leaves index -1, which is ignored.
    if (index < 0 || index >= static_cast<int>(m_choices.size()))
        return;
    m_content = MakeContent(m_session.portfolio(), m_choices[static_cast<size_t>(index)].chart);
    showAllDates();
}

void ChartPanel::showAllDates()
{
    const auto full = FullRange(m_content);
    const QDate today = QDate::currentDate();
    {
        const QSignalBlocker quietFrom(m_from);
        const QSignalBlocker quietTo(m_to);
        // Without any data both dates fall on today.
        m_from->setDate(full ? toDate(full->first) : today);
        m_to->setDate(full ? toDate(full->last) : today);
    }
    redraw();
}

void ChartPanel::redraw()
{
    // The tooltips are hooked to the new chart's series before the chart is shown.
    QChart* chart = BuildChart(m_content, range(), m_session.currencySymbol());
    for (QAbstractSeries* series : chart->series()) {
        if (auto* xy = qobject_cast<QXYSeries*>(series))
            connectTooltips(xy);
    }
    QChart* old = m_view->chart();
    m_view->setChart(chart);
    // The view gives up the old chart when it takes the new one, so it is deleted here.
    delete old;

    QStringList notes;
    const PlotPortfolio& portfolio = m_session.portfolio();
    // The notes are rebuilt on every redraw and joined on one line with two spaces.
    if (m_content.value.empty() && m_content.prices.empty())
        notes << tr("Nothing to plot: no transaction and no price of this choice in the files.");
    if (portfolio.prices.unreadableDates() > 0)
        notes << tr("%1 price entries of history.dat have a date that cannot be read and are left out.")
                     .arg(portfolio.prices.unreadableDates());
    if (portfolio.transactions.unreadableDates() > 0)
        notes << tr("%1 records of share.log have a date that cannot be read and are left out.")
                     .arg(portfolio.transactions.unreadableDates());
    m_notes->setText(notes.join("  "));
}

void ChartPanel::connectTooltips(QXYSeries* series)
{
    const QString name = series->name();
    // The panel is the context, so the connection goes when the panel goes; the series dies with
    // its chart on the next redraw.
    connect(series, &QXYSeries::hovered, this, [this, name](const QPointF& point, bool entered) {
        if (!entered) {
            QToolTip::hideText();
            return;
        }
        const double day = DayOfChartX(point.x());
        const QString currency = m_session.currencySymbol();
        QString text;
        // The names set in BuildChart pick what to report; any other name is a marker series.
        if (name == "Price") {
            // The tooltip reports the nearest point of the whole series, not of the thinned line
            // that was drawn.
            if (const auto nearest = NearestPoint(m_content.prices, day))
                text = QString::fromStdString(CalendarDayText(nearest->day)) + "   " + tr("price ") +
                       QString::number(nearest->value, 'f', 2);
        } else if (name == "Value") {
            if (const auto nearest = NearestPoint(m_content.value, day))
                text = QString::fromStdString(CalendarDayText(nearest->day)) + "   " + tr("value ") +
                       money(nearest->value, currency);
        } else {
            const Marker* found = nullptr;
            // All markers are searched, of every kind and outside the range too; on equal
            // distances the earlier one is kept.
            for (const auto& marker : m_content.markers) {
                if (found == nullptr || std::abs(marker.day - day) < std::abs(found->day - day))
                    found = &marker;
            }
            if (found != nullptr)
                text = QString::fromStdString(CalendarDayText(found->day)) + "   " + tr(markerName(found->kind)) +
                       ": " + QString::number(found->shares, 'f', 3) + tr(" shares at ") +
                       QString::number(found->price, 'f', 2) + "\n" + tr("value ") + money(found->value, currency);
        }
        if (!text.isEmpty())
            QToolTip::showText(QCursor::pos(), text, m_view);
    });
}

}  // namespace tallowmere
