// Folders however deep: chains of folders whose paths pass 259 bytes, 259 characters, and
// Linux's own limit, a link back to an ancestor, each read to the bottom with exact lines, and
// the deepest line opened in the explorer.
#include "open_fixture.h"
#include "search_driver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace e2e {
namespace {

using Lines = std::vector<std::wstring>;

const std::wstring fileName = L"qzn.txt";

// A chain of folders below a folder of its own, with the file qzn.txt in the last one.
struct DeepTree {
    const char* what;
    std::wstring findText;
    Lines chain;               // folder names, from the top; else made as long as asciiUnits
    size_t searchFrom = 0;     // chain folders above the search folder
    size_t asciiUnits = 0;     // ten-letter folders until the path is this long
    bool linkBack = false;     // the last folder holds the link uplink to the top of the chain
    bool levelsOnHost = false; // one-letter folders as deep as Linux takes, made on the host
    bool open = false;         // the file's line is opened in the explorer afterwards
};

Lines japaneseChain() {
    Lines names;
    for (wchar_t digit = L'0'; digit <= L'8'; ++digit) {
        names.push_back(L"\x6DF1\x5C64\x30D5\x30A9\x30EB\x30C0\x306E\x540D\x524D\x3067\x3059" +
                        std::wstring(1, digit));
    }
    return names;
}

// Ten-letter folders until the path below top reaches units.
Lines asciiChain(const std::wstring& top, size_t units) {
    Lines names;
    for (size_t length = top.size(); length < units; length += 11) {
        names.push_back(L"chainlevel");
    }
    return names;
}

bool isLegacyRun() {
    // The program with its manifest runs in the C locale here; the one without, in a locale
    // whose code page is double-byte.
    return GetACP() != 1252;
}

std::string hostQuoted(const std::wstring& windowsPath) {
    return "'" + hostPath(windowsPath) + "'";
}

// The lines a search of the chain lists: what the tree holds below the search folder entry,
// a folder when its name holds the Find text, the file also through its folder.
Lines expectedLines(const DeepTree& tree, const std::wstring& entry, const Lines& chain) {
    Lines lines;
    std::wstring below;
    for (size_t i = tree.searchFrom; i < chain.size(); ++i) {
        below += chain[i] + L"\\";
        if (lowerCase(chain[i]).find(tree.findText) != std::wstring::npos) {
            lines.push_back(lowerCase(entry + below));
        }
    }
    const std::wstring holder = chain.empty() ? entry : chain.back();
    if (fileName.find(tree.findText) != std::wstring::npos ||
        lowerCase(holder).find(tree.findText) != std::wstring::npos) {
        lines.push_back(below.empty() ? entry + fileName : lowerCase(entry + below) + fileName);
    }
    if (tree.linkBack && std::wstring(L"uplink").find(tree.findText) != std::wstring::npos) {
        lines.push_back(lowerCase(entry + below) + L"uplink\\");
    }
    return lines;
}

class DeepTrees : public OpenFixture {};

TEST_F(DeepTrees, EveryFolderIsReadToTheBottomAndItsLinesAreExact) {
    const std::vector<DeepTree> trees = {
        {"Japanese, from the top", L"\x6DF1\x5C64", japaneseChain()},
        // Added through the folder browser, from a folder whose path is over 259 bytes.
        {"Japanese, from the eighth folder", L"\x6DF1\x5C64", japaneseChain(), 8},
        {"300 characters", L"qzn", {}, 0, 300},
        {"1,000 characters", L"qzn", {}, 0, 1000, false, false, true},
        {"a link to the top", L"l", {L"loop", L"inner"}, 0, 0, true},
        {"as deep as Linux takes", L"qzn", {}, 0, 0, false, true},
    };
    TempFolder root;
    Session session(L"", SW_SHOWNORMAL, program());
    ASSERT_NE(session.dialog(), nullptr);
    for (const DeepTree& tree : trees) {
        SCOPED_TRACE(tree.what);
        if (tree.levelsOnHost && (sizeof(void*) != 4 || isLegacyRun())) {
            // The 32-bit program, whose stack is the smallest, reads it; in Wine each level
            // costs a path lookup as long as the path, so the whole tree takes minutes.
            continue;
        }
        const std::wstring top = root.makeFolder(L"Deep" + std::to_wstring(&tree - trees.data()));
        Lines chain = tree.asciiUnits > 0 ? asciiChain(top, tree.asciiUnits) : tree.chain;
        std::wstring folder = top;
        for (const std::wstring& name : chain) {
            folder = root.makeFolder(folder.substr(root.path().size() + 1) + L"\\" + name);
        }
        if (tree.levelsOnHost) {
            // Each folder's Linux path with the file in it within 4,000 bytes.
            const size_t levels = (4000 - hostPath(top).size() - fileName.size()) / 2;
            ASSERT_EQ(runHostCommand("cd " + hostQuoted(top) + " && i=0 && while [ $i -lt " +
                                         std::to_string(levels) +
                                         " ]; do mkdir d && cd d || exit 1; i=$((i+1)); done; "
                                         ": > qzn.txt",
                                     60000),
                      0);
            chain.assign(levels, L"d");
            for (size_t i = 0; i < levels; ++i) {
                folder += L"\\d";
            }
        } else {
            root.makeFile(folder.substr(root.path().size() + 1) + L"\\" + fileName);
        }
        if (tree.linkBack) {
            ASSERT_EQ(runHostCommand("ln -s " + hostQuoted(top + L"\\loop") + " " +
                                     hostQuoted(folder + L"\\uplink")),
                      0);
        }
        std::wstring searchFolder = top;
        for (size_t i = 0; i < tree.searchFrom; ++i) {
            searchFolder += L"\\" + chain[i];
        }
        const Lines entries = useSearchFolders(session, {searchFolder});
        ASSERT_EQ(entries, Lines{searchFolder + L"\\"});
        if (tree.searchFrom > 0) {
            EXPECT_GT(narrow(entries[0], CP_UTF8).size(), 259u);
        }
        const Lines expected = expectedLines(tree, entries[0], chain);
        SearchSetup setup;
        setup.findText = tree.findText;
        ASSERT_TRUE(applySetup(session.dialog(), setup));
        HWND results = begin(session);
        ASSERT_NE(results, nullptr);
        ASSERT_TRUE(waitDone(results, 400000));
        const ResultsView shown = view(results);
        EXPECT_EQ(shown.lines, expected);
        EXPECT_EQ(shown.count, L" " + std::to_wstring(expected.size()) + L" items found");
        EXPECT_GE(expected.back().size(), tree.levelsOnHost ? 3800 : tree.asciiUnits);
        if (tree.open) {
            ASSERT_TRUE(clickListItem(control(results, e2e::results::list),
                                      static_cast<int>(expected.size()) - 1, 2));
            ASSERT_TRUE(waitForCalls(session, 1));
            EXPECT_EQ(explorerCalls(session), Lines{explorerCommand(expected.back())});
        }
        ASSERT_TRUE(exitResults(results, session.dialog()));
        if (tree.levelsOnHost) {
            // Removed on the host: in Wine each level would again cost as much as its path.
            EXPECT_EQ(runHostCommand("rm -rf " + hostQuoted(top + L"\\d"), 60000), 0);
        }
    }
}

} // namespace
} // namespace e2e
