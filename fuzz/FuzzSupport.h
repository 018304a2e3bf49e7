#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/SlotRules.h"
#include "settings/SettingsFile.h"
#include "support/AppHarness.h"
#include "support/ProfileSlices.h"

namespace pitvault::fuzz {

// A broken property ends the run the way a crash does, so the fuzzer keeps the input.
#define PITVAULT_FUZZ_CHECK(condition)                                                            \
    do {                                                                                          \
        if (!(condition)) {                                                                       \
            std::fprintf(stderr, "%s:%d: property broken: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                         \
        }                                                                                         \
    } while (false)

// Takes the fuzzer's bytes from the front: a few choices first, the file's bytes last.
class FuzzInput {
public:
    FuzzInput(const std::uint8_t* data, std::size_t size) : m_rest(data, size) {}

    // 0 once the input is used up.
    std::uint8_t byte() {
        if (m_rest.empty()) {
            return 0;
        }
        const std::uint8_t value = m_rest.front();
        m_rest = m_rest.subspan(1);
        return value;
    }
    files::Bytes bytes(std::size_t count) {
        const std::span<const std::uint8_t> taken = m_rest.first(std::min(count, m_rest.size()));
        m_rest = m_rest.subspan(taken.size());
        return files::Bytes(taken.begin(), taken.end());
    }
    files::Bytes rest() { return bytes(m_rest.size()); }

private:
    std::span<const std::uint8_t> m_rest;
};

// Everything a command may change that the window and the disk show: the lists, the open file's name and its
// unsaved mark, and every file on the disk, the settings files among them.
struct AppSnapshot {
    std::map<app::Garage, std::vector<std::string>> rows;
    std::optional<std::string> documentName;
    bool modified = false;
    std::map<std::string, files::Bytes> disk;

    bool operator==(const AppSnapshot&) const = default;
};

inline AppSnapshot snapshot(const test::AppHarness& h) {
    return {h.view.rows, h.view.documentName, h.view.documentModified, h.fs.files()};
}

// Shows the tab of `garage` and highlights `row`, as a click on the row does.
// The fields an import writes for the slot's place: its IDs, the slot flag, the garage kind, and in Career the
// in-use flag.
inline bool isPositionField(std::size_t offset, app::Garage garage) {
    return offset < 9 || offset == 12 || (garage == app::Garage::Career && offset == 1069);
}

// The record of `garage`'s slot `index` in a profile's bytes.
inline files::Bytes recordIn(const files::Bytes& profile, app::Garage garage, std::size_t index) {
    return garage == app::Garage::MyCars ? test::myCarsRecordOf(profile, index) : test::careerRecordOf(profile, index);
}

inline void selectSlot(test::AppHarness& h, app::Garage garage, int row) {
    h.app.activeTab(garage);
    h.choose(garage, row);
}

// True when `a` and `b` differ only inside the given [first, last] byte ranges, which are in order.
inline bool differOnlyIn(const files::Bytes& a, const files::Bytes& b,
                         std::initializer_list<std::pair<std::size_t, std::size_t>> ranges) {
    if (a.size() != b.size()) {
        return false;
    }
    std::size_t from = 0;
    for (const auto& [first, last] : ranges) {
        if (!std::equal(a.begin() + static_cast<std::ptrdiff_t>(from), a.begin() + static_cast<std::ptrdiff_t>(first),
                        b.begin() + static_cast<std::ptrdiff_t>(from))) {
            return false;
        }
        from = last + 1;
    }
    return std::equal(a.begin() + static_cast<std::ptrdiff_t>(from), a.end(),
                      b.begin() + static_cast<std::ptrdiff_t>(from));
}

// A settings value written in either layout the program writes its files in reads back equal, members in their
// order.
inline void checkSettingsRoundTrip(const nlohmann::ordered_json& value) {
    for (settings::MemberValues layout : {settings::MemberValues::Indented, settings::MemberValues::Compact}) {
        test::FakeFileSystem fs;
        const std::string text = settings::formatSettingsText(value, settings::platformLineEnding(), layout);
        fs.put("Pitvault_again.json", files::Bytes(text.begin(), text.end()));
        const Result<settings::SettingsRead> read =
            settings::readSettingsFile(fs, {"Pitvault_again.json", "Pitvault_again.txt"});
        PITVAULT_FUZZ_CHECK(read && read->found() && read->value == value);
    }
}

// A settings file the program refused: one box calls it damaged, and nothing else changed.
inline void checkRefusedWithoutChange(test::AppHarness& h, const std::string& file, const AppSnapshot& before) {
    // At start-up the message goes on to say what is wrong and offers to move the file aside.
    const std::string damaged = file + " is corrupted or misconfigured.";
    PITVAULT_FUZZ_CHECK(h.prompts.boxes.size() == 1 &&
                        (h.prompts.boxes[0].text == damaged || h.prompts.boxes[0].text.starts_with(damaged + "\n\n")));
    PITVAULT_FUZZ_CHECK(snapshot(h) == before);
}

// The value of a settings file the program accepted, which also survives being written and read again.
inline nlohmann::ordered_json acceptedSettingsValue(const test::AppHarness& h, const std::string& file) {
    Result<settings::SettingsRead> read = settings::readSettingsFile(h.fs, {file, file});
    PITVAULT_FUZZ_CHECK(read && read->found());
    checkSettingsRoundTrip(read->value);
    return std::move(read->value);
}

}  // namespace pitvault::fuzz
