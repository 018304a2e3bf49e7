/*
 * Turns scanned cars into the texts of a list and decides which rows stay under a typed search.
 * libraryRows makes one row per car in the order given, and libraryRow gathers the texts from its
 * car, the name catalogue, the preset history and the calendar passed in. Texts taken from names
 * go through text::shownText only there, so carName gives them unescaped. Nothing is kept between
 * calls.
 */
#include "LibraryRows.h"

#include <algorithm>
#include <cstdio>

#include "text/ShownText.h"
#include "xname/XnameText.h"

namespace pitvault::library {

namespace {

char foldedCase(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool containsFolded(std::string_view text, std::string_view search) {
    const auto sameLetter = [](char a, char b) { return foldedCase(a) == foldedCase(b); };
    return std::search(text.begin(), text.end(), search.begin(), search.end(), sameLetter) != text.end();
}

}  // namespace

std::string carName(const LibraryCar& car, const xname::XnameCatalogue& catalogue) {
    // The scan fills the hash only for slot files and the XNAME only for presets, so the kind has
    // to be asked before either is used.
    if (car.kind != CarFileKind::Preset) {
        return catalogue.checkSlotXname(car.hash);
    }
    const std::optional<xname::HashBytes> hash =
        xname::isHashText(car.xname) ? xname::hashBytesOfText(car.xname) : std::nullopt;
    return hash ? catalogue.checkSlotXname(*hash) : car.xname;
}

std::string carKindText(const LibraryCar& car) {
    switch (car.kind) {
        case CarFileKind::MyCarsSlot:
            return "My Cars slot";
        case CarFileKind::CareerSlot:
            return "Career slot";
        case CarFileKind::CareerSlotWithoutInventory:
            return "Career slot, no inventory";
        case CarFileKind::Preset:
            return std::string("Preset, ") + (car.sponsor ? "sponsor, " : "") +
                   std::string(presets::levelName(car.level));
    }
    return {};
}

std::string modifiedText(std::chrono::system_clock::time_point time, const LocalCalendar& calendar) {
    // floor rounds towards the past on both sides of 1970: 1.5 seconds before the epoch gives -2,
    // where a plain cast would give -1.
    const auto seconds = std::chrono::floor<std::chrono::seconds>(time).time_since_epoch().count();
    const std::optional<std::tm> local = calendar(static_cast<std::time_t>(seconds));
    if (!local) {
        return "n/a";
    }
    // tm_year counts from 1900 and tm_mon from 0, so 126 and 11 are written as "2026-12"; a
    // four-digit year makes 16 characters.
    char text[32];
    const int length = std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", local->tm_year + 1900,
                                     local->tm_mon + 1, local->tm_mday, local->tm_hour, local->tm_min);
    return std::string(text, static_cast<std::size_t>(length));
}

LibraryRow libraryRow(const LibraryCar& car, const xname::XnameCatalogue& catalogue,
                      const presets::PresetHistory& history, const LocalCalendar& calendar) {
    // The lookup goes by the build, not the file, so a renamed or copied file still gets the name
    // the history knows. A null result falls back to the file's own name field.
    const presets::PresetRecord* known = history.find(car.buildDigest);
    return {.car = text::shownText(carName(car, catalogue)),
            .preset = text::shownText(known ? known->presetName : car.presetName),
            .kind = carKindText(car),
            .file = text::shownText(car.name),
            .modified = modifiedText(car.modified, calendar)};
}

std::vector<LibraryRow> libraryRows(const std::vector<LibraryCar>& cars, const xname::XnameCatalogue& catalogue,
                                    const presets::PresetHistory& history, const LocalCalendar& calendar) {
    std::vector<LibraryRow> rows;
    rows.reserve(cars.size());
    for (const LibraryCar& car : cars) {
        rows.push_back(libraryRow(car, catalogue, history, calendar));
    }
    return rows;
}

bool rowMatches(const LibraryRow& row, std::string_view search) {
    // The empty search is answered first because std::search reports an empty search in an empty
    // text as its end, which containsFolded takes for no match.
    return search.empty() || containsFolded(row.car, search) || containsFolded(row.preset, search) ||
           containsFolded(row.file, search);
}

}  // namespace pitvault::library
