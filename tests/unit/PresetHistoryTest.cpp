/*
 * Exercises PresetHistory, a table of known builds keyed by the MD5 of their bytes, along with the
 * functions that form its dates and default names. Data comes in through load, from the history
 * file or else the legacy one, and goes out when registerBuild sorts the table and writes it
 * whole. Most expectations compare the exact text of the file as well as the table, as the two
 * must agree even after a failure. Files live in a fake file system, but the time zone belongs to
 * the whole process, so each change to it is scoped.
 */
#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>
#include <optional>

#include "files/Md5.h"
#include "presets/DateText.h"
#include "presets/PresetHistory.h"
#include "settings/SettingsFile.h"
#include "support/FakeFileSystem.h"
#include "support/ResultText.h"
#include "support/SettingsText.h"

namespace pitvault::presets {
namespace {

using namespace std::chrono;
using namespace std::chrono_literals;

const std::string kHistory(kPresetHistoryFile);
const std::string kLegacy(kPresetHistoryLegacyFile);

// Sets the process's time zone for one test, so local time is predictable.
class ZoneScope {
public:
    explicit ZoneScope(const char* zone) {
        if (const char* previous = std::getenv("TZ")) {
            // The value is copied, because setenv may invalidate the pointer that getenv returned.
            m_previous = previous;
        }
        setZone(zone);
    }
    // An unset variable is put back as unset and not as an empty one, which is why the old value
    // is optional.
    ~ZoneScope() { setZone(m_previous ? m_previous->c_str() : nullptr); }

private:
    // No zone is the system's own.
    static void setZone(const char* zone) {
#ifdef _WIN32
        // On Windows, setting an empty value removes the variable.
        _putenv_s("TZ", zone ? zone : "");
        _tzset();
#else
        if (zone) {
            setenv("TZ", zone, 1);
        } else {
            unsetenv("TZ");
        }
        // Makes the C library take up the new value, since localtime_r need not look at TZ again
        // by itself.
        tzset();
#endif
    }

    std::optional<std::string> m_previous;
};

files::Bytes bytes(std::string_view s) {
    return files::Bytes(s.begin(), s.end());
}

std::string text(const files::Bytes& b) {
    return std::string(b.begin(), b.end());
}

// A full-size build. Different fill bytes give different contents and so different digests, which
// lets a test name a build by one number.
files::Bytes build(std::uint8_t fill) {
    return files::Bytes(748, fill);
}

// One record exactly as the history file lays it out, with the comma left off after the last.
// Nothing is escaped here, so callers pass text that is already in its JSON form.
std::string record(const std::string& digest, const std::string& name, const std::string& path, const std::string& date,
                   bool last) {
    return "    \"" + digest + "\": {\n        \"presetName\": \"" + name + "\",\n        \"lastPath\": \"" + path +
           "\",\n        \"lastDate\": \"" + date + "\"\n    }" + (last ? "\n" : ",\n");
}

// Keeps the table's order, so tests can check the order as well as the contents.
std::vector<std::string> digests(const PresetHistory& history) {
    std::vector<std::string> result;
    for (const auto& entry : history.records()) {
        result.push_back(entry.first);
    }
    return result;
}

class PresetHistoryTest : public ::testing::Test {
protected:
    // Declared first, so the zone is UTC before the other members exist and is restored after they
    // are gone. The expected dates in these tests rely on it.
    ZoneScope m_zone{"UTC"};
    test::FakeFileSystem m_fs;
    PresetHistory m_history;
};

TEST(DateText, LocalTimeWithMicrosecondsOnlyWhenPresent) {
    const system_clock::time_point base = test::FakeFileSystem::kDefaultModificationTime;
    // Windows' C library has no local time before 1970, and the date is then unknown.
#ifdef _WIN32
    constexpr bool kBefore1970 = false;
#else
    constexpr bool kBefore1970 = true;
#endif
    // The fraction is cut and not rounded: 999999999ns gives .999999. Before 1970 the seconds
    // round down, so half a second before the epoch is 23:59:59 plus .500000. POSIX zone signs run
    // backwards: XST-9 is nine hours ahead, turning 03:04:05 into 12:04:05, and XST+5 falls on the
    // day before.
    const struct {
        const char* zone;
        system_clock::time_point time;
        const char* expected;
    } cases[] = {
        {"UTC", base, "2026-01-02 03:04:05"},
        {"UTC", base + 123456us, "2026-01-02 03:04:05.123456"},
        {"UTC", base + 7us, "2026-01-02 03:04:05.000007"},
        {"UTC", base + 999ns, "2026-01-02 03:04:05"},  // below a microsecond
        {"UTC", base + 999999999ns, "2026-01-02 03:04:05.999999"},
        {"UTC", system_clock::time_point{}, "1970-01-01 00:00:00"},
        {"UTC", system_clock::time_point{} - 500ms, kBefore1970 ? "1969-12-31 23:59:59.500000" : "n/a"},
        {"UTC", system_clock::time_point{} - 86400s, kBefore1970 ? "1969-12-31 00:00:00" : "n/a"},
        {"XST-9", base, "2026-01-02 12:04:05"},
        {"XST+5", base, "2026-01-01 22:04:05"},
    };
    for (const auto& c : cases) {
        // Lives for one row, so the former zone is back before the next row sets its own.
        ZoneScope zone(c.zone);
        EXPECT_EQ(dateText(c.time), c.expected) << c.zone << " " << c.expected;
    }
}

TEST(PresetHistory, NameFromPathDropsFolderAndLastExtension) {
    // Leading dots don't begin an extension, so ".bin" and "..bin" stay whole while ".hidden.bin"
    // loses its ending. In "a..bin" only the last dot and what follows go, leaving "a.". A dot in
    // a folder name plays no part.
    const std::pair<const char*, const char*> cases[] = {
        {"/p/My Supra.u2cc", "My Supra"},
        {"my.car.bin", "my.car"},
        {"/p/.bin", ".bin"},
        {"/p/..bin", "..bin"},
        {"/p/....", "...."},
        {"/p/.hidden.bin", ".hidden"},
        {"/p/a..bin", "a."},
        {"/p/name.", "name"},
        {"/dir.d/noext", "noext"},
    };
    for (const auto& [path, name] : cases) {
        EXPECT_EQ(presetNameFromPath(path), name) << path;
    }
}

TEST_F(PresetHistoryTest, NeitherFileGivesEmptyHistoryAndFirstRegistrationCreatesTheFile) {
    // Having neither file is a normal first start and not a failure, and loading alone creates
    // nothing.
    EXPECT_EQ(test::failureText(m_history.load(m_fs)), std::nullopt);
    EXPECT_TRUE(m_history.records().empty());
    EXPECT_FALSE(m_fs.has(kHistory));

    const files::Bytes data = build(1);
    m_fs.put("/p/My Supra.u2cc", {});
    // The empty name makes the record take its name from the path.
    EXPECT_EQ(test::failureText(m_history.registerBuild(m_fs, data, "", "/p/My Supra.u2cc")), std::nullopt);

    const std::string digest = files::md5Hex(data);
    EXPECT_EQ(
        text(m_fs.contents(kHistory)),
        test::withLineEnds("{\n" + record(digest, "My Supra", "/p/My Supra.u2cc", "2026-01-02 03:04:05", true) + "}"));
    const PresetRecord* found = m_history.find(digest);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->presetName, "My Supra");
    EXPECT_EQ(found->lastDate, "2026-01-02 03:04:05");
    EXPECT_FALSE(m_fs.has(kLegacy));

