#pragma once

#include <chrono>
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "LibraryScan.h"
#include "presets/PresetHistory.h"
#include "xname/XnameCatalogue.h"

namespace pitvault::library {

// The texts of one car's row in the library's list, each shown as text::shownText writes out a name from outside.
struct LibraryRow {
    // The name the garages give the car.
    std::string car;
    // The name the preset history knows the build by, else a preset file's own name, else empty.
    std::string preset;
    std::string kind;
    // The file's name below the library folder.
    std::string file;
    // When the file was last changed, in local time to the minute.
    std::string modified;

    bool operator==(const LibraryRow&) const = default;
};

// The calendar fields of a whole second in local time; none when the calendar can't express it. The program's own
// is presets::localCalendarTime; a test gives one of a fixed time zone.
using LocalCalendar = std::function<std::optional<std::tm>(std::time_t)>;

// The name the garages give the car, as it stands: a slot file's car named from its hash as the garages name it; a
// preset's XNAME field as it stands, but for a hash text, which is named as a slot of that hash would be.
std::string carName(const LibraryCar& car, const xname::XnameCatalogue& catalogue);

// "My Cars slot", "Career slot", "Career slot, no inventory", "Preset, Level 2", "Preset, sponsor, Stock".
std::string carKindText(const LibraryCar& car);

// "2026-12-16 21:04"; "n/a" for a moment the calendar can't express.
std::string modifiedText(std::chrono::system_clock::time_point time, const LocalCalendar& calendar);

// The car is named by carName.
LibraryRow libraryRow(const LibraryCar& car, const xname::XnameCatalogue& catalogue,
                      const presets::PresetHistory& history, const LocalCalendar& calendar);

std::vector<LibraryRow> libraryRows(const std::vector<LibraryCar>& cars, const xname::XnameCatalogue& catalogue,
                                    const presets::PresetHistory& history, const LocalCalendar& calendar);

// Whether the row stays in the list while `search` is typed: the search stands in its car, preset or file text,
// ASCII letters matched in either case (enough for the game's names, which are ASCII) and every other byte as it
// is. An empty search keeps every row. Allocates nothing, since it runs over every row at each key.
bool rowMatches(const LibraryRow& row, std::string_view search);

}  // namespace pitvault::library
