/*
 * Checks how ForEachManualLine splits manual text into lines, and that the manual in the source
 * tree keeps its printed layout. The first test feeds strings through linesOf and compares the
 * lines handed to the callback. The second walks the real manual_f.doc line by line and then looks
 * for each chapter's heading.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "support/fresh_directory.h"
#include "utilities/manual_text.h"

namespace tallowmere {
namespace {

// Copies each line the callback gets into a string, so the result owns its text.
std::vector<std::string> linesOf(const std::string& text)
{
    std::istringstream input(text);
    std::vector<std::string> lines;
    ForEachManualLine(input, [&lines](std::string_view line) { lines.emplace_back(line); });
    return lines;
}

struct LinesCase {
    const char* name;
    std::string text;
    std::vector<std::string> lines;
};

// The cases show that a CR LF or a lone LF each end a line, and that a final line end adds no
// empty line. A line of 300 characters gives 255 and the rest is dropped, and a form feed is kept
// as ordinary text at the start of its line.
TEST(ForEachManualLine, ReadsLinesAsTheManualIsPrinted)
{
    const std::string longLine(300, 'a');
    const std::vector<LinesCase> cases{
        {"empty", "", {}},
        {"CR LF", "one\r\ntwo\r\n", {"one", "two"}},
        {"LF alone", "one\ntwo\n", {"one", "two"}},
        {"a last line without a line end", "one\r\nlast", {"one", "last"}},
        {"empty lines are kept", "\r\n\r\nthree\r\n", {"", "", "three"}},
        {"a long line keeps 255 characters", longLine + "\r\nnext\r\n", {longLine.substr(0, 255), "next"}},
        {"exactly 255", std::string(255, 'b') + "\r\n", {std::string(255, 'b')}},
        {"a form feed stays in its line", "end\r\n\fChapter 2\r\n", {"end", "\fChapter 2"}},
    };
    for (const auto& linesCase : cases) {
        SCOPED_TRACE(linesCase.name);
        EXPECT_EQ(linesOf(linesCase.text), linesCase.lines);
    }
}

TEST(ShippedManual, IsPlainTextOfEightyColumnsWithAPageForEachChapter)
{
    const std::string manual = testing::ReadFile(TALLOWMERE_SOURCE_DIR "/share/manual_f.doc");
    ASSERT_FALSE(manual.empty());
    size_t start = 0;
    int lineCount = 0;
    while (start < manual.size()) {
        // end - 1 is the CR that must come before each LF; the check that end > start keeps that
        // index inside the line's own bytes.
        const size_t end = manual.find('\n', start);
        ASSERT_NE(end, std::string::npos) << "the last line ends with CR LF";
        ASSERT_GT(end, start) << "line " << lineCount + 1 << " ends with CR LF";
        EXPECT_EQ(manual[end - 1], '\r') << "line " << lineCount + 1;
        const std::string line = manual.substr(start, end - 1 - start);
        EXPECT_LE(line.size(), 80u) << line;
        for (char c : line)
            EXPECT_TRUE((c >= ' ' && c <= '~') || c == '\f') << "line " << lineCount + 1;
        start = end + 1;
        ++lineCount;
    }
    const std::vector<std::string> chapters{"GETTING STARTED", "OPENING PORTFOLIOS", "ACCOUNTS",
                                            "READING THE SCREENS", "REPORTS", "CALCULATORS",
                                            "THE MODEM AND THE TELEPHONE SERVICES", "PRINTING", "DATA FILES"};
    for (size_t i = 0; i < chapters.size(); ++i) {
        SCOPED_TRACE(chapters[i]);
        // Each chapter begins with a line holding only a form feed, followed by two blanks, its
        // number, a dot and two more blanks: chapter 1 is \f\r\n  1.  GETTING STARTED\r\n.
        const std::string heading = "\f\r\n  " + std::to_string(i + 1) + ".  " + chapters[i] + "\r\n";
        EXPECT_NE(manual.find(heading), std::string::npos);
    }
}

}  // namespace
}  // namespace tallowmere
