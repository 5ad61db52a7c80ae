#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "results/run_control.h"

namespace {

void report(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
        search::FoundItem item;
        item.line = line;
        results::reportMatch(item);
    }
}

class SnapshotTest : public ::testing::Test {
protected:
    void SetUp() override { results::clearFound(); }
    void TearDown() override { results::clearFound(); }
};

// The lines of the snapshot, from the found lines.
std::vector<std::string> snapshotLines() {
    std::vector<std::string> lines(static_cast<size_t>(results::resultSnapshot.lines));
    for (size_t i = 0; i < lines.size(); ++i) {
        results::foundItems()->lineAt(i, lines[i]);
    }
    return lines;
}

// Each "&Stop" of one run takes the lines found up to it, those of earlier stops included; a new
// run's snapshot never keeps a line of what came before.
TEST_F(SnapshotTest, HoldsExactlyTheFoundLinesAcrossStopsAndNewRuns) {
    report({"c:\\a", "c:\\b", "c:\\c"});
    results::takeSnapshot();
    report({"c:\\d", "c:\\e"});
    EXPECT_EQ(snapshotLines(), (std::vector<std::string>{"c:\\a", "c:\\b", "c:\\c"}));
    results::takeSnapshot();
    EXPECT_EQ(snapshotLines(),
              (std::vector<std::string>{"c:\\a", "c:\\b", "c:\\c", "c:\\d", "c:\\e"}));

    results::clearFound();
    EXPECT_EQ(snapshotLines(), std::vector<std::string>{});
    report({"c:\\x", "c:\\y"});
    results::takeSnapshot();
    EXPECT_EQ(snapshotLines(), (std::vector<std::string>{"c:\\x", "c:\\y"}));
}

} // namespace
