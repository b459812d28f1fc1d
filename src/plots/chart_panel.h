// The charts view: what to chart (an account, a group's or the stocks'
// accounts together, the whole portfolio), the range of dates, and the chart
// with tooltips naming the date and value under the pointer. Everything is
// drawn from the portfolio already in memory; no file is read again.
#pragma once

#include <QWidget>

#include <vector>

#include "plots/chart_builder.h"

class QChartView;
class QComboBox;
class QDateEdit;
class QLabel;
class QXYSeries;

namespace tallowmere {

class PlotsSession;

class ChartPanel : public QWidget {
    Q_OBJECT

public:
    explicit ChartPanel(PlotsSession& session, QWidget* parent = nullptr);

    // The portfolio was loaded again: the choices are rebuilt, keeping the
    // one on show where it still exists.
    void portfolioReloaded();
    // Shows this account, if it is in the portfolio.
    void showAccount(SetCode setCode, const std::string& description);

    const ChartContent& content() const { return m_content; }
    DayRange range() const;

private:
    struct Choice {
        QString label;
        ChartChoice chart;
        std::string description;  // to find the account again after a reload
    };

    void fillChoices();
    void choiceChanged();
    void redraw();
    void showAllDates();
    void connectTooltips(QXYSeries* series);

    PlotsSession& m_session;
    std::vector<Choice> m_choices;
    ChartContent m_content;
    QComboBox* m_choice;
    QDateEdit* m_from;
    QDateEdit* m_to;
    QChartView* m_view;
    QLabel* m_notes;
};

}  // namespace tallowmere
