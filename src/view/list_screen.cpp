/*
 * Keeps a pickable list as one table of columns and 1-based rows, and derives drawing, hit testing
 * and the printed copy from that table. rowY places row r at top + pitch * r, and hitTest inverts
 * that placement to get a row number and a pickable column counted from the left. handleClick
 * records the row and calls the virtual pick only for a click on a row. ChoiceListScreen hands
 * rows from 1 down to its callback. SetListScreen stores the list in the shell state, and
 * ClearScreen empties it again.
 */
#include "view/list_screen.h"

#include <cmath>

#include "view/context.h"
#include "view/screen_text.h"

namespace tallowmere {

std::string ValueMarker(int width)
{
    // A width of 1 or less, zero and negatives included, still yields a single star, so the cell
    // never comes out empty.
    return std::string(static_cast<std::size_t>(width > 1 ? width : 1), '*');
}

ListScreen::ListScreen(PickMode mode, int pickAction, double top, double pitch, int sizeClass,
                       std::vector<ListColumn> columns)
    : m_mode(mode)
    , m_pickAction(pickAction)
    , m_top(top)
    , m_pitch(pitch)
    , m_sizeClass(sizeClass)
    , m_columns(std::move(columns))
{
}

int ListScreen::rowY(int row) const
{
    // Rounds to the nearest whole unit. With the choice list's top of 120 and pitch of 40, row 3
    // lies at y 240.
    return static_cast<int>(std::lround(m_top + m_pitch * row));
}

int ListScreen::pickColumnX(int column) const
{
    // k counts only columns with a positive pickWidth, so column 2 means the second pickable
    // column. Zero, a negative or a number past that count falls through to -1.
    int k = 0;
    for (const ListColumn& candidate : m_columns) {
        if (candidate.pickWidth > 0 && ++k == column)
            return candidate.x;
    }
    return -1;
}

void ListScreen::addRow(std::vector<ListCell> cells)
{
    // Short rows are padded with empty cells and long rows are cut, so each row has exactly one
    // cell per column. drawRows relies on this when it indexes m_columns by cell.
    cells.resize(m_columns.size());
    m_rows.push_back(std::move(cells));
}

ListPick ListScreen::hitTest(double logicalX, double logicalY) const
{
    // Bands of 3/4 pitch starting pitch/8 above each row's texts.
    const double position = (logicalY - m_top + m_pitch / 8) / m_pitch;
    // Worked case with top 120 and pitch 40: y 205 gives (205 - 120 + 5) / 40 = 2.25, which is on
    // row 2. y 225 gives 2.75, which falls in the blank band and counts as row 3.
    const double whole = std::floor(position);
    ListPick pick;
    pick.onRow = position - whole < 0.75;
    // A click in the gap below a row's band counts as the next row: just
    // above the first row is row 1, just below the last is past the list.
    pick.row = static_cast<int>(whole) + (pick.onRow ? 0 : 1);
    if (!pick.onRow)
        return pick;
    int k = 0;
    // Unpickable columns are skipped without being counted, so the numbering matches pickColumnX.
    // A click outside every pickable column leaves column at 0.
    for (const ListColumn& column : m_columns) {
        if (column.pickWidth <= 0)
            continue;
        ++k;
        if (logicalX >= column.x && logicalX < column.x + column.pickWidth) {
            pick.column = k;
            break;
        }
    }
    return pick;
}

void ListScreen::drawRows(Context& ctx) const
{
    for (int row = 1; row <= rowCount(); ++row) {
        const auto& cells = m_rows[static_cast<std::size_t>(row - 1)];
        for (std::size_t i = 0; i < cells.size(); ++i) {
            // A column with x below 0 belongs only to the printed copy and is not drawn.
            if (m_columns[i].x < 0)
                continue;
            ShowTextIn(ctx, cells[i].colour, cells[i].shown, m_columns[i].x, rowY(row), m_sizeClass);
        }
    }
}

std::vector<std::string> ListScreen::printedRows() const
{
    std::vector<std::string> lines;
    lines.reserve(m_rows.size());
    for (const auto& cells : m_rows) {
        std::string line;
        // Printed cells are joined with no separator, because each one already fills its own
        // width.
        for (const ListCell& cell : cells)
            line += cell.printed;
        lines.push_back(std::move(line));
    }
    return lines;
}

ChoiceListScreen::ChoiceListScreen(ChoiceAction action, int x, int sizeClass, ChoiceFunction onPick)
    : ListScreen(kPickChoice, static_cast<int>(action), 120, 40, sizeClass, {{x, 0}})
    , m_onPick(onPick)
{
}

void ChoiceListScreen::addChoice(std::string_view text)
{
    addRow({{std::string(text), std::string(text), kBlack}});
}

void ChoiceListScreen::pick(Context& ctx, const ListPick& pick)
{
    // Row 0 and rows above it are ignored, while rows past the last are passed on. An empty
    // callback does nothing.
    if (pick.row >= 1 && m_onPick)
        m_onPick(ctx, pick.row);
}

void ListScreen::handleClick(Context& ctx, const ListPick& where)
{
    // The row is stored even for a click on a blank band, where pick is not called.
    m_pickedRow = where.row;
    if (where.onRow)
        pick(ctx, where);
}

void SetListScreen(Context& ctx, std::shared_ptr<ListScreen> screen)
{
    ctx.shell.listScreen = std::move(screen);
}

}  // namespace tallowmere
