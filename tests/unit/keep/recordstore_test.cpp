// The records kept in the data folder: tries written at keep_records, two
// games writing at once both counted, a damaged store set aside under a name
// of its own, a later version left alone, a folder that cannot be written
// said once, a copy merged once however often it is loaded.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "keep/recordstore.h"
#include "platform/sys_store.h"
#include "records/recordtext.h"
#include "tempconfig.h"

namespace {

namespace fs = std::filesystem;

std::string read_text(const fs::path &p)
{
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

int lines_in(const std::string &err)
{
    int n = 0;
    for (char c : err)
        n += c == '\n';
    return n;
}

const try_result EASY_HIT = {0, 1, 1500, 2, 0, 0};
const try_result EASY_CLEAR = {0, 1, 3000, 9, 1, 0};

class RecordStore : public testing::Test {
protected:
    void SetUp() override
    {
        char name[] = "/tmp/catchline-records-XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        dir = name;
        xdg = std::make_unique<env_var>("XDG_DATA_HOME", (dir / "data").c_str());
        file = dir / "data" / "catchline" / "records";
    }
    void TearDown() override
    {
        xdg.reset();
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }
    void store(const std::string &text) const
    {
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    // start_records, with what it said.
    std::string start()
    {
        testing::internal::CaptureStderr();
        start_records();
        return testing::internal::GetCapturedStderr();
    }
    std::string keep()
    {
        testing::internal::CaptureStderr();
        keep_records();
        return testing::internal::GetCapturedStderr();
    }
    // The table the file holds now; fails the test when it does not read.
    records on_disk() const
    {
        records r;
        std::string reason;
        int newer = 0;
        EXPECT_TRUE(parse_records(read_text(file), r, reason, newer)) << reason;
        return r;
    }
    std::vector<fs::path> set_aside() const
    {
        std::vector<fs::path> found;
        for (const auto &e : fs::directory_iterator(file.parent_path()))
            if (e.path().filename().string().rfind("records.damaged-", 0) == 0)
                found.push_back(e.path());
        return found;
    }
    fs::path dir, file;
    std::unique_ptr<env_var> xdg;
};

// Nothing is written in play: a try waits for keep_records, which writes it
// into a new folder; a keep with nothing new writes nothing.
TEST_F(RecordStore, TriesAreWrittenOnlyAtKeep)
{
    EXPECT_EQ(start(), "");
    EXPECT_EQ(record_try(EASY_HIT), 0);
    EXPECT_FALSE(fs::exists(file)) << "written before keep_records";
    EXPECT_EQ(keep(), "");
    EXPECT_EQ(level_tries(on_disk().level[0][0]), 1);
    EXPECT_EQ(record_try(EASY_CLEAR), 0) << "no best before the first clear";
    EXPECT_EQ(record_try(EASY_CLEAR), 3000) << "the best the next start wait compares with";
    keep();
    records r = on_disk();
    EXPECT_EQ(level_tries(r.level[0][0]), 3);
    EXPECT_EQ(level_clears(r.level[0][0]), 2);
    EXPECT_EQ(r.level[0][0].first_clear_tries, 2);
    EXPECT_TRUE(records_equal(r, known_records()));
    auto written = fs::last_write_time(file);
    keep();
    EXPECT_EQ(fs::last_write_time(file), written);
}

// Two games that started together, each writing after every try: the store is
// read afresh under a lock for each write, and every try of both is counted.
TEST_F(RecordStore, TwoGamesAtOnceAreBothCounted)
{
    const int GAMES = 2;
    const int TRIES = 25;
    std::vector<pid_t> games;
    for (int k = 0; k < GAMES; k++) {
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            start_records();
            for (int t = 0; t < TRIES; t++) {
                record_try(EASY_HIT);
                keep_records();
            }
            _exit(0);
        }
        games.push_back(pid);
    }
    for (pid_t pid : games) {
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    EXPECT_EQ(level_tries(on_disk().level[0][0]), GAMES * TRIES);
}

// Damage is set aside, each time under a new name, the old text kept whole;
// the game starts afresh and writes a good store.
TEST_F(RecordStore, DamageIsSetAsideAndNeverOverwritten)
{
    const std::string first = "catchline-records=1\norigin=abcd\nbest 0 16 100 1\n";
    const std::string second = "not records at all\n";
    store(first);
    std::string said = start();
    EXPECT_EQ(lines_in(said), 1) << said;
    EXPECT_NE(said.find("line 3"), std::string::npos) << said;
    EXPECT_FALSE(fs::exists(file));
    store(second);
    said = start();
    EXPECT_EQ(lines_in(said), 1) << said;
    std::vector<std::string> kept;
    for (const fs::path &p : set_aside())
        kept.push_back(read_text(p));
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::string>{first, second}));
    record_try(EASY_HIT);
    keep();
    EXPECT_EQ(level_tries(on_disk().level[0][0]), 1);
}

// A store of a later version is left as it is: this run keeps its records in
// memory only, and says so once.
TEST_F(RecordStore, ALaterVersionIsLeftAlone)
{
    const std::string later = "catchline-records=3\norigin=abcd\nsomething new\n";
    store(later);
    std::string said = start();
    EXPECT_EQ(lines_in(said), 1) << said;
    EXPECT_NE(said.find("later version"), std::string::npos) << said;
    EXPECT_EQ(records_kept(), 0);
    record_try(EASY_CLEAR);
    EXPECT_EQ(keep(), "");
    EXPECT_EQ(read_text(file), later);
    EXPECT_EQ(level_clears(known_records().level[0][0]), 1) << "kept in memory for this run";
    std::string reason;
    EXPECT_EQ(import_records("catchline-records=1\norigin=abcd\n", reason), -1);
    EXPECT_EQ(read_text(file), later);
    EXPECT_TRUE(set_aside().empty());
}

// A folder that cannot be had costs one line however many tries follow.
TEST_F(RecordStore, AFolderThatCannotBeWrittenIsSaidOnce)
{
    fs::create_directories(file.parent_path().parent_path());
    std::ofstream(file.parent_path()) << "a file where the folder goes";
    EXPECT_EQ(start(), "");
    std::string said;
    for (int t = 0; t < 3; t++) {
        record_try(EASY_HIT);
        said += keep();
    }
    EXPECT_EQ(lines_in(said), 1) << said;
    EXPECT_NE(said.find("cannot keep the records"), std::string::npos) << said;
    EXPECT_EQ(level_tries(known_records().level[0][0]), 3) << "the game plays on with them";
}

// A copy from another store is merged once however often it is loaded, with
// this game's unwritten tries added; a damaged copy changes nothing.
TEST_F(RecordStore, ACopyIsMergedOnce)
{
    start();
    record_try(EASY_HIT);
    keep();
    const std::string copy = "catchline-records=1\norigin=webpage1\ncount 0 1 webpage1 4 1\nbest 0 1 2500 1767225600\n";
    record_try(EASY_HIT);
    std::string reason;
    for (int k = 0; k < 2; k++)
        ASSERT_EQ(import_records(copy, reason), 0) << reason;
    records r = on_disk();
    EXPECT_EQ(level_tries(r.level[0][0]), 6) << "1 written, 1 not yet, 4 in the copy";
    EXPECT_EQ(r.level[0][0].best[0].ms, 2500);
    std::string before = read_text(file);
    EXPECT_EQ(import_records("catchline-records=1\norigin=webpage1\ncount 0 1 webpage1 1 2\n", reason), -1);
    EXPECT_NE(reason.find("line 3"), std::string::npos) << reason;
    EXPECT_EQ(read_text(file), before);
}

// Forgetting empties the store and the game's table alike; a copy made before
// counts again afterwards, as another store's.
TEST_F(RecordStore, ForgettingStartsAfresh)
{
    start();
    record_try(EASY_CLEAR);
    keep();
    std::string copy = records_text();
    std::string reason;
    ASSERT_EQ(forget_records(reason), 0) << reason;
    EXPECT_EQ(level_tries(on_disk().level[0][0]), 0);
    EXPECT_EQ(level_tries(known_records().level[0][0]), 0);
    ASSERT_EQ(import_records(copy, reason), 0) << reason;
    EXPECT_EQ(level_tries(on_disk().level[0][0]), 1);
}

}  // namespace
