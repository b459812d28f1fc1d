// A screen that shows a pickable list is one object. Its columns and rows are one
// table from which it draws the rows, tells which row and column a click hit, and
// prints its copy, so the three can never drift apart. The dispatcher asks the list
// on screen what a click hit and hands the pick to it; it keeps no geometry of its
// own. A new pickable screen derives from ListScreen in its subsystem and says
// what a pick does.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "view/screen_codes.h"
#include "platform/display_list.h"

namespace tallowmere {

struct Context;

struct ListColumn {
    int x = 0;  // where the column's texts start on the logical grid; below 0: printed only
    // How far a click right of x still hits the column (logical units); 0: a click
    // here picks no value column.
    int pickWidth = 0;
};

struct ListCell {
    std::string shown;    // the text drawn on screen
    std::string printed;  // the text on the printed copy, already in its width
    Colour colour = kBlack;
};

// Where a click fell. Rows count from 1; `row` is below 1 above the list and past
// the row count below it. A click on the blank band between two rows is on no row
// and counts as the row below the band.
struct ListPick {
    bool onRow = false;
    int row = 0;
    int column = 0;  // 1.. the pickable columns from the left; 0 none
};

// What stands in a cell whose value cannot be shown in its width (a value that
// no household holds, stored by an older program or by hand): the cell stays
// clickable, so the value can be corrected, and the rest of the screen shows.
std::string ValueMarker(int width);

class ListScreen {
public:
    // Rows lie at y = top + pitch * row, texts drawn in `sizeClass`.
    ListScreen(PickMode mode, int pickAction, double top, double pitch, int sizeClass, std::vector<ListColumn> columns);
    virtual ~ListScreen() = default;
    ListScreen(const ListScreen&) = delete;
    ListScreen& operator=(const ListScreen&) = delete;

    PickMode mode() const { return m_mode; }
    int pickAction() const { return m_pickAction; }
    double top() const { return m_top; }
    double pitch() const { return m_pitch; }
    int sizeClass() const { return m_sizeClass; }
    const std::vector<ListColumn>& columns() const { return m_columns; }
    int rowCount() const { return static_cast<int>(m_rows.size()); }
    const std::vector<ListCell>& row(int row) const { return m_rows[static_cast<std::size_t>(row - 1)]; }
    // Logical y of a row's texts.
    int rowY(int row) const;
    // The logical x where pickable column k (1-based) starts, or -1.
    int pickColumnX(int column) const;

    // One cell per column.
    void addRow(std::vector<ListCell> cells);

    // A row's band runs from an eighth of the pitch above its texts to the
    // middle of the gap below them; the quarter pitch between two bands is
    // blank, picks nothing and counts as the next row.
    ListPick hitTest(double logicalX, double logicalY) const;

    // Draws every row's shown cells at their places.
    void drawRows(Context& ctx) const;
    // The printed copy's rows, one line each: the printed cells side by side.
    std::vector<std::string> printedRows() const;

    // A click that fell on the list: kept as the list's last pick, then pick().
    void handleClick(Context& ctx, const ListPick& pick);
    // The row the last click on this list fell on (0 before any).
    int pickedRow() const { return m_pickedRow; }

    // What a click on the list does. `pick` is where it fell (hitTest).
    virtual void pick(Context& ctx, const ListPick& pick) = 0;
    // The help topic a click above or below the rows opens (when the user asked
    // for context help), or empty for none.
    virtual std::string helpOutsideRows() const { return {}; }

private:
    PickMode m_mode;
    int m_pickAction;
    double m_top;
    double m_pitch;
    int m_sizeClass;
    std::vector<ListColumn> m_columns;
    std::vector<std::vector<ListCell>> m_rows;
    int m_pickedRow = 0;
};

// A list of choices, one text per row at one x: a click on a row from 1 down
// (also past the last, which the action may take as "leave the list") starts the
// action with the row; a click above the first row does nothing.
using ChoiceFunction = std::function<void(Context& ctx, int row)>;
class ChoiceListScreen : public ListScreen {
public:
    ChoiceListScreen(ChoiceAction action, int x, int sizeClass, ChoiceFunction onPick);
    void addChoice(std::string_view text);
    void pick(Context& ctx, const ListPick& pick) override;

private:
    ChoiceFunction m_onPick;
};

// Puts the list on screen in charge of the next clicks, or, with null, leaves
// nothing to pick.
void SetListScreen(Context& ctx, std::shared_ptr<ListScreen> screen);

}  // namespace tallowmere