    // A history file that went missing leaves the builds already known.
    ASSERT_TRUE(m_fs.remove(kHistory).ok());
    EXPECT_EQ(test::failureText(m_history.load(m_fs)), std::nullopt);
    EXPECT_NE(m_history.find(digest), nullptr);
}

TEST_F(PresetHistoryTest, LegacyNamesBecomeRecordsAndAreCarriedIntoTheHistoryFile) {
    const std::string legacy = "{\"d2\": \"beta\", \"d1\": \"Alpha\"}";
    m_fs.put(kLegacy, bytes(legacy));
    ASSERT_EQ(test::failureText(m_history.load(m_fs)), std::nullopt);
    // Loading keeps the order of the file; sorting happens on registration.
    EXPECT_EQ(digests(m_history), (std::vector<std::string>{"d2", "d1"}));
    const PresetRecord* beta = m_history.find("d2");
    ASSERT_NE(beta, nullptr);
    EXPECT_EQ(beta->presetName, "beta");
    EXPECT_EQ(beta->lastPath, "n/a");
    EXPECT_EQ(beta->lastDate, "n/a");

    const files::Bytes data = build(2);
    m_fs.put("/p/car.bin", {});
    m_fs.setModificationTime("/p/car.bin", test::FakeFileSystem::kDefaultModificationTime + 250ms);
    ASSERT_EQ(test::failureText(m_history.registerBuild(m_fs, data, "CAR", "/p/car.bin")), std::nullopt);

    // Registering writes the whole table, so the legacy names move over with the new build. By
    // first letter the order is A (65), C (67), b (98), which puts "beta" behind "CAR".
    EXPECT_EQ(text(m_fs.contents(kHistory)),
              test::withLineEnds("{\n" + record("d1", "Alpha", "n/a", "n/a", false) +
                                 record(files::md5Hex(data), "CAR", "/p/car.bin", "2026-01-02 03:04:05.250000", false) +
                                 record("d2", "beta", "n/a", "n/a", true) + "}"));
    EXPECT_EQ(text(m_fs.contents(kLegacy)), legacy);

    // From now on the history file is the one that is read.
    m_fs.put(kLegacy, bytes("{\"d9\": \"other\"}"));
    PresetHistory fresh;
    ASSERT_EQ(test::failureText(fresh.load(m_fs)), std::nullopt);
    EXPECT_EQ(digests(fresh), (std::vector<std::string>{"d1", files::md5Hex(data), "d2"}));
}

TEST_F(PresetHistoryTest, HistoryFileWinsOverLegacyAndKeepsFileOrder) {
    // The history file may mix full records with bare names in the legacy form. Unknown keys such
    // as "extra" are ignored, and a bare name gets "n/a" for its path and date.
    m_fs.put(kHistory, bytes("{\"z\": {\"presetName\": \"Z\", \"lastPath\": \"/z.bin\", \"lastDate\": \"d\", "
                             "\"extra\": 1}, \"a\": \"A\"}"));
    m_fs.put(kLegacy, bytes("{\"old\": \"OLD\"}"));
    ASSERT_EQ(test::failureText(m_history.load(m_fs)), std::nullopt);
    EXPECT_EQ(digests(m_history), (std::vector<std::string>{"z", "a"}));
    EXPECT_EQ(m_history.find("z")->lastPath, "/z.bin");
    EXPECT_EQ(m_history.find("a")->lastDate, "n/a");

    // A load replaces the table whole: a build the file no longer holds is forgotten.
    m_fs.put(kHistory, bytes("{\"a\": \"A2\"}"));
    ASSERT_EQ(test::failureText(m_history.load(m_fs)), std::nullopt);
    EXPECT_EQ(m_history.find("z"), nullptr);
    EXPECT_EQ(m_history.find("a")->presetName, "A2");
}

TEST_F(PresetHistoryTest, SameBuildRegisteredTwiceKeepsOneRecordInItsPlace) {
    const files::Bytes first = build(1);
    const files::Bytes second = build(2);
    m_fs.put("/p/one.bin", {});
    m_fs.put("/p/two.bin", {});
    m_fs.put("/q/again.bin", {});
    // One hour later, so the record shows 04:04:05 if the second registration refreshed the date
    // along with the path.
    m_fs.setModificationTime("/q/again.bin", test::FakeFileSystem::kDefaultModificationTime + 1h);
    ASSERT_EQ(test::failureText(m_history.registerBuild(m_fs, first, "SAME", "/p/one.bin")), std::nullopt);
    ASSERT_EQ(test::failureText(m_history.registerBuild(m_fs, second, "SAME", "/p/two.bin")), std::nullopt);
    ASSERT_EQ(test::failureText(m_history.registerBuild(m_fs, first, "SAME", "/q/again.bin")), std::nullopt);

    // Had the second registration moved the build to the end, the stable sort would put it last.
    EXPECT_EQ(
        text(m_fs.contents(kHistory)),
        test::withLineEnds("{\n" + record(files::md5Hex(first), "SAME", "/q/again.bin", "2026-01-02 04:04:05", false) +
                           record(files::md5Hex(second), "SAME", "/p/two.bin", "2026-01-02 03:04:05", true) + "}"));
}

TEST_F(PresetHistoryTest, RecordsAreSortedByCharacterCodesAndEqualNamesKeepTheirOrder) {
    // Upper case sorts before the underscore (95), and that before lower case, so "Beta" is first
    // and "beta" last. The two TWIN builds, 2 and 6, have different digests and stay separate
    // records in the order they were registered.
    const std::pair<std::uint8_t, const char*> registrations[] = {
        {1, "beta"}, {2, "TWIN"}, {3, "_under"}, {4, "alpha"}, {5, "Beta"}, {6, "TWIN"},
    };
    for (const auto& [fill, name] : registrations) {
        // One path serves all six builds: a record is identified by its digest, so sharing a path
        // doesn't replace anything.
        m_fs.put("/p/f.bin", {});
        ASSERT_EQ(test::failureText(m_history.registerBuild(m_fs, build(fill), name, "/p/f.bin")), std::nullopt)
            << name;
    }
    std::vector<std::pair<std::string, std::string>> order;
    for (const auto& [digest, record] : m_history.records()) {
        order.emplace_back(record.presetName, digest);
    }
    EXPECT_EQ(order, (std::vector<std::pair<std::string, std::string>>{
                         {"Beta", files::md5Hex(build(5))},
                         {"TWIN", files::md5Hex(build(2))},
                         {"TWIN", files::md5Hex(build(6))},
                         {"_under", files::md5Hex(build(3))},
                         {"alpha", files::md5Hex(build(4))},
                         {"beta", files::md5Hex(build(1))},
                     }));
    // Sorting moved the records; each build is still found as its own.
    for (const auto& [fill, name] : registrations) {
        const PresetRecord* found = m_history.find(files::md5Hex(build(fill)));
        ASSERT_NE(found, nullptr) << name;
        EXPECT_EQ(found->presetName, name);
    }
    EXPECT_EQ(m_history.find(files::md5Hex(build(7))), nullptr);
}

TEST_F(PresetHistoryTest, UnreadableModificationTimeGivesNotAvailable) {
    // The file was never put into the fake, so its time can't be read. That costs only the date:
    // the build is still registered.
    ASSERT_EQ(test::failureText(m_history.registerBuild(m_fs, build(1), "", "/gone/car.bin")), std::nullopt);
    const PresetRecord* found = m_history.find(files::md5Hex(build(1)));
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->presetName, "car");
    EXPECT_EQ(found->lastDate, "n/a");
}

