// The records of the real game: what a start wait shows after a clear or a
// hit, the records screen from the main menu, and the file in the harness's
// data_home (XDG_DATA_HOME): written after each try, merged with another
// game's writes, set aside when damaged, one line when it cannot be written,
// printed by --records and merged into by --import-records. Fields are laid
// out in advance (fields.h), as in the sound test.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "fields.h"
#include "harness.h"

namespace {

namespace fs = std::filesystem;

const rgb WHITE{255, 255, 255};

// The records box at the bottom of the window: its frame's bottom edge on row
// BOX_BOTTOM, centred; in the game's font, 12 pixels a character and 20 a
// line, with 6 pixels around the words.
const int BOX_BOTTOM = 471;
const int GLYPH_W = 12;
const int ROW = 20;
const int PADDING = 6;

struct box_size {
    int chars;  // of its widest line; 0 without a box
    int lines;
};

bool white(const rgb &c)
{
    return c.r == 255 && c.g == 255 && c.b == 255;
}

// What the window's records box measures.
box_size records_box(const shot &s)
{
    if (!white(s.at(320, BOX_BOTTOM)))
        return {0, 0};
    int left = 320;
    while (left > 0 && white(s.at(left - 1, BOX_BOTTOM)))
        left--;
    int right = 320;
    while (right < 639 && white(s.at(right + 1, BOX_BOTTOM)))
        right++;
    int top = BOX_BOTTOM;
    while (top > 0 && white(s.at(left, top - 1)))
        top--;
    int w = right - left - 2 * PADDING;
    int h = BOX_BOTTOM - top - 2 * PADDING + 4;
    return {w / GLYPH_W, h / ROW};
}

std::string read_file(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

int lines_in(const std::string &text)
{
    int n = 0;
    for (char c : text)
        n += c == '\n';
    return n;
}

// A kept text with one store's counts and a best time of level 1 at EASY.
std::string kept(const std::string &origin, int tries, int clears, long best_ms)
{
    std::string text = "catchline-records=1\norigin=" + origin + "\ncount 0 1 " + origin + " " +
                       std::to_string(tries) + " " + std::to_string(clears) + "\n";
    if (best_ms > 0)
        text += "best 0 1 " + std::to_string(best_ms) + " 1767225600\n";
    return text;
}

class Records : public GameWindow {
protected:
    std::string folder() const { return data_home + "/catchline"; }
    std::string file() const { return folder() + "/records"; }
    void store(const std::string &text) const
    {
        fs::create_directories(folder());
        std::ofstream(file(), std::ios::binary) << text;
    }
    // The preloaded fields, in the order the games of this run start.
    void lay_out(const std::string &fields)
    {
        game_env.push_back("LD_PRELOAD=" + field_library());
        game_env.push_back("CATCHLINE_FIELDS=" + fields);
    }
    // The balls held still (F, R and Z) and the line set off up.
    void start_line_frozen()
    {
        xdo("keydown f keydown r keydown z");
        ASSERT_TRUE(hold_key_until("Up", [](const shot &s) { return trail_in_column(s, 200, 239) > 2; }))
            << "the line moving up";
    }
    void let_balls_go() { xdo("keyup f keyup r keyup z"); }
    // Waits for a start wait's records box; its size, or none on timeout.
    box_size wait_box(double seconds = 20)
    {
        box_size b{0, 0};
        wait_shot([&](const shot &s) {
            b = records_box(s);
            return b.chars > 0;
        }, seconds);
        return b;
    }
    // Runs the game without a display with args and this test's data_home.
    int run_alone(const std::string &args, std::string &out, std::string &err) const
    {
        out.clear();
        err.clear();
        return run_without_display(args, out, err, "XDG_DATA_HOME='" + data_home + "'");
    }
    // The row of level 1 at EASY that --records prints.
    std::string easy_level_one()
    {
        std::string out, err;
        EXPECT_EQ(run_alone("--records", out, err), 0) << err;
        std::smatch m;
        std::regex_search(out, m, std::regex("\n 1 [^\n]*"));
        return m.empty() ? "" : m.str().substr(1);
    }
    void leave_and_close()
    {
        let_balls_go();
        ASSERT_TRUE(hold_key_until("Escape", [&](const shot &s) { return shows(s, MAIN_SHEET); }));
        press_close_button();
        EXPECT_EQ(wait_exit(10), 0);
    }
};

// A clear made with the balls frozen is assisted: the next start wait shows
// its time with ASSISTED and never NEW RECORD, even against a slower best; it
// counts as a try and a clear, and the table keeps its time apart from the
// best times, which stay as they were. (NEW RECORD itself, for a clear made
// without the helpers, is the records' unit tests'.)
TEST_F(Records, AFrozenClearIsAssistedNeverANewRecord)
{
    for (long best_ms : {59000L, 10L}) {
        SCOPED_TRACE(best_ms);
        store(kept("abcdefgh", 1, 1, best_ms));
        game_env.clear();
        lay_out(nine_in_a_column());
        open_main_menu();
        menu_to_level(0);
        start_line_frozen();
        box_size b = wait_box();
        // "TIME 3.12  ASSISTED".
        EXPECT_EQ(b.lines, 1) << "level 2 was never tried: only the clear's line";
        EXPECT_EQ(b.chars, static_cast<int>(std::string("TIME 2.86  ASSISTED").size()));
        leave_and_close();
        std::string row = easy_level_one();
        std::smatch cells;
        // LV, BEST, 2ND, 3RD, ASSIST, BALLS, TRIES, CLEARS, FIRST.
        const std::regex columns("^ 1 +([0-9.:-]+) +([0-9.:-]+) +([0-9.:-]+) +([0-9.:-]+) +9 +2 +2 ");
        bool found = std::regex_search(row, cells, columns);
        ASSERT_TRUE(found) << "two tries, two clears: " << row;
        EXPECT_EQ(cells[1], best_ms == 59000 ? "59.00" : "0.01") << row;
        EXPECT_EQ(cells[2], "-") << "the frozen clear is no best time: " << row;
        EXPECT_NE(cells[4], "-") << "but the level's best assisted time: " << row;
        EXPECT_EQ(game_stderr(), "");
    }
}

// A hit counts a try: the start wait after it shows the level's most balls and
// tries, and the file holds them; another game's write meanwhile is kept.
TEST_F(Records, AHitCountsATryBesideAnotherGamesWrites)
{
    lay_out(one_catch_then_the_edge());
    open_main_menu();
    // Another game wrote its tries after this one read the file.
    store(kept("othergame", 5, 0, 0));
    menu_to_level(0);
    start_line_frozen();
    box_size b = wait_box();
    EXPECT_EQ(b.lines, 1);
    EXPECT_EQ(b.chars, static_cast<int>(std::string("MOST BALLS 1  TRIES 6").size()));
    leave_and_close();
    std::string text = read_file(file());
    EXPECT_NE(text.find("count 0 1 othergame 6 0\n"), std::string::npos)
        << "the other game's 5 and the hit; Escape at the start wait is no try:\n" << text;
    EXPECT_NE(text.find("most 0 1 1\n"), std::string::npos) << text;
}

// R at the main menu shows the table over black; Escape brings the menu back.
TEST_F(Records, RAtTheMainMenuShowsTheTable)
{
    // A player's few evenings at EASY, for the README's picture too.
    store("catchline-records=1\norigin=abcdefgh\n"
          "run 0 412380 7 1767312000\nrun 0 498120 12 1767225600\n"
          "count 0 1 abcdefgh 9 6\nbest 0 1 3120 1767312000\nbest 0 1 3480 1767225600\nbest 0 1 4100 1767225600\n"
          "most 0 1 9\nfirst 0 1 1767225600 2\n"
          "count 0 2 abcdefgh 14 4\nbest 0 2 11840 1767312000\nbest 0 2 15220 1767225600\nmost 0 2 9\n"
          "first 0 2 1767225600 6\n"
          "count 0 3 abcdefgh 11 2\nbest 0 3 21500 1767312000\nmost 0 3 9\nfirst 0 3 1767312000 9\n"
          "count 0 4 abcdefgh 5 0\nmost 0 4 6\n");
    open_main_menu();
    xdo("key r");
    ASSERT_TRUE(wait_shot([](const shot &s) {
        return count_colour(s, WHITE) > 2000 && count_colour(s, rgb{0, 0, 0}) > 640 * 480 * 8 / 10;
    }, 10)) << "white words over black";
    shot easy;
    ASSERT_TRUE(wait_still(easy, 0.3, 10));
    keep_shot(easy, "records");
    xdo("key Right");
    shot normal;
    ASSERT_TRUE(wait_still(normal, 0.3, 10));
    EXPECT_GT(differing(easy, normal), 50) << "NORMAL's table, empty, is not EASY's";
    xdo("key Right");
    ASSERT_TRUE(wait_shot([&](const shot &s) { return differing(s, normal) > 50; }, 10)) << "HARD's table";
    ASSERT_TRUE(hold_key_until("Escape", [&](const shot &s) { return shows(s, MAIN_SHEET); }));
}

// A damaged file is moved aside under a name of its own, said in one line, and
// the game plays on into a fresh file.
TEST_F(Records, ADamagedFileIsKeptAsideAndTheGamePlays)
{
    const std::string damage = "catchline-records=1\norigin=abcd\ncount 0 1 abcd 2 5\n";
    store(damage);
    lay_out(one_catch_then_the_edge());
    open_main_menu();
    std::string err = game_stderr();
    EXPECT_EQ(lines_in(err), 1) << err;
    EXPECT_NE(err.find("damaged"), std::string::npos) << err;
    std::vector<fs::path> aside;
    for (const auto &e : fs::directory_iterator(folder()))
        if (e.path().filename().string().rfind("records.damaged-", 0) == 0)
            aside.push_back(e.path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(read_file(aside[0]), damage);
    menu_to_level(0);
    start_line_frozen();
    EXPECT_GT(wait_box().chars, 0) << "the hit's try shown";
    leave_and_close();
    EXPECT_NE(read_file(file()).find("\nmost 0 1 1\n"), std::string::npos);
}

// A folder that cannot be written costs one line for the whole game.
TEST_F(Records, AFolderThatCannotBeWrittenCostsOneLine)
{
    // A file where the folder would be: no folder can be made, even as root.
    std::ofstream(folder()) << "not a folder";
    lay_out(one_catch_then_the_edge());
    open_main_menu();
    menu_to_level(0);
    start_line_frozen();
    ASSERT_GT(wait_box().chars, 0);
    ASSERT_TRUE(hold_key_until("Up", [](const shot &s) { return trail_in_column(s, 200, 239) > 2; }));
    ASSERT_TRUE(wait_shot([](const shot &s) { return trail_in_column(s, 1, 238) == 0; }, 20)) << "a second hit";
    leave_and_close();
    std::string err = game_stderr();
    EXPECT_EQ(lines_in(err), 1) << err;
    EXPECT_NE(err.find("cannot keep the records"), std::string::npos) << err;
}

// --import-records merges a copy once however often it is loaded; --records
// prints the result; a damaged copy is refused in one line with its reason.
TEST_F(Records, ImportMergesACopyOnceAndRecordsPrintsIt)
{
    store(kept("desktop1", 3, 1, 20000));
    std::string copy = data_home + "/copy.txt";
    std::ofstream(copy) << kept("webpage1", 4, 2, 15000);
    std::string out, err;
    for (int k = 0; k < 2; k++) {
        EXPECT_EQ(run_alone("--import-records '" + copy + "'", out, err), 0) << err;
        EXPECT_NE(out.find("merged"), std::string::npos) << out;
    }
    std::string row = easy_level_one();
    EXPECT_NE(row.find("15.00"), std::string::npos) << row;
    EXPECT_NE(row.find("20.00"), std::string::npos) << row;
    EXPECT_NE(row.find("     7      3"), std::string::npos) << "3 + 4 tries, 1 + 2 clears: " << row;
    std::ofstream(copy) << "catchline-records=1\norigin=webpage1\nbest 0 16 100 1\n";
    EXPECT_EQ(run_alone("--import-records '" + copy + "'", out, err), 1);
    EXPECT_EQ(lines_in(err), 1) << err;
    EXPECT_NE(err.find("line 3"), std::string::npos) << err;
    EXPECT_EQ(easy_level_one(), row) << "nothing merged from a damaged copy";
}

}  // namespace
