// Storage files damaged in ways the fuzz targets found: numbers past the range of a double in a
// record, and preference files whose header or table SQLite opens but cannot use. Each reads as
// a clear error or as a fresh store, never as an escaped exception or a store that cannot save.

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/storage/JsonError.h"
#include "engine/storage/JsonSerializer.h"
#include "engine/storage/JsonUtility.h"
#include "engine/storage/PreferenceStore.h"
#include "tests/engine/storage/TempFolder.h"

namespace engine {
namespace {

using testing::ReadFile;
using testing::TempFolder;
using testing::WriteFile;

struct Progress {
    std::int32_t Level = 0;
    float Volume = 0.0f;
    friend bool operator==(const Progress&, const Progress&) = default;
    static void Describe(JsonRecord<Progress>& r) {
        r.Member("Level", &Progress::Level).Member("Volume", &Progress::Volume);
    }
};

TEST(DamagedJsonTest, NumbersPastTheRangeOfADoubleAreAJsonError) {
    const std::vector<std::string> texts = {
        R"({"Level":1e400})", R"({"Volume":-1e400})",
        R"({"Level":777e77777777777777777})",  // as the fuzz target found it
        R"({"Unknown":[1,2,1e309]})",          // even in a member nobody reads
    };
    for (const std::string& text : texts) {
        EXPECT_THROW(JsonUtility::FromJson<Progress>(text), JsonError) << text;
        EXPECT_THROW(JsonSerializer{}.Deserialize<Progress>(text), JsonError) << text;
        try {
            JsonUtility::FromJson<Progress>(text);
        } catch (const JsonError& e) {
            EXPECT_NE(std::string(e.what()).find("number overflow"), std::string::npos) << e.what();
        }
    }
    // Numbers within the range of a double still read.
    EXPECT_EQ(JsonUtility::FromJson<Progress>(R"({"Level":7,"Volume":1e-300})"),
              (Progress{7, 0.0f}));
}

std::string Deep(std::size_t depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

TEST(DamagedJsonTest, NestingDeeperThanTheReadersGoIsAJsonError) {
    // 100000 levels overflowed the stack when the error message printed the value.
    for (const std::string& text : {Deep(100000), R"({"Level":)" + Deep(100000) + "}",
                                    R"({"Unknown":)" + Deep(600) + R"(,"Level":1})"}) {
        try {
            JsonUtility::FromJson<Progress>(text);
            ADD_FAILURE() << "read " << text.substr(0, 20);
        } catch (const JsonError& e) {
            EXPECT_NE(std::string(e.what()).find("nested deeper than 512 levels"),
                      std::string::npos)
                << e.what();
        }
    }
    // Nesting a file could plausibly hold still reads.
    EXPECT_EQ(JsonUtility::FromJson<Progress>(R"({"Unknown":)" + Deep(200) + R"(,"Level":1})"),
              (Progress{1, 0.0f}));
}

// ---- preference files that SQLite opens but cannot use ------------------------------------------

class DamagedPreferenceFileTest : public ::testing::Test {
protected:
    std::filesystem::path File() const { return _folder / "prefs.sqlite3"; }
    std::filesystem::path Damaged(int n) const {
        return _folder / ("prefs.sqlite3.damaged-" + std::to_string(n));
    }

    /// A good store file holding "kept" = 5, as this store writes it.
    std::string GoodFile() const {
        {
            PreferenceStore store(File());
            store.SetInt("kept", 5);
            EXPECT_TRUE(store.Save());
        }
        std::string bytes = ReadFile(File());
        std::filesystem::remove(File());
        return bytes;
    }

    /// A file SQLite makes with the given statements.
    std::string MadeBySqlite(const char* sql) const {
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open(File().c_str(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
        sqlite3_close(db);
        std::string bytes = ReadFile(File());
        std::filesystem::remove(File());
        return bytes;
    }

    TempFolder _folder;
};

TEST_F(DamagedPreferenceFileTest, AFileSqliteCannotUseIsSetAsideAndTheFreshStoreSaves) {
    // Offset 44 of the header: the schema format number; SQLite knows 1 to 4.
    std::string futureFormat = GoodFile();
    futureFormat[44] = '\x01';
    futureFormat[47] = '\x89';
    struct Case {
        const char* What;
        std::string Bytes;
    };
    const std::vector<Case> cases = {
        {"unsupported schema format (as the fuzz target found it)", futureFormat},
        {"a prefs table of another shape", MadeBySqlite("CREATE TABLE prefs (name TEXT)")},
        {"prefs a view", MadeBySqlite("CREATE TABLE t (x); CREATE VIEW prefs AS SELECT x FROM t")},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(Damaged(1));
        WriteFile(File(), c.Bytes);
        {
            PreferenceStore store(File());
            EXPECT_FALSE(store.HasKey("kept")) << c.What;
            store.SetInt("after", 7);
            EXPECT_TRUE(store.Save()) << c.What;
        }
        EXPECT_EQ(ReadFile(Damaged(1)), c.Bytes) << c.What << ": the damaged file is kept aside";
        PreferenceStore reopened(File());
        EXPECT_EQ(reopened.GetInt("after"), 7) << c.What;
    }
}

}  // namespace
}  // namespace engine