TEST_F(PresetHistoryTest, DamagedFilesAreReportedByNameAndLeaveTheTable) {
    // Covers broken JSON, roots that aren't objects, and entries of the wrong shape: a missing
    // lastDate, a number as the name, and values that are neither a name nor a record.
    const std::pair<std::string, std::string> cases[] = {
        {kHistory, "{\"d\": {\"presetName\": \"X\""},
        {kHistory, "[]"},
        {kHistory, "\"text\""},
        {kHistory, "{\"d\": {\"presetName\": \"X\", \"lastPath\": \"/x\"}}"},
        {kHistory, "{\"d\": {\"presetName\": 5, \"lastPath\": \"/x\", \"lastDate\": \"n/a\"}}"},
        {kHistory, "{\"d\": 5}"},
        {kHistory, "{\"d\": null}"},
        {kLegacy, "{\"d\": [\"X\"]}"},
        {kLegacy, "not json"},
    };
    for (const auto& [file, content] : cases) {
        test::FakeFileSystem fs;
        fs.put(kHistory, bytes("{\"kept\": \"KEPT\"}"));
        PresetHistory history;
        ASSERT_EQ(test::failureText(history.load(fs)), std::nullopt);
        // The good history file has to go first, or the legacy rows would never be reached, as the
        // history file takes precedence.
        ASSERT_TRUE(fs.remove(kHistory).ok());
        fs.put(file, bytes(content));

        EXPECT_EQ(test::failureText(history.load(fs)), file + " is corrupted or misconfigured.") << content;
        // A load that fails must not leave a half-filled or empty table, since the next
        // registration would write that to disk.
        EXPECT_EQ(digests(history), std::vector<std::string>{"kept"}) << content;
        EXPECT_NE(history.find("kept"), nullptr) << content;
    }
}

