// Controls and their handlers are named by what they are (btnAprovar, onPecuaristaExit), never by
// the designer's default name (SpeedButton14, DBEdit7Exit). Object names in string literals may
// keep designer names: tests and translations look controls up by them.

#include "IncludeGraph.h"

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

// Drops string and character literals and comments, so only code identifiers remain.
std::string codeOnly(const std::string &text)
{
    // Literals shrink to an empty pair of quotes and comments to nothing; everything else is
    // copied through unchanged.
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
            while (i < text.size() && text[i] != '\n')
                ++i;
        } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
            const auto end = text.find("*/", i + 2);
            i = end == std::string::npos ? text.size() : end + 2;
        } else if (c == 'R' && i + 1 < text.size() && text[i + 1] == '"') {
            // A raw literal ends only at its own delimiter: for R"x(Label1)x" the closing text
            // becomes )x", so a plain quote inside does not end it. This branch has to come before
            // the one for ordinary quotes.
            const auto open = text.find('(', i);
            const std::string close = ")" + text.substr(i + 2, open - i - 2) + "\"";
            const auto end = text.find(close, open);
            i = end == std::string::npos ? text.size() : end + close.size();
            out += "\"\"";
        } else if (c == '"' || c == '\'') {
            std::size_t j = i + 1;
            // A backslash takes the next character with it, so an escaped quote does not close the
            // literal. Stopping at the newline confines an unclosed quote to its own line.
            while (j < text.size() && text[j] != c && text[j] != '\n')
                j += text[j] == '\\' ? 2 : 1;
            i = j + 1;
            out += "\"\"";
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

// Matches a listed class name with digits right after it, plus the rest of the word:
// SpeedButton14Click matches, but Label alone does not, nor does btnPanel2, since \b wants the
// word to start there.
const std::regex designerName(
    R"(\b(SpeedButton|DBEdit|Panel|TabSheet|DBGrid|PageControl|Label|ToolBar|Button|BitBtn|DBCheckBox|DBMemo|)"
    R"(GroupBox|RadioGroup|DBRadioGroup|DBText|ComboBox|Edit|Memo|CheckBox|Splitter|Bevel|Image|PopupMenu|MenuItem)[0-9]+\w*)"
    R"(|\bcxGrid[0-9]\w*|\bAdrockDB\w*[0-9]\w*)");

TEST(ControlNames, NoDesignerDefaultNamesInCode)
{
    const fs::path root = BRELVEX_TEST_SOURCE_DIR;
    // A copy, so that adding "tests" leaves the shared list of product folders alone.
    std::vector<std::string> folders = layout::sourceFolders();
    folders.push_back("tests");
    std::set<std::string> found;
    for (const std::string &file : layout::sourceFiles(root.string(), folders)) {
        std::ifstream in(root / file);
        std::stringstream text;
        text << in.rdbuf();
        const std::string code = codeOnly(text.str());
        // A name used many times in one file is reported once, because the set drops repeats.
        for (std::sregex_iterator it(code.begin(), code.end(), designerName), end; it != end; ++it)
            found.insert(file + ": " + it->str());
    }
    EXPECT_TRUE(found.empty()) << found.size() << " designer default names:" << layout::listed(found);
}

TEST(ControlNames, LiteralsAndCommentsAreNotCode)
{
    // The two spaces after b are those on either side of the removed comment.
    EXPECT_EQ(codeOnly("a(\"SpeedButton1\"); // DBEdit7\nb /* Panel2 */ 'x' R\"x(Label1)x\" c"),
              "a(\"\"); \nb  \"\" \"\" c");
}

} // namespace
