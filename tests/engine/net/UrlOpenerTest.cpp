/*
 * Runs a URL opener against a recording shell script in place of a browser and checks which URLs
 * get through, in what form, and how the helper process is tracked. Open starts the script, the
 * test polls for the arguments it recorded, then pumps Update until no helper is left running.
 * Script and test share only the record file, so it has to be gone before each launch. Refusals
 * and failed starts are judged by the return value, the running count and the captured log.
 */
#include "engine/net/UrlOpener.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// A stand-in for xdg-open that writes each argument it got, NUL-terminated, to a file.
class UrlOpenerTest : public ::testing::Test {
protected:
    // The process id and the test name keep tests that run in parallel from sharing a record.
    UrlOpenerTest()
        : _dir(fs::temp_directory_path() /
               ("snipfall-urlopener-" + std::to_string(getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        // Process ids are reused, so a directory left behind could still hold an old record.
        fs::remove_all(_dir);
        fs::create_directories(_dir);
        _script = _dir / "record-args";
        // Writing to ".part" and renaming it makes the record appear in one move, so a reader that
        // sees args.bin sees all of it. The temporary stream closes at the end of the statement,
        // which matters because Linux refuses to execute a file that is open for writing.
        std::ofstream(_script) << "#!/bin/sh\nprintf '%s\\0' \"$@\" > '" << Record().string()
                               << ".part' && mv '" << Record().string() << ".part' '"
                               << Record().string() << "'\n";
        fs::permissions(_script, fs::perms::owner_all);
    }
    ~UrlOpenerTest() override { fs::remove_all(_dir); }

    fs::path Record() const { return _dir / "args.bin"; }

    // The arguments the stand-in received, once it has written them.
    std::vector<std::string> RecordedArguments() const {
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (!fs::exists(Record())) {
            if (std::chrono::steady_clock::now() > deadline) {
                ADD_FAILURE() << "the helper never wrote its arguments";
                return {};
            }
            std::this_thread::sleep_for(1ms);
        }
        std::ifstream in(Record(), std::ios::binary);
        const std::string all((std::istreambuf_iterator<char>(in)), {});
        std::vector<std::string> args;
        std::string::size_type start = 0;
        // Splits at each NUL: "a\0b\0" gives "a" and "b". An empty argument is kept as an empty
        // string, and bytes after the last NUL are dropped.
        for (auto end = all.find('\0'); end != std::string::npos; end = all.find('\0', start)) {
            args.push_back(all.substr(start, end - start));
            start = end + 1;
        }
        return args;
    }

    // Pumps Update until the count reaches zero, and gives up after ten seconds so that a stuck
    // helper fails the test instead of hanging it.
    static void ReapAll(UrlOpener& opener) {
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (opener.RunningCount() > 0 && std::chrono::steady_clock::now() < deadline) {
            opener.Update();
            std::this_thread::sleep_for(1ms);
        }
        EXPECT_EQ(opener.RunningCount(), 0u);
    }

    fs::path _dir;
    fs::path _script;
};

TEST_F(UrlOpenerTest, TheUrlArrivesAsOneUnchangedArgument) {
    const std::string urls[] = {
        "https://example.com/a b?q=\"x\";rm -rf ~;'$(touch pwned)'&`id`|x>y *",
        "mailto:support@example.com?subject=Hi%20there&body=a%2Bb",
        "HTTP://EXAMPLE.COM/",
    };
    for (const std::string& url : urls) {
        SCOPED_TRACE(url);
        // Otherwise the wait below would end at once on the record of the previous URL.
        fs::remove(Record());
        UrlOpener opener(_script.string());
        ASSERT_TRUE(opener.Open(url));
        EXPECT_EQ(RecordedArguments(), std::vector<std::string>{url});
        ReapAll(opener);
    }
    EXPECT_FALSE(fs::exists("pwned"));
}

TEST_F(UrlOpenerTest, OnlyWebAndMailUrlsAreOpened) {
    // The last entry needs its explicit length to keep the embedded NUL: 20 characters of URL, the
    // NUL and 4 of "tail" make 25.
    const std::string refused[] = {
        "",
        "file:///etc/passwd",
        "javascript:alert(1)",
        "ftp://example.com/",
        "http:example.com",  // no host part
        "https://",
        "-x https://example.com",  // would read as an option
        "https://example.com/\nsecond-line",
        std::string("https://example.com/\0tail", 25),
    };
    for (const std::string& url : refused) {
        SCOPED_TRACE(url);
        LogCapture log;
        UrlOpener opener(_script.string());
        EXPECT_FALSE(opener.Open(url));
        EXPECT_EQ(opener.RunningCount(), 0u);
        EXPECT_EQ(log.Count(ELogLevel::Error), 1u);
    }
    EXPECT_FALSE(fs::exists(Record()));
}

TEST_F(UrlOpenerTest, AProgramThatCannotStartIsReportedAtOnce) {
    LogCapture log;
    UrlOpener opener((_dir / "no-such-helper").string());
    EXPECT_FALSE(opener.Open("https://example.com/"));
    EXPECT_EQ(opener.RunningCount(), 0u);
    EXPECT_TRUE(log.Contains(ELogLevel::Error, "could not start"));
}

TEST_F(UrlOpenerTest, AHelperThatFailsIsReapedAndLogged) {
    LogCapture log;
    UrlOpener opener("false");  // looked up on PATH, like xdg-open
    EXPECT_TRUE(opener.Open("https://example.com/"));
    // Relies on the count staying at 1 until Update runs, even if the helper has already exited.
    EXPECT_EQ(opener.RunningCount(), 1u);
    ReapAll(opener);
    EXPECT_TRUE(log.Contains(ELogLevel::Warning, "exited with status 1"));
}

TEST_F(UrlOpenerTest, AnEmptyProgramNameIsRejected) {
    EXPECT_THROW(UrlOpener(""), std::invalid_argument);
}

}  // namespace
}  // namespace engine