TEST_F(PresetHistoryTest, UnwritableHistoryFileIsReportedAndTheTableStaysAsOnDisk) {
    m_fs.put(kHistory, bytes("{\"kept\": \"KEPT\"}"));
    ASSERT_EQ(test::failureText(m_history.load(m_fs)), std::nullopt);
    // The write ends in a rename onto the history file, so failing that step leaves the old
    // contents whole.
    m_fs.failRename(kHistory, "Permission denied");
    m_fs.put("/p/car.bin", {});

    EXPECT_EQ(test::failureText(m_history.registerBuild(m_fs, build(1), "CAR", "/p/car.bin")),
              "Could not write " + kHistory + ": Permission denied.");
    EXPECT_EQ(text(m_fs.contents(kHistory)), "{\"kept\": \"KEPT\"}");
    // The new record must be gone from memory too, or the table would show a build that the file
    // doesn't hold.
    EXPECT_EQ(digests(m_history), std::vector<std::string>{"kept"});
}

TEST_F(PresetHistoryTest, NonAsciiNamesAreWrittenEscapedAndReadBackUnchanged) {
    const std::string name = "\xC5\xA0koda \xCE\xA9";     // Škoda Ω
    const std::string path = "/p/\xC3\xA9t\xC3\xA9.bin";  // été.bin
    m_fs.put(path, {});
    ASSERT_EQ(test::failureText(m_history.registerBuild(m_fs, build(1), name, path)), std::nullopt);

    EXPECT_EQ(text(m_fs.contents(kHistory)),
              test::withLineEnds("{\n" +
                                 record(files::md5Hex(build(1)), "\\u0160koda \\u03a9", "/p/\\u00e9t\\u00e9.bin",
                                        "2026-01-02 03:04:05", true) +
                                 "}"));
    // A fresh history has only the file to go by, so this proves that the escapes turn back into
    // the same UTF-8 bytes.
    PresetHistory fresh;
    ASSERT_EQ(test::failureText(fresh.load(m_fs)), std::nullopt);
    const PresetRecord* found = fresh.find(files::md5Hex(build(1)));
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->presetName, name);
    EXPECT_EQ(found->lastPath, path);
}

}  // namespace
}  // namespace pitvault::presets
