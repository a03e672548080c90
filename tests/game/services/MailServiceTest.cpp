/*
 * Covers both halves of sending mail: building an encoded mailto URL, and passing it to an
 * external opener program. A small shell script stands in for the opener and writes its argument
 * to a file for the test to read.
 */
#include "game/services/MailService.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "ServicesTestSupport.h"

namespace game {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// A plus sign in a mailto URL means a literal plus, so spaces must become %20 and a real plus %2B.
// Accented letters are encoded per UTF-8 byte: é gives %C3%A9. Empty parts keep their field names.
TEST(MailServiceTest, EveryPartIsPercentEncodedWithSpacesAsPercent20) {
    struct Case {
        Mail Input;
        const char* Expected;
    } cases[] = {
        {{"support@example.com", "Hi there + more", "a+b c"},
         "mailto:support%40example.com?subject=Hi%20there%20%2B%20more&body=a%2Bb%20c"},
        {{"", "", ""}, "mailto:?subject=&body="},
        {{"a.b-c_d~e@x.org", "Niveau réussi", "line1\nline2&x=1?"},
         "mailto:a.b-c_d~e%40x.org?subject=Niveau%20r%C3%A9ussi&body=line1%0Aline2%26x%3D1%3F"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Expected);
        const std::string url = MailService::BuildUrl(c.Input);
        EXPECT_EQ(url, c.Expected);
        EXPECT_EQ(url.find('+'), std::string::npos);
        EXPECT_EQ(url.find(' '), std::string::npos);
    }
}

TEST(MailServiceTest, OpenHandsTheUrlToTheDesktopOpener) {
    test::ScratchFolder dir("snipfall-mail");
    const fs::path record = dir.Path() / "args.txt";
    const fs::path script = dir.Path() / "record-args";
    // The script writes to a .part file and renames it, so the polling below never sees a
    // half-written record. The temporary stream closes at the end of this statement, before the
    // script is run.
    std::ofstream(script) << "#!/bin/sh\nprintf '%s' \"$1\" > '" << record.string()
                          << ".part' && mv '" << record.string() << ".part' '" << record.string()
                          << "'\n";
    fs::permissions(script, fs::perms::owner_all);

    engine::UrlOpener opener(script.string());
    MailService mail(opener);
    mail.Open({"me@example.com", "a b", "c+d"});

    // Both loops share this deadline. If the record never appears, the read yields an empty string
    // and the comparison fails instead of hanging.
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!fs::exists(record) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(1ms);
    }
    std::ifstream in(record);
    const std::string received((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(received, "mailto:me%40example.com?subject=a%20b&body=c%2Bd");
    while (opener.RunningCount() > 0 && std::chrono::steady_clock::now() < deadline) {
        opener.Update();
        std::this_thread::sleep_for(1ms);
    }
}

}  // namespace
}  // namespace game
