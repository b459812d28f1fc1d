// The script runner's line reader. Each line of the input is split into words;
// a well-formed line's words, each written back in double quotes with its
// quotes and backslashes escaped, must read back as the same words.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "platform/scripted/script_runner.h"

using namespace tallowmere;

namespace {

std::string quoted(const std::string& word)
{
    std::string text = "\"";
    for (char c : word) {
        if (c == '"' || c == '\\')
            text += '\\';
        text += c;
    }
    return text + "\"";
}

void checkLine(const std::string& line)
{
    bool wellFormed = true;
    const std::vector<std::string> words = TokenizeScriptLine(line, wellFormed);
    if (!wellFormed)
        return;
    std::string written;
    for (const std::string& word : words)
        written += (written.empty() ? "" : " ") + quoted(word);
    bool again = true;
    if (TokenizeScriptLine(written, again) != words || !again) {
        std::fprintf(stderr, "the words of\n%s\ndo not read back from\n%s\n", line.c_str(), written.c_str());
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Lines as the runner reads them: split at line feeds.
    const std::string_view text = fuzz::AsText(data, size);
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        checkLine(std::string(text.substr(start, end - start)));
        start = end + 1;
    }
    return 0;
}
